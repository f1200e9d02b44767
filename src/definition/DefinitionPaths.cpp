// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/DefinitionPaths.h"

#include "base/Characters.h"
#include "base/TrinketeerError.h"
#include "base/WindowsNames.h"
#include "definition/Finding.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

bool isWindows(const PathRules& rules)
{
    return rules.system == PathRules::System::Windows;
}

QString withSlashes(QString value)
{
    return value.replace(u'\\', u'/');
}

// On Linux a backslash of a piece becomes '/'; on Windows both already are
// separators.
QString placed(const PathRules& rules, const QString& piece)
{
    return isWindows(rules) ? piece : withSlashes(piece);
}

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "C:..." (drive-absolute "C:\x" or drive-relative "C:x").
bool startsWithDrive(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && isDriveLetter(path[0]);
}

QList<UserPiece> namedPieces(const AccessoryDefinition& def, const QString& truck)
{
    return {{QCoreApplication::translate("DefinitionPaths", "トラック"), truck, truck},
            {QCoreApplication::translate("DefinitionPaths", "アクセ種類"), def.accType, def.accType},
            {QCoreApplication::translate("DefinitionPaths", "内部アクセサリ名"), def.accName,
             def.accName + QStringLiteral(".sii")}};
}

// "アクセ種類 "toy|hang"": the piece as a message names it.
QString namedValue(const UserPiece& piece)
{
    return QStringLiteral("%1 \"%2\"").arg(piece.what, shownInFinding(piece.value));
}

// Whether a piece between '/' or '\\' is "..": a run checks every file's
// path, so this takes no pattern and makes no list.
bool hasParentPiece(QStringView placed)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= placed.size(); ++i) {
        if (i < placed.size() && placed[i] != u'/' && placed[i] != u'\\')
            continue;
        if (placed.sliced(start, i - start) == u"..")
            return true;
        start = i + 1;
    }
    return false;
}

// Rooted ("/x", and on Windows "\\server\share"), or on Windows on a drive, or
// with a ".." piece.
QString leavingTheBaseFolder(const PathRules& rules, const QList<UserPiece>& pieces)
{
    for (const UserPiece& piece : pieces) {
        const bool leaves = hasParentPiece(piece.placed)
            || (!piece.placed.isEmpty() && isPathSeparator(piece.placed[0]))
            || (isWindows(rules) && startsWithDrive(piece.placed));
        if (leaves)
            return QCoreApplication::translate("DefinitionPaths", "%1 はベースパスの外を指すため使えません")
                .arg(namedValue(piece));
    }
    return {};
}

// Windows would write a device, or a file of another name, for such a piece.
QString windowsCannotName(const QList<UserPiece>& pieces)
{
    for (const UserPiece& piece : pieces) {
        if (!pieceWindowsCannotName(piece.placed).isEmpty())
            return QCoreApplication::translate(
                       "DefinitionPaths",
                       "%1 は Windows でファイルやフォルダの名前にできないため使えません (CON・PRN・"
                       "AUX・NUL・COM1～COM9・LPT1～LPT9 は拡張子が付いても使えず、末尾のピリオドや空白は "
                       "Windows が取り除きます)")
                .arg(namedValue(piece));
    }
    return {};
}

QString inTheBaseFolder(QChar c)
{
    return QCoreApplication::translate("DefinitionPaths", "ベースパスの「%1」").arg(shownInFinding(QString(c)));
}

// Where the first character that `refused` picks stands: in a piece, named
// with the character, or (when no piece holds one) in the base folder.
// Empty when the path holds none.
QString refusedCharacter(const QList<UserPiece>& pieces, const QString& path, bool (*refused)(QChar),
                         bool inBaseFolderToo)
{
    for (const UserPiece& piece : pieces) {
        const auto at = std::find_if(piece.placed.cbegin(), piece.placed.cend(), refused);
        if (at != piece.placed.cend())
            return QCoreApplication::translate("DefinitionPaths", "%1 の「%2」")
                .arg(namedValue(piece), shownInFinding(QString(*at)));
    }
    if (!inBaseFolderToo)
        return {};
    const auto at = std::find_if(path.cbegin(), path.cend(), refused);
    if (at == path.cend())
        return {};
    return inTheBaseFolder(*at);
}

