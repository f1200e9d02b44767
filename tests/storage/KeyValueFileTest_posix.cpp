// SPDX-License-Identifier: GPL-3.0-or-later
// KeyValueFile tests that need POSIX calls (fork, setrlimit).
#include "base/TrinketeerError.h"
#include "storage/KeyValueFile.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks a child that lowers its own file-size limit before calling writeBack, so the write fails
// for real while the parent's limit stays as it was. The child reports through its exit status;
// the parent waits for it, then checks the settings file and its folder.
const QString S = QStringLiteral("S");
const QString K = QStringLiteral("K");

} // namespace

TEST(KeyValueFile, AFailedWriteBackLeavesTheOldFileExactlyAsItWas)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("settings.ini"));
    const QByteArray old = "\xEF\xBB\xBF[S]\r\nK=old\r\n\r\n";
    writeBytes(path, old);

    // A file-size limit makes the write fail for real, even for root.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends the process by default; once ignored,
        // the write returns an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes have room for the 17 old ones but not for the 1000-character value.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            KeyValueFile store(path);
            store.writeText(S, K, QString(1000, u'x'));
            store.writeBack();
        } catch (const TrinketeerError& e) {
            // _exit skips the destructors and exit handlers the child inherited from the test
            // runner.
            _exit(e.message().contains(path) ? 0 : 2);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: writeBack did not fail, 2: the message lacks the path";
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("settings.ini")})
        << "no temporary file may stay behind";
}
