// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/MakeFolders.h"

#include <QCoreApplication>
#include <QDir>

// Builds the error sentence in one arg call, so a "%2" in the path stays text.
QString folderCreateErrorText(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("MakeFolders", "フォルダ \"%1\" を作成できません。%2")
        .arg(QDir::toNativeSeparators(path), reason);
}
