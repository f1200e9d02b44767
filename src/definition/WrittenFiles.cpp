// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/WrittenFiles.h"

#include "base/FileNameCase.h"
#include "base/SafeFile.h"
#include "definition/DefinitionPaths.h"
#include "definition/SiiText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// Makes the folder absolute and drops "." and ".." pieces and a trailing slash: "/mods/a/../b/"
// becomes "/mods/b". The prefix tests that append '/' to it rely on this form. Links are not
// followed.
QString absoluteFolder(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Judges the text alone, without the disk. Empty pieces are refused too, so "def//a.sii" and
// "def/" fail as "../a.sii" does; the colon rules out "C:a.sii".
bool isPlainRelativeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    for (const QStringView piece : QStringView(name).split(u'/')) {
        if (piece.isEmpty() || piece == u"." || piece == u"..")
            return false;
    }
    return true;
}

// Both parts are compared with their case, so a change of case alone makes another accessory.
bool sameIdentity(const AccessoryFiles& run, const AccessoryDefinition& def)
{
    return run.accType == def.accType && run.accName == def.accName;
}

// The file at path is still what that run made of it.
bool isStillFrom(const AccessoryFiles& run, const WrittenFile& file, const QString& path)
{
    // A file that is gone or cannot be read is not claimed. A changed hash is forgiven only where
    // ownDefinitionTruck knows the file as a definition of this accessory; an icon or locale file
    // has to match byte for byte.
    const std::optional<QByteArray> bytes = readWholeFileIfReadable(path);
    if (!bytes)
        return false;
    return contentHash(*bytes) == file.sha256
        || !ownDefinitionTruck(run.accType, run.accName, file.name, *bytes).isEmpty();
}