bool isControlInPath(QChar c)
{
    return c.unicode() < 0x20;
}

// What Windows refuses in a file name and Linux takes; the mod must open on
// both.
bool isWindowsOnlyInvalid(QChar c)
{
    return c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == u'*' || c == u'?';
}

bool isInvalidPathCharacter(QChar c)
{
    return isControlInPath(c) || isWindowsOnlyInvalid(c);
}

bool isColon(QChar c)
{
    return c == u':';
}

QString invalidCharacterText(const QString& where)
{
    return QCoreApplication::translate("DefinitionPaths", "パスに無効な文字が含まれています: %1").arg(where);
}

QString unsupportedFormText(const QString& where)
{
    return QCoreApplication::translate("DefinitionPaths", "パスの形式がサポートされていません: %1").arg(where);
}

// Linux takes the character; Windows, where the mod is played, does not.
QString forWindowsToo(const QString& text)
{
    return QCoreApplication::translate("DefinitionPaths",
                                       "%1 (Windows のファイル名に使えない文字は、MOD に入るパスには使えません)")
        .arg(text);
}

// On Linux only the pieces that go into the mod must do for Windows: the
// base folder is the user's own (a GVFS share such as
// /run/user/1000/gvfs/smb-share:server=nas,share=mods holds a ':').
QString linuxRefusal(const QList<UserPiece>& pieces, const QString& path)
{
    if (const QString where = refusedCharacter(pieces, path, isControlInPath, true); !where.isEmpty())
        return invalidCharacterText(where);
    if (const QString where = refusedCharacter(pieces, path, isWindowsOnlyInvalid, false); !where.isEmpty())
        return forWindowsToo(invalidCharacterText(where));
    if (const QString where = refusedCharacter(pieces, path, isColon, false); !where.isEmpty())
        return forWindowsToo(unsupportedFormText(where));
    return {};
}

QString joinedWindows(const QString& folder, const QString& relative)
{
    if (folder.isEmpty() || isPathSeparator(folder.back()))
        return folder + relative;
    return folder + u'\\' + relative;
}

// The root of the current folder: "C:" or "\\server\share".
QString currentRoot(const QString& current)
{
    if (startsWithDrive(current))
        return current.left(2);
    const QStringList pieces = current.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    return QStringLiteral("\\\\") + pieces.mid(0, 2).join(u'\\');
}

// A Windows path made full the way the system does: a UNC or drive path
// stays, a drive-relative one is taken on that drive, a rooted one on the
// current drive, anything else below the current folder.
QString fullWindowsPath(const QString& path, const QString& current)
{
    if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1]))
        return path;
    if (startsWithDrive(path)) {
        if (path.size() >= 3 && isPathSeparator(path[2]))
            return path;
        if (startsWithDrive(current) && current[0].toUpper() == path[0].toUpper())
            return joinedWindows(current, path.mid(2));
        return path.left(2) + u'\\' + path.mid(2);
    }
    if (!path.isEmpty() && isPathSeparator(path[0]))
        return currentRoot(current) + path;
    return joinedWindows(current, path);
}

} // namespace

PathRules PathRules::linuxRules()
{
    return PathRules{};
}

PathRules PathRules::windowsRules(std::function<bool(QChar)> driveExists, QString currentFolder)
{
    return PathRules{System::Windows, std::move(driveExists), std::move(currentFolder)};
}

QString definitionFolder(const AccessoryDefinition& def, const QString& truck, const PathRules& rules)
{
    const QString folder = def.rootFolder + QStringLiteral("/def/vehicle/truck/") + placed(rules, truck)
        + QStringLiteral("/accessory/") + placed(rules, def.accType);
    // To Windows '/' and '\\' are the same separator; the path is shown the
    // Windows way.
    return isWindows(rules) ? QString(folder).replace(u'/', u'\\') : folder;
}

QString definitionFilePath(const AccessoryDefinition& def, const QString& truck, const PathRules& rules)
{
    const QChar separator = isWindows(rules) ? u'\\' : u'/';
    const QString name = placed(rules, def.accName) + QStringLiteral(".sii");
    return definitionFolder(def, truck, rules) + separator
        + (isWindows(rules) ? QString(name).replace(u'/', u'\\') : name);
}

