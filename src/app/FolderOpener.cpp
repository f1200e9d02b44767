// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FolderOpener.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace FolderOpener {

namespace {

// Opens folders through QDesktopServices, or in test mode only records their paths in one shared
// state that takeOpened() hands over and empties.
struct TestState {
    bool enabled = false;
    QStringList opened;
};

TestState& testState()
{
    static TestState state;
    return state;
}

} // namespace

void open(const QString& folder)
{
    const QString full = QFileInfo(folder).absoluteFilePath();
    // The folder must exist in test mode too; the enabled check comes before openUrl(), so that &&
    // skips the call and nothing is started.
    if (!QFileInfo(full).isDir() || (!testState().enabled && !QDesktopServices::openUrl(QUrl::fromLocalFile(full))))
        throw TrinketeerError(QCoreApplication::translate("FolderOpener", "フォルダ \"%1\" を開けません。")
                                  .arg(QDir::toNativeSeparators(full)));
    if (testState().enabled)
        testState().opened.append(full);
}

MessageBox::Action openFolderAction(const QString& folder, const QString& text)
{
    // Captures folder by value, since the reference may be gone when the button is pressed.
    return MessageBox::Action{text.isEmpty() ? QCoreApplication::translate("FolderOpener", "フォルダを開く") : text,
                              QStringLiteral("openFolderButton"), [folder] { open(folder); }};
}

void enableTestMode()
{
    testState().enabled = true;
}

QStringList takeOpened()
{
    return std::exchange(testState().opened, {});
}

} // namespace FolderOpener
