// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a folder in the system's file manager, after a run, a pack or an
// install. A test records the folder instead of starting a program.

#include "app/MessageBox.h"

#include <QString>
#include <QStringList>

namespace FolderOpener {

// Throws TrinketeerError naming the folder when it is not there or the
// system opens nothing.
void open(const QString& folder);

// A box's button that opens folder: "フォルダを開く" (Open folder), or text.
MessageBox::Action openFolderAction(const QString& folder, const QString& text = QString());

// Test hooks: in test mode nothing is started; the folders are recorded.
void enableTestMode();
// The folders opened since the last call.
QStringList takeOpened();

} // namespace FolderOpener
