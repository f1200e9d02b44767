// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/WrittenRecordFile.h"

#include "base/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Written = QStringLiteral("Written");
const QString Packed = QStringLiteral("Packed");
const QString Count = QStringLiteral("Count");
const QString ProjectFileKey = QStringLiteral("ProjectFile");

// "File00" … "File99", then "File100".
QString numbered(const char* prefix, qsizetype index)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(index, 2, 10, QChar(u'0'));
}

// A count no project of ours can reach stands for a damaged file.
constexpr qint32 MaxEntries = 1'000'000;

// A missing or negative count gives 0 and the reading loops do not run; 5,000,000 is cut to
// 1,000,000, which bounds how long a damaged file can keep them busy.
qint32 entryCount(const KeyValueFile& store, const QString& section)
{
    return std::clamp(store.readNumber(section, Count, 0), 0, MaxEntries);
}

// A missing entry comes back with an empty name, which readWrittenRecord takes as the sign to skip
// it.
WrittenFile readFile(const KeyValueFile& store, const QString& section, qsizetype i)
{
    return WrittenFile{store.readText(section, numbered("File", i), QString()),
                       store.readText(section, numbered("Sha", i), QString())};
}

// Every line of the section out, at once: one key at a time would look
// through the section for each of a record's thousands of keys. Writing to
// it again brings it back in its place.
void clearSection(KeyValueFile& store, const QString& section)
{
    store.removeSection(section);
}

// A section counts even when it has no keys. The writer uses this to tell a file that once had a
// record from one that never did.
bool hasSection(const KeyValueFile& store, const QString& section)
{
    const std::vector<KeyValueFile::Section> sections = store.sections();
    return std::any_of(sections.cbegin(), sections.cend(), [&](const KeyValueFile::Section& stored) {
        return stored.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

// This works on the text of the path: "." and ".." are resolved but links are not, so it also
// gives a result for a file that does not exist.
QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whether the record in store was kept for the file store is: the same
// path, links followed. A record from before the file was named in it is
// the file's own.
bool isOwnRecord(const KeyValueFile& store)
{
    const QString owner = store.readText(Written, ProjectFileKey, QString());
    if (owner.isEmpty())
        return true;
    // A store without a path cannot be the file the record names.
    if (store.path().isEmpty())
        return false;
    // canonicalFilePath() follows links but is empty for a file that does not exist. That happens
    // when a project was moved: the owner's old path is gone, so the comparison falls back to the
    // plain paths, which differ, and the record is not taken over.
    const QString canonicalOwner = QFileInfo(owner).canonicalFilePath();
    const QString canonicalFile = QFileInfo(store.path()).canonicalFilePath();
    if (!canonicalOwner.isEmpty() && !canonicalFile.isEmpty())
        return canonicalOwner.compare(canonicalFile, FileNameCase) == 0;
    return QDir::cleanPath(owner).compare(absolutePath(store.path()), FileNameCase) == 0;
}

} // namespace

WrittenRecord readWrittenRecord(const KeyValueFile& store)
{
    WrittenRecord record;
    // A record of another project is dropped whole, [Packed] included, although the owner is named
    // in [Written] alone.
    if (!isOwnRecord(store))
        return record;
    const qint32 written = entryCount(store, Written);
    for (qint32 i = 0; i < written; ++i) {
        const WrittenFile file = readFile(store, Written, i);
        const QString type = store.readText(Written, numbered("Category", i), QString());
        const QString name = store.readText(Written, numbered("AccName", i), QString());
        // A gap in the numbering costs just that entry; the ones after it are still read.
        if (file.name.isEmpty())
            continue;
        // Files are grouped by type and name together, even when their entries are not adjacent:
        // (A, x), (B, y), (A, x) give two groups, the first with two files. Groups stand in the
        // order of their first file.
        auto run = std::find_if(record.accessories.begin(), record.accessories.end(),
                                [&](const AccessoryFiles& r) { return r.accType == type && r.accName == name; });
        // Inserting may move the list's storage, so run has to be taken from the result before it
        // is used.
        if (run == record.accessories.end())
            run = record.accessories.insert(record.accessories.end(), AccessoryFiles{type, name, {}});
        run->files.append(file);
    }
    const qint32 packed = entryCount(store, Packed);
    for (qint32 i = 0; i < packed; ++i) {
        if (const WrittenFile file = readFile(store, Packed, i); !file.name.isEmpty())
            record.packed.append(file);
    }
    return record;
}

void writeWrittenRecord(KeyValueFile& store, const WrittenRecord& record)
{
    // The total is needed before the entries, for the condition and for Count. An accessory
    // without files adds nothing and is therefore gone when the record is read back.
    qint32 written = 0;
    for (const AccessoryFiles& run : record.accessories)
        written += static_cast<qint32>(run.files.size());
    // Packed files alone also call for [Written], because the owner is kept there. Without it the
    // record would look like one from before owners were named, and a copy of the project would
    // claim the packed files.
    if (written > 0 || !record.packed.isEmpty() || hasSection(store, Written)) {
        // Old entries go first: when ten files become three, the keys numbered 03 to 09 would
        // otherwise stay behind.
        clearSection(store, Written);
        store.writeNumber(Written, Count, written);
        // Whose record it is: a copy of the file elsewhere is another
        // project, which has written nothing yet.
        if (!store.path().isEmpty())
            store.writeText(Written, ProjectFileKey, absolutePath(store.path()));
        // The number runs on across accessories, so groups of two and three files take 00 to 04.
        // Type and name are repeated with each file because reading rebuilds the groups from them.
        qint32 i = 0;
        for (const AccessoryFiles& run : record.accessories) {
            for (const WrittenFile& file : run.files) {
                store.writeText(Written, numbered("Category", i), run.accType);
                store.writeText(Written, numbered("AccName", i), run.accName);
                store.writeText(Written, numbered("File", i), file.name);
                store.writeText(Written, numbered("Sha", i), file.sha256);
                ++i;
            }
        }
    }
    // An empty list still rewrites a section that exists, leaving a Count of 0, so files packed
    // earlier are no longer listed.
    if (!record.packed.isEmpty() || hasSection(store, Packed)) {
        clearSection(store, Packed);
        store.writeNumber(Packed, Count, static_cast<qint32>(record.packed.size()));
        for (qsizetype i = 0; i < record.packed.size(); ++i) {
            store.writeText(Packed, numbered("File", i), record.packed[i].name);
            store.writeText(Packed, numbered("Sha", i), record.packed[i].sha256);
        }
    }
}

// The path given here also becomes the owner named in the record, so it must be the project's real
// place, not that of a temporary copy.
void saveWrittenRecord(const QString& path, const WrittenRecord& record)
{
    KeyValueFile store(path);
    writeWrittenRecord(store, record);
    store.writeBack();
}
