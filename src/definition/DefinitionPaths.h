#pragma once
// Where the definition file of one truck goes:
// RootFolder/def/vehicle/truck/<truck>/accessory/<AccType>/<AccName>.sii,
// and the checks a path must pass before anything of it is created.

#include "definition/AccessoryDefinition.h"

#include <QString>

// The pieces joined with '/'. Nothing is added or removed at the joins, so a
// base folder with a trailing separator gives two adjacent ones, which the
// system reads as one. A backslash inside the truck, the type or the name is
// a separator too, as it is where the mod will be used.
QString definitionFolder(const AccessoryDefinition& def, const QString& truck);
QString definitionFilePath(const AccessoryDefinition& def, const QString& truck);

// Where the game looks for the menu icons of accessories, below the mod's
// root: an icon name N is the material file <folder>/N.mat.
QString iconMaterialFolder(const QString& baseFolder);

// Throws TrinketeerError when the file path of this truck must not be used:
// - a control character, '"', '<', '>', '|', '*' or '?':
//   "パスに無効な文字が含まれています";
// - a ':' (a mod tree must also open on Windows):
//   "パスの形式がサポートされていません";
// - a truck, type or name that would lead out of the base folder (an
//   absolute value or a ".." piece): a message naming the value.
void checkDefinitionPath(const AccessoryDefinition& def, const QString& truck);
