// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/SiiText.h"

namespace {

QString quoted(const QString& value)
{
    return u'"' + value + u'"';
}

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

    line(0, QStringLiteral("SiiNunit\t\t# Made by Trinketeer Ver " TRINKETEER_VERSION));
    line(0, QStringLiteral("{"));
    line(1, QStringLiteral("accessory_addon_int_data : ") + unitName(def, truck));
    line(1, QStringLiteral("{"));
    line(2, QStringLiteral("name: ") + quoted(def.menuName));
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