QString removeErrorText(const QString& path, const QString& reason)
{
    // Both values go into one arg() call, so a "%2" within the path is not taken for the reason's
    // place.
    return QCoreApplication::translate("WrittenFiles", "ファイル \"%1\" を削除できません。%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

// The digits are lower case and callers compare them as plain strings, so a record has to hold
// them in the same form.
QString contentHash(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Empty also when the file does not exist, because canonicalFilePath gives nothing then;
// recordRuns drops entries of missing files through this.
QString recordedFilePath(const QString& baseFolder, const QString& name)
{
    if (baseFolder.isEmpty() || !isPlainRelativeName(name))
        return {};
    const QString base = absoluteFolder(baseFolder);
    const QString path = base + u'/' + name;
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The '/' after the base keeps "/mods/ab/x" from passing as below "/mods/a". The canonical
    // forms serve this test only; the path returned still has its links in it.
    if (canonicalBase.isEmpty() || canonical.isEmpty() || !canonical.startsWith(canonicalBase + u'/', FileNameCase))
        return {};
    return path;
}

namespace {

// The entry of a file below the base folder whose bytes have that hash.
std::optional<WrittenFile> namedFile(const QString& baseFolder, const QString& path, const QString& sha256)
{
    const QString base = absoluteFolder(baseFolder);
    // A path outside the base comes out as "../x", or stays absolute on another drive, and the
    // plain-name test refuses both.
    const QString name = QDir(base).relativeFilePath(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (!isPlainRelativeName(name))
        return std::nullopt;
    return WrittenFile{name, sha256};
}

} // namespace

std::optional<WrittenFile> writtenFile(const QString& baseFolder, const QString& path)
{
    // The name is tried first with an empty hash, so a file outside the base folder is never read.
    if (!namedFile(baseFolder, path, {}))
        return std::nullopt;
    const std::optional<QByteArray> bytes = readWholeFileIfReadable(path);
    if (!bytes)
        return std::nullopt;
    return namedFile(baseFolder, path, contentHash(*bytes));
}

// Stricter than isStillFrom: a definition edited by hand no longer counts here.
bool isStillAsWritten(const QString& baseFolder, const WrittenFile& file)
{
    const QString path = recordedFilePath(baseFolder, file.name);
    if (path.isEmpty())
        return false;
    const std::optional<QByteArray> bytes = readWholeFileIfReadable(path);
    return bytes && contentHash(*bytes) == file.sha256;
}

bool isRunFileKind(const QString& name)
{
    // Splitting "def/vehicle/truck/t/accessory/type/name.sii" gives 7 pieces, of which 3 and 5 may
    // be anything. Each size test stands before the indexing it guards. An icon may lie in deeper
    // subfolders, hence "more than 3", while a locale file has exactly 3 pieces.
    const QList<QStringView> pieces = QStringView(name).split(u'/');
    const QStringView leaf = pieces.last();
    if (pieces.size() == 7 && pieces[0] == u"def" && pieces[1] == u"vehicle" && pieces[2] == u"truck"
        && pieces[4] == u"accessory")
        return leaf.endsWith(u".sii");
    if (pieces.size() > 3 && pieces[0] == u"material" && pieces[1] == u"ui" && pieces[2] == u"accessory")
        return leaf.endsWith(u".mat") || leaf.endsWith(u".tobj") || leaf.endsWith(u".dds");
    if (pieces.size() == 3 && pieces[0] == u"locale")
        return leaf.startsWith(u"local_module.") && leaf.endsWith(u".sii");
    return false;
}

QList<StaleFile> staleRunFiles(const WrittenRecord& record, const AccessoryDefinition& def, const QStringList& leftOut)
{
    return staleRunFiles(record, def.rootFolder, {CurrentAccessory{def.accType, def.accName, leftOut}});
}

QList<StaleFile> staleRunFiles(const WrittenRecord& record, const QString& baseFolder,
                               const QList<CurrentAccessory>& current)
{
    // Gives the matching accessory, or null when the run's accessory is no longer made; the loops
    // below tell a left-out truck from a renamed accessory by that.
    auto currentOf = [&](const AccessoryFiles& run) -> const CurrentAccessory* {
        for (const CurrentAccessory& accessory : current) {
            if (run.accType == accessory.accType && run.accName == accessory.accName)
                return &accessory;
        }
        return nullptr;
    };
    // A file that a current accessory also wrote for a truck it still
    // writes (or an icon two names share) is theirs now.
    QSet<QString> kept;
    // This pass has to finish before the next one, since a current accessory may come later in the
    // record than the old one sharing its file.
    for (const AccessoryFiles& run : record.accessories) {
        const CurrentAccessory* accessory = currentOf(run);
        if (!accessory)
            continue;
        for (const WrittenFile& file : run.files) {
            if (!accessory->leftOut.contains(definitionFileTruck(run.accType, run.accName, file.name)))
                kept.insert(file.name);
        }
    }
    QList<StaleFile> stale;
    QSet<QString> listed;
    for (const AccessoryFiles& run : record.accessories) {
        const CurrentAccessory* accessory = currentOf(run);
        for (const WrittenFile& file : run.files) {
            const QString truck = definitionFileTruck(run.accType, run.accName, file.name);
            // For a current accessory only the definitions of left-out trucks go on; its files
            // that belong to no truck are passed over.
            if (accessory && (truck.isEmpty() || !accessory->leftOut.contains(truck)))
                continue;
            const QString path = recordedFilePath(baseFolder, file.name);
            // The file's bytes are read last, once the name has passed the other tests. A path is
            // listed only after isStillFrom agrees, so when one entry no longer matches, a later
            // entry for the same file can still claim it.
            if (!path.isEmpty() && isRunFileKind(file.name) && !kept.contains(file.name) && !listed.contains(path)
                && isStillFrom(run, file, path)) {
                listed.insert(path);
                // The truck is filled in only for a current accessory; an empty one tells that the
                // accessory itself is no longer made.
                stale.append(StaleFile{path, run.accType, run.accName, accessory ? truck : QString()});
            }
        }
    }
    return stale;
}

void recordRun(WrittenRecord& record, const AccessoryDefinition& def, const QStringList& written,
               const QStringList& removed)
{
    // Passes no hashes, so each written file is read back to get its own.
    recordRuns(record, def.rootFolder, {AccessoryRun{def, written}}, removed);
}

void recordRuns(WrittenRecord& record, const QString& baseFolder, const QList<AccessoryRun>& runs,
                const QStringList& removed, const QHash<QString, QString>& hashes)
{
    const QString base = absoluteFolder(baseFolder);
    // What each accessory of the run wrote; a name two of them wrote is the last one's.
    QList<QList<WrittenFile>> added(runs.size());
    // The index of the run that wrote each name last: insert overwrites, so when runs 0 and 1 both
    // wrote a name, 1 stays and the removeIf below takes it out of run 0's list.
    QHash<QString, qsizetype> addedBy;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        for (const QString& path : runs[i].written) {
            const auto known = hashes.constFind(path);
            // A known hash spares reading the file. A path that gives no entry is skipped and does
            // not displace an earlier entry.
            if (const std::optional<WrittenFile> file
                = known == hashes.cend() ? writtenFile(base, path) : namedFile(base, path, *known)) {
                added[i].append(*file);
                addedBy.insert(file->name, i);
            }
        }
    }
    for (qsizetype i = 0; i < runs.size(); ++i)
        added[i].removeIf([&](const WrittenFile& file) { return addedBy.value(file.name) != i; });
    QSet<QString> gone;
    for (const QString& path : removed) {
        if (const QString name = QDir(base).relativeFilePath(path); isPlainRelativeName(name))
            gone.insert(name);
    }
    // A rewritten name leaves every earlier entry, whichever accessory held it; it comes back
    // once, with its new hash, through added.
    for (auto it = addedBy.cbegin(); it != addedBy.cend(); ++it)
        gone.insert(it.key()); // taken over by this run

    auto runOf = [&](const AccessoryFiles& files) -> qsizetype {
        for (qsizetype i = 0; i < runs.size(); ++i) {
            if (sameIdentity(files, runs[i].values))
                return i;
        }
        return -1;
    };
    QList<AccessoryFiles> kept;
    // Marks the runs whose new files have joined an earlier entry, so that they are neither added
    // twice nor appended again at the end.
    QList<bool> placed(runs.size(), false);
    for (const AccessoryFiles& earlier : record.accessories) {
        const qsizetype current = runOf(earlier);
        AccessoryFiles files{earlier.accType, earlier.accName, {}};
        for (const WrittenFile& file : earlier.files) {
            if (gone.contains(file.name))
                continue;
            const QString path = recordedFilePath(base, file.name);
            // Another accessory's entry survives only while its file is still that run's. Those of
            // this run's accessories need only exist, which saves reading them.
            if (path.isEmpty() || (current < 0 && !isStillFrom(earlier, file, path)))
                continue;
            files.files.append(file);
        }
        if (current >= 0 && !placed[current]) {
            files.files.append(added[current]);
            placed[current] = true;
        }
        // An accessory left without files drops out of the record.
        if (!files.files.isEmpty())
            kept.append(files);
    }
    // Accessories new to the record follow the earlier ones, in the order of the run.
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (!placed[i] && !added[i].isEmpty())
            kept.append(AccessoryFiles{runs[i].values.accType, runs[i].values.accName, added[i]});
    }
    // Replaced only now, as the loops above read the old list; the packed files are not touched.
    record.accessories = kept;
}

// The paths are removed as given: baseFolder only bounds the climb through the folders, so the
// caller has to pass paths below it. One failure is noted and the rest still go.
Removal removeWrittenFiles(const QString& baseFolder, const QStringList& paths)
{
    const QString base = absoluteFolder(baseFolder);
    Removal removal;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.remove()) {
            removal.errors.append(removeErrorText(path, file.errorString()));
            continue;
        }
        removal.removed.append(path);
        // The folders the file leaves empty go too, never the base folder.
        QString folder = QFileInfo(path).absolutePath();
        // rmdir refuses a folder that still holds something, which ends the climb. With the base
        // "/mods/a", removing "/mods/a/def/x.sii" may take "/mods/a/def"; "/mods/a" itself lacks
        // the '/' after the base and stops the loop.
        while (folder.startsWith(base + u'/', FileNameCase) && QDir().rmdir(folder))
            folder = QFileInfo(folder).absolutePath();
    }
    return removal;
}
