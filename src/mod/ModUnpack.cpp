// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModUnpack.h"

#include "base/MakeFolders.h"
#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "gamedata/Archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Writes the files of one archive folder and then goes into its subfolders. Paths inside the
// archive are relative to its root, which is the empty string, and count is shared by the whole
// descent.
void unpackFolder(Archive& archive, const QString& folder, const QDir& target, qsizetype& count)
{
    // No listing is not the same as an empty one: going on without it would leave files out
    // unnoticed.
    const std::optional<FolderListing> listing = archive.list(folder);
    if (!listing)
        throw TrinketeerError(
            QCoreApplication::translate(
                "ModUnpack", "\"%1\" のフォルダ \"%2\" には一覧がないため、すべてのファイルを展開できません。")
                .arg(shown(archive.location()), folder.isEmpty() ? QStringLiteral("/") : folder));
    // A listing is the archive's word only: a name that would lead
    // elsewhere than into the folder refuses the unpacking.
    auto child = [&](const QString& name) {
        // Names are refused before anything is read or written under them. Separators cover
        // "../x", and the colon covers drive forms such as "C:x".
        if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\')
            || name.contains(u':'))
            throw TrinketeerError(
                QCoreApplication::translate("ModUnpack",
                                            "\"%1\" のフォルダ \"%2\" にある名前 \"%3\" は、展開先の"
                                            "フォルダの外を指すか、ファイル名にならないため、展開"
                                            "できません。")
                    .arg(shown(archive.location()), folder.isEmpty() ? QStringLiteral("/") : folder, name));
        // No slash is put before names at the root: "def" stays "def", and "vehicle" in it becomes
        // "def/vehicle". QDir::filePath() returns an absolute path unchanged, so a leading slash
        // would lead out of the target.
        return folder.isEmpty() ? name : folder + u'/' + name;
    };
    for (const QString& name : listing->files) {
        const QString path = child(name);
        const QByteArray bytes = archive.read(path);
        const QString file = target.filePath(path);
        // Folders are made only for the files in them, so an empty archive folder leaves nothing
        // on disk.
        makeFolders(QFileInfo(file).absolutePath());
        replaceFile(file, bytes);
        ++count;
    }
    for (const QString& name : listing->folders)
        unpackFolder(archive, child(name), target, count);
}

} // namespace

// Throws unless the folder is missing or empty. Hidden and system entries count as content too.
void checkUnpackTarget(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || (info.exists() && !info.isDir())
        || (info.isDir()
            && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)))
        throw TrinketeerError(
            QCoreApplication::translate("ModUnpack", "展開先 \"%1\" は空のフォルダか、まだないフォルダにしてください。")
                .arg(shown(folder)));
}

qsizetype unpackMod(const QString& archivePath, const QString& folder)
{
    // Checked before the archive is opened, and the folder is made only after that, so an archive
    // that fails to open leaves no new folder behind.
    checkUnpackTarget(folder);
    const std::unique_ptr<Archive> archive = openArchive(archivePath);
    makeFolders(folder);
    qsizetype count = 0;
    unpackFolder(*archive, QString(), QDir(folder), count);
    return count;
}