QString iconMaterialFolder(const QString& baseFolder)
{
    return baseFolder + QStringLiteral("/material/ui/accessory");
}

namespace {

// The whole file path is checked, the name included, so that a file is
// refused before any of its folders exists. pieces are the values of the
// path that the user gave.
QString filePathRefusal(const QString& path, const QList<UserPiece>& pieces, const PathRules& rules)
{
    if (!isWindows(rules)) {
        if (const QString refusal = linuxRefusal(pieces, path); !refusal.isEmpty())
            return refusal;
        return leavingTheBaseFolder(rules, pieces);
    }

    if (const QString where = refusedCharacter(pieces, path, isInvalidPathCharacter, true); !where.isEmpty())
        return invalidCharacterText(where);
    // A drive, rooted or UNC piece would make its own full path; it is named
    // as what it is rather than refused for its ':'.
    if (const QString refusal = leavingTheBaseFolder(rules, pieces); !refusal.isEmpty())
        return refusal;
    if (const QString refusal = windowsCannotName(pieces); !refusal.isEmpty())
        return refusal;
    const QString full = fullWindowsPath(path, rules.currentFolder);
    for (qsizetype i = 0; i < full.size(); ++i) {
        if (full[i] == u':' && !(i == 1 && isDriveLetter(full[0]))) {
            const QString where = refusedCharacter(pieces, path, isColon, false);
            return unsupportedFormText(where.isEmpty() ? inTheBaseFolder(full[i]) : where);
        }
    }
    if (startsWithDrive(full) && !(rules.driveExists && rules.driveExists(full[0].toUpper())))
        return QCoreApplication::translate("DefinitionPaths", "ドライブが見つかりません: %1").arg(full.left(2));
    return {};
}

} // namespace

QString definitionPathRefusal(const AccessoryDefinition& def, const QString& truck, const PathRules& rules)
{
    return filePathRefusal(definitionFilePath(def, truck, rules), namedPieces(def, truck), rules);
}

void checkDefinitionPath(const AccessoryDefinition& def, const QString& truck, const PathRules& rules)
{
    const QString refusal = definitionPathRefusal(def, truck, rules);
    if (refusal.isEmpty())
        return;
    throw TrinketeerError(
        QCoreApplication::translate("DefinitionPaths", "%1\nトラック: %2\nパス: %3")
            .arg(refusal, shownInFinding(truck), shownInFinding(definitionFilePath(def, truck, rules))));
}

QString baseFilePath(const QString& baseFolder, const QString& gamePath, const PathRules& rules)
{
    const QString path = baseFolder + u'/' + placed(rules, gamePath);
    return isWindows(rules) ? QString(path).replace(u'/', u'\\') : path;
}

QString baseFilePathRefusal(const QString& baseFolder, const QString& gamePath, const UserPiece& piece,
                            const PathRules& rules)
{
    QList<UserPiece> pieces;
    if (!piece.value.isEmpty())
        pieces.append(piece);
    return filePathRefusal(baseFilePath(baseFolder, gamePath, rules), pieces, rules);
}

void checkBaseFilePath(const QString& baseFolder, const QString& gamePath, const UserPiece& piece,
                       const PathRules& rules)
{
    const QString refusal = baseFilePathRefusal(baseFolder, gamePath, piece, rules);
    if (refusal.isEmpty())
        return;
    throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "%1\nパス: %2")
                              .arg(refusal, shownInFinding(baseFilePath(baseFolder, gamePath, rules))));
}

QString definitionFileTruck(const QString& accType, const QString& accName, const QString& name)
{
    const QString prefix = QStringLiteral("def/vehicle/truck/");
    const QString suffix = QStringLiteral("/accessory/%1/%2.sii").arg(accType, accName);
    if (!name.startsWith(prefix) || !name.endsWith(suffix) || name.size() <= prefix.size() + suffix.size())
        return {};
    const QString truck = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    return truck.contains(u'/') ? QString() : truck;
}
