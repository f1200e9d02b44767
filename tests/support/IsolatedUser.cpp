// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IsolatedUser.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Holds one temporary home for the whole program and points the environment at it.
// isolateUserFolders() makes the folder first, then creates and announces each folder inside it,
// and isolatedHome() reads the same static holder. The holder's destructor removes the folder when
// the program ends normally.
std::unique_ptr<QTemporaryDir>& homeFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

void pointAt(const char* variable, const QString& folder)
{
    QDir().mkpath(folder);
    qputenv(variable, QDir::toNativeSeparators(folder).toLocal8Bit());
}

} // namespace

void isolateUserFolders()
{
    auto& folder = homeFolder();
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/trinketeer-test-home-XXXXXX"));
    // Going on without the folder would leave the variables at the real user's home, so the
    // program ends before any test runs.
    if (!folder->isValid()) {
        std::fputs("cannot make a temporary home for the tests\n", stderr);
        std::exit(2);
    }
    const QDir home(folder->path());
    pointAt("HOME", home.path());
    pointAt("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    pointAt("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
    pointAt("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")));
    pointAt("XDG_STATE_HOME", home.filePath(QStringLiteral(".local/state")));
#ifdef Q_OS_WIN
    pointAt("USERPROFILE", home.path());
    pointAt("APPDATA", home.filePath(QStringLiteral("AppData/Roaming")));
    pointAt("LOCALAPPDATA", home.filePath(QStringLiteral("AppData/Local")));
    // Qt asks Windows for its known folders rather than the variables: in
    // test mode the writable ones it gives are its test folders instead.
    QStandardPaths::setTestModeEnabled(true);
#endif
}

QString isolatedHome()
{
    // The holder is null until isolateUserFolders() has run.
    return homeFolder() ? homeFolder()->path() : QString();
}
