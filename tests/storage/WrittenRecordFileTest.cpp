// SPDX-License-Identifier: GPL-3.0-or-later
// The record of written files in a project file: its sections, read back,
// and put in on its own without touching the rest of the file.
#include "storage/WrittenRecordFile.h"

#include "storage/ProjectFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

WrittenRecord twoRunsAndAPack()
{
    WrittenRecord record;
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
    EXPECT_TRUE(bytes.contains("[Written]\r\nCount=3\r\nCategory00=toyhang\r\nAccName00=duck\r\n"
                               "File00=def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii\r\nSha00=aa\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("[Packed]\r\nCount=1\r\nFile00=mod_description.txt\r\nSha00=dd\r\n"));
    Project loaded;
    loadProject(path, loaded, {});
    EXPECT_EQ(loaded.written, project.written);
}

TEST(WrittenRecordFile, PutInOnItsOwnTheRestOfTheFileStays)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("duck.trnprj"));
    const QByteArray start = keyValueBytes({"[ProjectFormat]", "Revision=1", "[Data2]", "LineCount=0", "[Other]",
                                            "Kept=yes", "[Written]", "Count=5", "File04=left over"});
    writeBytes(path, start);
    saveWrittenRecord(path, twoRunsAndAPack());
    EXPECT_TRUE(readBytes(path).startsWith(keyValueBytes(
        {"[ProjectFormat]", "Revision=1", "", "[Data2]", "LineCount=0", "", "[Other]", "Kept=yes", "", "[Written]"})))
        << readBytes(path).toStdString();
    EXPECT_FALSE(readBytes(path).contains("left over"));
    EXPECT_EQ(readWrittenRecord(KeyValueFile(path)), twoRunsAndAPack());

    // Emptied, the sections say so rather than keep stale entries.
    saveWrittenRecord(path, WrittenRecord{});
    EXPECT_EQ(readWrittenRecord(KeyValueFile(path)), WrittenRecord{});
    EXPECT_TRUE(readBytes(path).contains("[Written]\r\nCount=0\r\n"));
}
