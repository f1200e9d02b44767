// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built trinketeer-cli as a process and keeps what it left behind.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// How the program is started; an empty field leaves the usual.
struct CliLaunch {
    QString program;          // a copy of the program; the built one when empty
    QString stdoutFile;       // receives standard output instead of a pipe
    QString workingDirectory; // the test's own when empty
    QString configHome;       // XDG_CONFIG_HOME, the parent of the user's folder (default: below home)
    // HOME (and the XDG_* folders below it), where Steam and the game's mod
    // folder are looked for on Linux; the test program's temporary home when
    // empty, never the real user's.
    QString home;
    // The child's LANG, with LANGUAGE, LC_ALL and LC_MESSAGES removed so that
    // LANG alone names the system's language. Japanese unless said, so that
    // the messages are the source texts the tests compare with.
    QString lang = QStringLiteral("ja_JP.UTF-8");
    // How long the run may take before it is killed.
    int timeLimitSeconds = 60;
    // The largest file the program may write, in bytes (0: no limit): a write
    // past it fails as on a full disk, for any user. Not on Windows.
    qint64 fileSizeLimit = 0;
};

// Runs the program with these arguments and waits for it to end. Throws
// std::runtime_error when it does not end normally, or not within the
// launch's time limit (it is killed then).
CliResult runCli(const QStringList& arguments, const CliLaunch& launch = {});

// "trinketeer-cli: <message>" and a line break: a message line on stderr.
QByteArray messageLine(const QString& message);

// A fixture project with @BASE@ replaced by the base folder, written to path.
void writeProject(const QString& fixture, const QString& base, const QString& path);

// Every file and folder below root with the bytes of the files; folders end
// in '/' and map to nothing.
QMap<QString, QByteArray> snapshot(const QString& root);
