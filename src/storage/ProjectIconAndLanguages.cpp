// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ProjectIconAndLanguages.h"

#include "definition/LocalizedNames.h"
#include "storage/ProjectFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Icon = QStringLiteral("Icon");
const QString Picture = QStringLiteral("Picture");
const QString Names = QStringLiteral("Names");
const QString Mod = QStringLiteral("Mod");

// The path is made absolute first, so a store opened by a relative path still gives a full folder
// to join pictures to.
QString projectFolder(const KeyValueFile& store)
{
    return QFileInfo(store.path()).absolutePath();
}

// An empty value goes in only over a key that exists. Without the hasKey test, a name the user
// cleared would stay in the file and come back at the next read.
void writeIfAny(KeyValueFile& store, const QString& section, const QString& key, const QString& value)
{
    if (!value.isEmpty() || store.hasKey(section, key))
        store.writeText(section, key, value);
}

QString countKey(const QString& folder)
{
    return QStringLiteral("DescriptionCount_") + folder;
}

// Index 3 with folder "xx" gives "Description03_xx". Two digits is a minimum width, not a limit.
// Reading and writing must both build the key here, or lines would be lost.
QString lineKey(qint32 index, const QString& folder)
{
    return QStringLiteral("Description%1_%2").arg(index, 2, 10, QChar(u'0')).arg(folder);
}

} // namespace

void readIconAndNames(const KeyValueFile& store, AccessoryDefinition& def)
{
    const QString picture = store.readText(Icon, Picture, QString());
    // An empty value must not reach the join below, which would turn "no picture" into the project
    // folder itself.
    if (picture.isEmpty() || QDir::isAbsolutePath(picture))
        def.iconPicture = picture;
    else
        def.iconPicture = QDir::toNativeSeparators(QDir::cleanPath(QDir(projectFolder(store)).filePath(picture)));

    // Names already in def are dropped, so a language the file does not name ends up without an
    // entry instead of keeping an old one.
    def.localizedNames.clear();
    for (const GameLanguage& language : gameLanguages()) {
        const QString name = store.readText(Names, language.folder, QString());
        if (!name.isEmpty())
            def.localizedNames.insert(language.folder, name);
    }
}

void writeIconAndNames(KeyValueFile& store, const AccessoryDefinition& def)
{
    QString picture = def.iconPicture;
    if (!picture.isEmpty()) {
        // With the project in /p/a, /p/a/img/x.png becomes "img/x.png", while /p/b/x.png gives
        // "../b/x.png" and is kept whole. The result can also be absolute, when the picture is on
        // another Windows drive. Testing for "../" with its slash lets a file called "..x.png"
        // count as inside.
        const QString relative = QDir(projectFolder(store)).relativeFilePath(picture);
        if (!QDir::isAbsolutePath(relative) && relative != QStringLiteral("..")
            && !relative.startsWith(QStringLiteral("../")))
            picture = relative;
    }
    writeIfAny(store, Icon, Picture, picture);
    // value() gives an empty string for a language without a name, which clears its key if there
    // is one.
    for (const GameLanguage& language : gameLanguages())
        writeIfAny(store, Names, language.folder, def.localizedNames.value(language.folder));
}

void readLanguageDescriptions(const KeyValueFile& store, ModDetails& mod)
{
    mod.languageDescriptions.clear();
    for (const GameLanguage& language : gameLanguages()) {
        const QString& folder = language.folder;
        // The count key tells "no description" from "an empty one": without it the language gets
        // no entry, with a count of 0 it gets an empty list.
        if (!store.hasKey(Mod, countKey(folder)))
            continue;
        // A negative count would break reserve() and a huge one would allocate for nothing, so
        // both are brought into 0 to MaxExtendLines.
        const qint32 count = std::clamp(store.readNumber(Mod, countKey(folder), 0), 0, MaxExtendLines);
        QStringList lines;
        lines.reserve(count);
        // A missing line is read as an empty one, so the lines after it keep their positions.
        for (qint32 i = 0; i < count; ++i)
            lines.append(store.readText(Mod, lineKey(i, folder), QString()));
        mod.languageDescriptions.insert(folder, lines);
    }
}

void writeLanguageDescriptions(KeyValueFile& store, const ModDetails& mod)
{
    for (const GameLanguage& language : gameLanguages()) {
        const QString& folder = language.folder;
        const auto lines = mod.languageDescriptions.constFind(folder);
        if (lines == mod.languageDescriptions.cend() && !store.hasKey(Mod, countKey(folder)))
            continue;
        // A language gone from the details is kept as cleared, as it may
        // have a file of ours in the mod.
        const QStringList written = lines == mod.languageDescriptions.cend() ? QStringList() : *lines;
        // The count decides what is read back. When five lines shrink to three, nothing here
        // removes the keys numbered 03 and 04, but the reader stops before them.
        store.writeNumber(Mod, countKey(folder), qint32(written.size()));
        for (qint32 i = 0; i < qint32(written.size()); ++i)
            store.writeText(Mod, lineKey(i, folder), written[i]);
    }
}
