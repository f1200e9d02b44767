// SPDX-License-Identifier: GPL-3.0-or-later
// The record of written files in a project file: its sections, read back,
// and put in on its own without touching the rest of the file.
#include "storage/WrittenRecordFile.h"

#include "storage/ProjectFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Covers two ways a WrittenRecord gets into a project file: with the whole project through
// saveProject() and loadProject(), and alone through saveWrittenRecord() and readWrittenRecord().
// twoRunsAndAPack() is the sample for each test: two accessories with three files between them,
// and one packed file. The tests look at the raw bytes as well as the value read back, since the
// ProjectFile line decides whether loadProject() hands the record over.
WrittenRecord twoRunsAndAPack()
{
    WrittenRecord record;
    // Both accessories are named duck, so only the category tells them apart. The hashes are short
    // but all different, so that a swapped pair would be noticed.
    record.accessories = {
        AccessoryFiles{QStringLiteral("toyhang"),
                       QStringLiteral("duck"),
                       {{QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"), QStringLiteral("aa")},
                        {QStringLiteral("material/ui/accessory/duck.mat"), QStringLiteral("bb")}}},
        AccessoryFiles{
            QStringLiteral("toyseat"),
            QStringLiteral("duck"),
            {{QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyseat/duck.sii"), QStringLiteral("cc")}}}};
    record.packed = {{QStringLiteral("mod_description.txt"), QStringLiteral("dd")}};
    return record;
}

} // namespace

TEST(WrittenRecordFile, TheRecordIsKeptInItsSectionsAndReadBack)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    Project project;
    project.written = twoRunsAndAPack();
    saveProject(path, project);
    const QByteArray bytes = readBytes(path);
    // Count is the number of files, 2 + 1 = 3, and not of accessories. The entries are numbered
    // from 00, and ProjectFile holds the path given to saveProject().
    EXPECT_TRUE(bytes.contains("[Written]\r\nCount=3\r\nProjectFile=" + path.toUtf8()
                               + "\r\nCategory00=toyhang\r\nAccName00=duck\r\n"
                                 "File00=def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii\r\nSha00=aa\r\n"))
        << bytes.toStdString();
    // The packed files have a count and a numbering of their own, again from 00, and no category
    // or name.
    EXPECT_TRUE(bytes.contains("[Packed]\r\nCount=1\r\nFile00=mod_description.txt\r\nSha00=dd\r\n"));
    Project loaded;
    loadProject(path, loaded, {});
    EXPECT_EQ(loaded.written, project.written);
}

TEST(WrittenRecordFile, PutInOnItsOwnTheRestOfTheFileStays)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    // The old record is longer than the new one. Three files use the numbers 00 to 02, so File04
    // would survive if keys were merely overwritten.
    const QByteArray start = keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data2]", "LineCount=0", "[Other]",
                                            "Kept=yes", "[Written]", "Count=5", "File04=left over"});
    writeBytes(path, start);
    saveWrittenRecord(path, twoRunsAndAPack());
    // The sections before [Written] keep their order and values, but now have a blank line between
    // them that the file did not have at the start.
    EXPECT_TRUE(readBytes(path).startsWith(keyValueBytes(
        {"[ProjectFormat]", "Revision=1", "", "[Data2]", "LineCount=0", "", "[Other]", "Kept=yes", "", "[Written]"})))
        << readBytes(path).toStdString();
    EXPECT_FALSE(readBytes(path).contains("left over"));
    EXPECT_EQ(readWrittenRecord(KeyValueFile(path)), twoRunsAndAPack());

    // Emptied, the sections say so rather than keep stale entries.
    saveWrittenRecord(path, WrittenRecord{});
    // An empty record is still written with its count and the file's name, so both sections remain
    // readable.
    EXPECT_EQ(readWrittenRecord(KeyValueFile(path)), WrittenRecord{});
    EXPECT_TRUE(readBytes(path).contains("[Written]\r\nCount=0\r\nProjectFile=" + path.toUtf8() + "\r\n"))
        << readBytes(path).toStdString();
}

// The record names the file it was kept in; a copy or a moved file is
// another project's, which has written nothing yet. A record from before the
// file was named in it stays the file's own.
TEST(WrittenRecordFile, OnlyTheFileTheRecordWasKeptInOwnsIt)
{
    struct Case {
        const char* label;
        std::function<QString(TempFolder&, const QString& original)> place; // the file read
        bool owns;
    };
    const Case cases[] = {
        {"the file itself", [](TempFolder&, const QString& original) { return original; }, true},
        {"a copy beside it",
         [](TempFolder& folder, const QString& original) {
             const QString copy = folder.file(QStringLiteral("copy.trnprj"));
             // The bytes are identical, so ProjectFile in the copy still names the original, and
             // the record is not the copy's.
             writeBytes(copy, readBytes(original));
             return copy;
         },
         false},
        {"the file moved",
         [](TempFolder& folder, const QString& original) {
             // Renaming does not create folders, so the target folder has to be there first.
             QDir().mkpath(folder.file(QStringLiteral("moved")));
             const QString moved = folder.file(QStringLiteral("moved/duck.trnprj"));
             EXPECT_TRUE(QFile::rename(original, moved));
             return moved;
         },
         false},
        {"an earlier version's record, which names no file",
         [](TempFolder& folder, const QString& original) {
             const QString copy = folder.file(QStringLiteral("copy.trnprj"));
             QByteArray bytes = readBytes(original);
             // The whole line goes, not just its value. The result is stored under another path on
             // purpose: with the name left in, this would be the disowned copy of the case above.
             bytes.replace(("ProjectFile=" + original + "\r\n").toUtf8(), "");
             writeBytes(copy, bytes);
             return copy;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        const QString original = folder.file(QStringLiteral("duck.trnprj"));
        Project project;
        project.written = twoRunsAndAPack();
        saveProject(original, project);
        // The last case removes exactly this line. If it were written differently, the replacement
        // would change nothing and the case would fail for a misleading reason, so the test stops
        // here.
        ASSERT_TRUE(readBytes(original).contains(("\r\nProjectFile=" + original + "\r\n").toUtf8()))
            << readBytes(original).toStdString();
        const QString read = c.place(folder, original);
        Project loaded;
        loadProject(read, loaded, {});
        // A record that belongs to another file is loaded as an empty one, not reported as an
        // error.
        EXPECT_EQ(loaded.written, c.owns ? project.written : WrittenRecord{});
    }
}
