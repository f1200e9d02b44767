// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/DefinitionPaths.h"

#include "base/Characters.h"
#include "base/TrinketeerError.h"
#include "base/WindowsNames.h"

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

bool isInvalidPathCharacter(QChar c)
{
    return c.unicode() < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == u'*' || c == u'?';
}

// The value as it stands in the path; `what` is the field's name as the
// window labels it.
void checkStaysInside(const PathRules& rules, const QString& what, const QString& value, const QString& placed)
{
    const QStringList pieces = placed.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    // Rooted ("/x", and on Windows "\\server\share"), or on Windows on a drive.
    const bool leaves = pieces.contains(QStringLiteral("..")) || (!placed.isEmpty() && isPathSeparator(placed[0]))
        || (isWindows(rules) && startsWithDrive(placed));
    if (leaves)
        throw TrinketeerError(
            QCoreApplication::translate("DefinitionPaths", "%1 \"%2\" はベースパスの外を指すため使えません")
                .arg(what, value));
}

QList<UserPiece> namedPieces(const AccessoryDefinition& def, const QString& truck)
{
    return {{QCoreApplication::translate("DefinitionPaths", "トラック"), truck, truck},
            {QCoreApplication::translate("DefinitionPaths", "アクセ種類"), def.accType, def.accType},
            {QCoreApplication::translate("DefinitionPaths", "内部アクセサリ名"), def.accName,
             def.accName + QStringLiteral(".sii")}};
}

void checkPiecesStayInside(const PathRules& rules, const QList<UserPiece>& pieces)
{
    for (const UserPiece& piece : pieces)
        checkStaysInside(rules, piece.what, piece.value, piece.placed);
}

// Windows would write a device, or a file of another name, for such a piece.
void checkWindowsCanName(const QString& what, const QString& value, const QString& placed)
{
    if (pieceWindowsCannotName(placed).isEmpty())
        return;
    throw TrinketeerError(QCoreApplication::translate(
                              "DefinitionPaths",
                              "%1 \"%2\" は Windows でファイルやフォルダの名前にできないため使えません (CON・PRN・"
                              "AUX・NUL・COM1～COM9・LPT1～LPT9 は拡張子が付いても使えず、末尾のピリオドや空白は "
                              "Windows が取り除きます)")
                              .arg(what, value));
}

void checkWindowsCanNamePieces(const QList<UserPiece>& pieces)
{
    for (const UserPiece& piece : pieces)
        checkWindowsCanName(piece.what, piece.value, piece.placed);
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
void checkFilePath(const QString& path, const QList<UserPiece>& pieces, const PathRules& rules)
{
    if (std::any_of(path.cbegin(), path.cend(), isInvalidPathCharacter))
        throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "パスに無効な文字が含まれています"));
    if (!isWindows(rules)) {
        if (path.contains(u':'))
            throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "パスの形式がサポートされていません"));
        checkPiecesStayInside(rules, pieces);
        return;
    }

    // A drive, rooted or UNC piece would make its own full path; it is named
    // as what it is rather than refused for its ':'.
    checkPiecesStayInside(rules, pieces);
    checkWindowsCanNamePieces(pieces);
    const QString full = fullWindowsPath(path, rules.currentFolder);
    for (qsizetype i = 0; i < full.size(); ++i) {
        if (full[i] == u':' && !(i == 1 && isDriveLetter(full[0])))
            throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "パスの形式がサポートされていません"));
    }
    if (startsWithDrive(full) && !(rules.driveExists && rules.driveExists(full[0].toUpper())))
        throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "ドライブが見つかりません"));
}

} // namespace

void checkDefinitionPath(const AccessoryDefinition& def, const QString& truck, const PathRules& rules)
{
    checkFilePath(definitionFilePath(def, truck, rules), namedPieces(def, truck), rules);
}

QString baseFilePath(const QString& baseFolder, const QString& gamePath, const PathRules& rules)
{
    const QString path = baseFolder + u'/' + placed(rules, gamePath);
    return isWindows(rules) ? QString(path).replace(u'/', u'\\') : path;
}

void checkBaseFilePath(const QString& baseFolder, const QString& gamePath, const UserPiece& piece,
                       const PathRules& rules)
{
    QList<UserPiece> pieces;
    if (!piece.value.isEmpty())
        pieces.append(piece);
    checkFilePath(baseFilePath(baseFolder, gamePath, rules), pieces, rules);
}
