// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"

#include "definition/DefinitionPaths.h"
#include "definition/LocalizedNames.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace {

QString quoted(const QString& value)
{
    return u'"' + value + u'"';
}

// The first line says which program wrote the file; the version follows it.
const QString HeaderLine = QStringLiteral("SiiNunit\t\t# Made by Trinketeer");
const QString VersionMark = QStringLiteral(" Ver ");
const QString UnitLine = QStringLiteral("accessory_addon_int_data : ");

} // namespace

QString unitName(const AccessoryDefinition& def, const QString& truck)
{
    return def.accName + u'.' + truck + u'.' + def.accType;
}

QByteArray siiText(const AccessoryDefinition& def, const QString& truck)
{
    // Values go in literally: the game reads them as they stand, and the mod
    // maker may have put escapes of the game's own into them on purpose.
    QString text;
    auto line = [&text](int indent, const QString& content) {
        text += QString(indent, u'\t');
        text += content;
        text += QStringLiteral("\r\n");
    };

    line(0, HeaderLine + VersionMark + QStringLiteral(TRINKETEER_VERSION));
    line(0, QStringLiteral("{"));
    line(1, UnitLine + unitName(def, truck));
    line(1, QStringLiteral("{"));
    line(2, QStringLiteral("name: ") + quoted(definitionName(def)));
    line(2, QStringLiteral("price: ") + QString::number(def.menuPrice));
    line(2, QStringLiteral("unlock: ") + QString::number(def.menuUnlock));
    line(2, QStringLiteral("icon: ") + quoted(def.menuIcon));
    if (def.menuAftermarket)
        line(2, QStringLiteral("part_type: aftermarket"));
    line(0, QString());
    line(2, QStringLiteral("interior_model: ") + quoted(def.menuModel));
    if (def.ukEnabled)
        line(2, QStringLiteral("interior_model_uk: ") + quoted(def.menuUkModel));
    for (const QString& extra : def.extendSetting)
        line(2, extra);
    line(1, QStringLiteral("}"));
    // The game takes the directive only at the very start of a line and
    // without a colon: an indented "@include:" would be silently ignored.
    if (!def.includeFile.isEmpty())
        line(0, QStringLiteral("@include ") + quoted(def.includeFile));
    line(0, QStringLiteral("}"));
    return text.toUtf8();
}

QString ownDefinitionTruck(const QString& accType, const QString& accName, const QString& name, const QByteArray& bytes)
{
    const QString truck = definitionFileTruck(accType, accName, name);
    const QList<QByteArray> lines = bytes.first(std::min<qsizetype>(bytes.size(), 4096)).split('\n');
    if (truck.isEmpty() || lines.size() < 4)
        return {};
    auto line = [&lines](qsizetype i) {
        QByteArray text = lines[i];
        if (text.endsWith('\r'))
            text.chop(1);
        return QString::fromUtf8(text);
    };
    AccessoryDefinition def;
    def.accType = accType;
    def.accName = accName;
    const bool ours = line(0).startsWith(HeaderLine) && line(2) == u'\t' + UnitLine + unitName(def, truck);
    return ours ? truck : QString();
}

bool sameDefinitionText(const QByteArray& file, const QByteArray& text)
{
    if (file == text)
        return true;
    // Everything after our first line, when the bytes start with it; the
    // version is a comment to the game, the rest of the line with it.
    const QByteArray header = (HeaderLine + VersionMark).toUtf8();
    auto afterHeader = [&header](const QByteArray& bytes) -> std::optional<QByteArrayView> {
        if (!bytes.startsWith(header))
            return std::nullopt;
        const qsizetype end = bytes.indexOf('\n', header.size());
        if (end < 0)
            return std::nullopt;
        return QByteArrayView(bytes).sliced(end + 1);
    };
    const std::optional<QByteArrayView> fileRest = afterHeader(file);
    const std::optional<QByteArrayView> textRest = afterHeader(text);
    return fileRest && textRest && *fileRest == *textRest;
}
