// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IsolatedUser.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    isolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Under Wine no variable named QT_* reaches the program, so the Windows
    // test script names the offscreen platform's font folder this way.
    if (!qEnvironmentVariableIsEmpty("TRINKETEER_TEST_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("TRINKETEER_TEST_FONTDIR"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef Q_OS_WIN
    // Under Wine the end of a process whose tests have all run sometimes never
    // comes (its last thread waits on the wine server for good). The results
    // are written by now, so the program ends here, as it would have.
    std::fflush(nullptr);
    std::_Exit(result);
#endif
    return result;
}
