// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the pickers turn a chosen file into what the definition files refer
// to: a path below the mod's root with forward slashes, or an icon name.
// Both follow the path rules of the system given, so that every build tests
// the Linux and the Windows rule.

#include "definition/DefinitionPaths.h"

#include <QString>

// The chosen path with a leading baseFolder cut off, when the path lies in
// that folder: the folder must end at a separator of the path ('/' or '\'),
// compared exactly on Linux and without regard to case (either separator
// matching either) on Windows. A file elsewhere keeps its whole path. Every
// backslash then becomes a forward slash.
QString toGamePath(const QString& chosenPath, const QString& baseFolder, PathRules::System system);

// The icon name of a chosen material file: its path relative to the mod's
// icon folder (iconMaterialFolder(baseFolder)) with forward slashes, so that
// an icon in a sub-folder keeps that folder; a file outside the icon folder
// gives its bare name. A final ".mat" is removed.
QString iconName(const QString& chosenPath, const QString& baseFolder, PathRules::System system);
