// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WriterTestSupport.h"

#include "definition/DefinitionPaths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>

// Supplies writer tests with callbacks that log into a recorder, with definitions to write, and
// with two sorted listings, one read from disk and one computed from file names, that compare
// directly. The callbacks hold the recorder's address, so it must stay in place while they can be
// called.
WriterCallbacks WriterRecorder::callbacks()
{
    WriterCallbacks c;
    c.refuse = [this](const QString& message) { refusals.append(message); };
    c.askOverwrite = [this](const QString& question) {
        questions.append(question);
        return answers.isEmpty() ? OverwriteAnswer::Cancel : answers.takeFirst();
    };
    c.beep = [this] { ++beeps; };
    c.complete = [this](const QString& message) { completions.append(message); };
    c.fileDone = [this](const QString& path, FileAction action) { files.append({path, action}); };
    return c;
}

AccessoryDefinition duckDefinition(const QString& root)
{
    AccessoryDefinition def;
    def.rootFolder = root;
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck");
    def.menuPrice = 1200;
    def.menuModel = QStringLiteral("/model/duck/duck.pmd");
    return def;
}

AccessoryDefinition checkedDefinition(const QString& root)
{
    AccessoryDefinition def = duckDefinition(root);
    def.menuIcon = QStringLiteral("duck_icon");
    def.ukEnabled = true;
    def.menuUkModel = QStringLiteral("/model/duck/duck_uk.pmd");
    def.extendSetting = {QStringLiteral("data_ux: 1"), QString()};
    def.includeFile = QStringLiteral("/def/duck_extra.sui");
    // These paths start with '/', so appending them to root gives a full path, and the definition
    // itself keeps them relative to root.
    for (const QString& file : {def.menuModel, def.menuUkModel, def.includeFile})
        writeBytes(root + file, "game file");
    writeBytes(iconMaterialFolder(root) + QStringLiteral("/duck_icon.mat"), "material");
    return def;
}

QStringList treeBelow(const QString& root)
{
    QStringList tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        tree.append(base.relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString()));
    }
    // QDirIterator promises no order; sorting makes the result comparable with treeOf.
    tree.sort();
    return tree;
}

QStringList treeOf(const QStringList& files)
{
    QStringList tree;
    for (const QString& file : files) {
        tree.append(file);
        // Adds the prefix up to each slash: "a/b/c.txt" gives "a/" and "a/b/", with the closing
        // slash treeBelow puts on folders.
        for (qsizetype slash = file.indexOf(u'/'); slash >= 0; slash = file.indexOf(u'/', slash + 1))
            tree.append(file.left(slash + 1));
    }
    // Files that share a folder have each added it.
    tree.removeDuplicates();
    tree.sort();
    return tree;
}
