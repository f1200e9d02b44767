// SPDX-License-Identifier: GPL-3.0-or-later
// Truck lists on Windows are decoded with the ANSI code page. The test runs
// under Wine in Japanese (scripts/windows/test.sh), where that is 932.
#include "TruckListLines.h"

#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "trucks/TruckListFile.h"
#include "trucks/TruckListSplitter.h"

#include <windows.h>

TEST(TruckListFile, LinesAreDecodedWithTheAnsiCodePage)
{
    ASSERT_EQ(::GetACP(), 932u) << "run in a Japanese locale, as scripts/windows/test.sh does";
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("Trucks.txt"));
    // アハ in Shift-JIS after a UTF-8 byte-order mark, which is skipped at
    // the start of the file only: further down its bytes are characters.
    writeBytes(path, "\xEF\xBB\xBF\x83\x41\x83\x6E\r\nscania.r\n\xEF\xBB\xBFx");
    const QStringList entries = readTruckList(path);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], QString::fromUtf8("アハ"));
    EXPECT_EQ(entries[1], QStringLiteral("scania.r"));
    EXPECT_NE(entries[2], QStringLiteral("x")) << "a mark after the first line is no mark";
    EXPECT_TRUE(entries[2].endsWith(u'x'));
}

// アハ and ア in Shift-JIS: 83 41 83 6E, 83 41.
INSTANTIATE_TEST_SUITE_P(
    CodePage932, TruckListLines,
    ::testing::Values(SplitCase{"Shift-JIS text", "\x83\x41\x83\x6E\r\n", {QString::fromUtf8("アハ")}},
                      SplitCase{"a trail byte that is a backslash", "\x95\x5C\r\n", {QString::fromUtf8("表")}},
                      SplitCase{"character split across the buffer",
                                padTo(1023) + "\x83\x41\n",
                                {QString(padTo(1023)) + QString::fromUtf8("ア")}}),
    ByLabel());
