// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRunner.h"

#include "support/IsolatedUser.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <stdexcept>
#include <string>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

CliResult runCli(const QStringList& arguments, const CliLaunch& launch)
{
    QProcess process;
    process.setProgram(launch.program.isEmpty() ? QStringLiteral(TRINKETEER_CLI) : launch.program);
    process.setArguments(arguments);
    if (!launch.stdoutFile.isEmpty())
        process.setStandardOutputFile(launch.stdoutFile);
    if (!launch.workingDirectory.isEmpty())
        process.setWorkingDirectory(launch.workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), launch.lang);
    // The user's folders are the run's temporary home unless the test gives
    // one: a program started by a test never sees the real user's.
    const QDir home(launch.home.isEmpty() ? isolatedHome() : launch.home);
    environment.insert(QStringLiteral("HOME"), QDir::toNativeSeparators(home.path()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       launch.configHome.isEmpty() ? home.filePath(QStringLiteral(".config")) : launch.configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
#ifdef Q_OS_WIN
    environment.insert(QStringLiteral("USERPROFILE"), QDir::toNativeSeparators(home.path()));
    environment.insert(QStringLiteral("APPDATA"),
                       QDir::toNativeSeparators(home.filePath(QStringLiteral("AppData/Roaming"))));
    environment.insert(QStringLiteral("LOCALAPPDATA"),
                       QDir::toNativeSeparators(home.filePath(QStringLiteral("AppData/Local"))));
#endif
    process.setProcessEnvironment(environment);
#ifndef Q_OS_WIN
    if (launch.fileSizeLimit > 0) {
        process.setChildProcessModifier([limit = static_cast<rlim_t>(launch.fileSizeLimit)] {
            // A write past the limit then fails with EFBIG instead of
            // ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        });
    }
#endif
    process.start();
#ifdef Q_OS_WIN
    // Under Wine, CreateProcess now and then fails with an internal error
    // when a test starts many programs in a row; the program never ran, so
    // starting it again tests the same thing.
    for (int attempt = 1; attempt < 4 && !process.waitForStarted(-1) && process.error() == QProcess::FailedToStart;
         ++attempt) {
        QThread::msleep(200);
        process.start();
    }
#endif
    // A program that hangs is ended, and the test fails saying so, well
    // before CTest's limit for the whole test would end it without a word.
    const bool finished = process.waitForFinished(launch.timeLimitSeconds * 1000);
    if (process.error() == QProcess::FailedToStart)
        throw std::runtime_error("trinketeer-cli could not be started: " + process.errorString().toStdString()
                                 + "; arguments: " + arguments.join(u' ').toStdString());
    if (!finished) {
        process.kill();
        process.waitForFinished(-1);
        throw std::runtime_error("trinketeer-cli did not end within " + std::to_string(launch.timeLimitSeconds)
                                 + " seconds and was killed; arguments: " + arguments.join(u' ').toStdString());
    }
    if (process.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("trinketeer-cli did not end normally: " + process.errorString().toStdString());
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray messageLine(const QString& message)
{
    // The program writes its messages in the system's narrow encoding
    // (UTF-8 on Linux, the ANSI code page on Windows).
    return "trinketeer-cli: " + message.toLocal8Bit() + '\n';
}

void writeProject(const QString& fixture, const QString& base, const QString& path)
{
    QByteArray bytes = readBytes(QStringLiteral(TRINKETEER_CLI_FIXTURES "/") + fixture);
    writeBytes(path, bytes.replace("@BASE@", base.toUtf8()));
}

QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> tree;
    for (const QString& entry : treeBelow(root))
        tree.insert(entry, entry.endsWith(u'/') ? QByteArray() : readBytes(QDir(root).filePath(entry)));
    return tree;
}
