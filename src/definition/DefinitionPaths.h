// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the definition file of one truck goes:
// RootFolder/def/vehicle/truck/<truck>/accessory/<AccType>/<AccName>.sii,
// and the checks a path must pass before anything of it is created. The
// rules of Linux and of Windows are both here, chosen by a parameter, so that
// every build tests both.

#include "definition/AccessoryDefinition.h"

#include <QString>

#include <functional>

// The path rules of one system.
struct PathRules {
    enum class System { Linux, Windows };
    System system = System::Linux;
    // Windows: whether a drive letter (upper case) names an existing drive.
    std::function<bool(QChar)> driveExists;
    // Windows: the current folder ("C:\work"), against which a relative base
    // folder is resolved.
    QString currentFolder;

    static PathRules linuxRules();
    static PathRules windowsRules(std::function<bool(QChar)> driveExists, QString currentFolder);
    // The rules of the system the program runs on.
    static PathRules forThisSystem();
};

// The pieces joined with the system's separator. Nothing is added or removed
// at the joins, so a base folder with a trailing separator gives two adjacent
// ones, which the system reads as one. A backslash inside the truck, the type
// or the name is a separator too, as it is where the mod will be used: on
// Linux it becomes '/'. On Windows every '/' becomes '\', the same separator
// there, so the path reads the Windows way.
QString definitionFolder(const AccessoryDefinition& def, const QString& truck,
                         const PathRules& rules = PathRules::forThisSystem());
QString definitionFilePath(const AccessoryDefinition& def, const QString& truck,
                           const PathRules& rules = PathRules::forThisSystem());

// Where the game looks for the menu icons of accessories, below the mod's
// root: an icon name N is the material file <folder>/N.mat.
QString iconMaterialFolder(const QString& baseFolder);

// The truck of a definition file of that type and name, from the file's name
// below the base folder (def/vehicle/truck/<truck>/accessory/<type>/<name>.sii);
// empty when the name is no such file.
QString definitionFileTruck(const QString& accType, const QString& accName, const QString& name);

// A file below the base folder at a game path ("material/ui/accessory/x.mat"),
// joined as definitionFilePath joins its pieces.
QString baseFilePath(const QString& baseFolder, const QString& gamePath,
                     const PathRules& rules = PathRules::forThisSystem());

// The part of a path that a value of the user's makes: what the window
// calls the value, the value, and the piece of the path it becomes (the
// value with a suffix, such as "duck.mat").
struct UserPiece {
    QString what;
    QString value;
    QString placed;
};

// Why the file at gamePath below the base folder must not be used, as
// definitionPathRefusal says it for a definition; piece (none when its
// value is empty) is checked as the truck, type and name are there.
QString baseFilePathRefusal(const QString& baseFolder, const QString& gamePath, const UserPiece& piece,
                            const PathRules& rules = PathRules::forThisSystem());
// Throws TrinketeerError with the refusal, then the path on a line of its
// own, when there is one.
void checkBaseFilePath(const QString& baseFolder, const QString& gamePath, const UserPiece& piece,
                       const PathRules& rules = PathRules::forThisSystem());

// Why the file path of this truck must not be used, in one line that names
// the value and the character at fault; empty when it may be used:
// - a control character: "パスに無効な文字が含まれています: …";
// - '"', '<', '>', '|', '*' or '?': the same. On Linux only in the truck, the
//   type and the name, which go into the mod: Windows, where it is played,
//   refuses them, while the base folder is the user's own;
// - Linux: a ':' in the truck, the type or the name; Windows: a ':' other
//   than directly after the drive letter of the full path:
//   "パスの形式がサポートされていません: …";
// - Windows: a drive letter that names no drive: "ドライブが見つかりません: Q:";
// - a truck, type or name that would lead out of the base folder (a ".."
//   piece, or an absolute value: on Windows also a drive, rooted or UNC
//   one): a message naming the value. On Windows this is checked before the
//   ':' of a value such as "C:\x";
// - Windows: a truck, type or name with a piece that Windows cannot name
//   (WindowsNames.h: a device name, a trailing dot or space): a message
//   naming the value.
QString definitionPathRefusal(const AccessoryDefinition& def, const QString& truck,
                              const PathRules& rules = PathRules::forThisSystem());

// Throws TrinketeerError with the refusal, then the truck and the path on
// lines of their own, when there is one.
void checkDefinitionPath(const AccessoryDefinition& def, const QString& truck,
                         const PathRules& rules = PathRules::forThisSystem());
