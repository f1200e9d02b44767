// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Creates a folder together with its missing parents, and says which folder
// could not be made and why when that fails.

#include <QString>

// "フォルダ "<path>" を作成できません。<reason>"
QString folderCreateErrorText(const QString& path, const QString& reason);

// Throws TrinketeerError naming the full path of the folder that could not be
// created (a file in the way, no access right) and the system's reason.
void makeFolders(const QString& path);
