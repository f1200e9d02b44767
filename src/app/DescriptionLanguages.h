// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod details' description in every language: a language chooser above
// the one text edit, which shows the description for every player
// (mod_description.txt) or for the players of one language folder of the
// game (mod_description.de_de.txt).

#include "definition/ModDetails.h"

#include <QMap>
#include <QObject>
#include <QString>

class QComboBox;
class QPlainTextEdit;

class DescriptionLanguages : public QObject {
    Q_OBJECT

public:
    DescriptionLanguages(QComboBox* languages, QPlainTextEdit* edit, const ModDetails& details);

    // The descriptions into details: the one for every player, and each
    // language's. A language that had a description and has none now stays
    // as cleared (an empty list), so that packing removes its file.
    void fill(ModDetails& details) const;

    // The texts of the chooser, in the interface's language.
    void retranslate();

private:
    void show(int index);
    QString textOf(const QString& folder) const;
    void markLanguages();

    QComboBox* languages_;
    QPlainTextEdit* edit_;
    QMap<QString, QString> texts_; // "" is every player's description
    QStringList hadDescription_;   // the languages the details held
    QString shown_;
};
