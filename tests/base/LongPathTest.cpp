// SPDX-License-Identifier: GPL-3.0-or-later
// The long forms of Windows paths, in every build.
#include "base/LongPath.h"

#include <gtest/gtest.h>

// Runs a table of paths through withLongPathPrefix. A drive letter with colon and backslash gets
// the prefix in front; a share's two leading backslashes give way to the UNC form. Prefixed,
// device, relative and drive-relative paths stay, and a digit is no drive letter.
TEST(LongPath, FullPathsGetTheirLongFormAndOthersStay)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\mods\\duck\\def", "\\\\?\\C:\\mods\\duck\\def"},
        {"z:\\", "\\\\?\\z:\\"},
        {"\\\\server\\share\\mods", "\\\\?\\UNC\\server\\share\\mods"},
        {"\\\\?\\C:\\already", "\\\\?\\C:\\already"},
        {"\\\\?\\UNC\\server\\share", "\\\\?\\UNC\\server\\share"},
        {"\\\\.\\COM1", "\\\\.\\COM1"},
        {"mods\\duck", "mods\\duck"},
        {"C:mods", "C:mods"},
        {"1:\\mods", "1:\\mods"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withLongPathPrefix(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected)) << c.path;
}
