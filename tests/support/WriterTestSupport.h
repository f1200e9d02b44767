// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the writer tests share: a stand-in for the window's message boxes,
// the definition they write, and a view of what a run left on disk.

#include "definition/DefinitionWriter.h"
#include "support/Printers.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Answers the overwrite questions from a queue and keeps everything shown.
struct WriterRecorder {
    QList<OverwriteAnswer> answers; // taken in order; none left counts as closing the box
    QStringList refusals;
    QStringList questions;
    QStringList completions;
    int beeps = 0;
    QList<QPair<QString, FileAction>> files;

    WriterCallbacks callbacks();
};

// The definition used by the writer tests, below the given base folder.
AccessoryDefinition duckDefinition(const QString& root);

// A definition the checks find nothing in: every file it names is made below
// root (the models, the UK model, the include file and the icon).
AccessoryDefinition checkedDefinition(const QString& root);

// Every file and folder below root, relative to it, sorted; folders end in '/'.
QStringList treeBelow(const QString& root);

// The tree that holds exactly these files (relative paths) and their folders.
QStringList treeOf(const QStringList& files);
