#include "definition/DefinitionPaths.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

QString withSlashes(QString value)
{
    return value.replace(u'\\', u'/');
}

bool isInvalidPathCharacter(QChar c)
{
    return c.unicode() < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == u'*' || c == u'?';
}

// The value as it stands in the path; `what` is the field's name as the
// window labels it.
void checkStaysInside(const QString& what, const QString& value, const QString& placed)
{
    const QString path = withSlashes(placed);
    const bool leaves = path.startsWith(u'/') || path.split(u'/').contains(QStringLiteral(".."));
    if (leaves)
        throw TrinketeerError(
            QCoreApplication::translate("DefinitionPaths", "%1 \"%2\" はベースパスの外を指すため使えません")
                .arg(what, value));
}

} // namespace

QString definitionFolder(const AccessoryDefinition& def, const QString& truck)
{
    return def.RootFolder + QStringLiteral("/def/vehicle/truck/") + withSlashes(truck) + QStringLiteral("/accessory/")
        + withSlashes(def.AccType);
}

QString definitionFilePath(const AccessoryDefinition& def, const QString& truck)
{
    return definitionFolder(def, truck) + u'/' + withSlashes(def.AccName) + QStringLiteral(".sii");
}

void checkDefinitionPath(const AccessoryDefinition& def, const QString& truck)
{
    // The whole file path is checked, the name included, so that an entry is
    // refused before any of its folders exists.
    const QString path = definitionFilePath(def, truck);
    if (std::any_of(path.cbegin(), path.cend(), isInvalidPathCharacter))
        throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "パスに無効な文字が含まれています"));
    if (path.contains(u':'))
        throw TrinketeerError(QCoreApplication::translate("DefinitionPaths", "パスの形式がサポートされていません"));
    checkStaysInside(QCoreApplication::translate("DefinitionPaths", "トラック"), truck, truck);
    checkStaysInside(QCoreApplication::translate("DefinitionPaths", "アクセ種類"), def.AccType, def.AccType);
    checkStaysInside(QCoreApplication::translate("DefinitionPaths", "内部アクセサリ名"), def.AccName,
                     def.AccName + QStringLiteral(".sii"));
}
