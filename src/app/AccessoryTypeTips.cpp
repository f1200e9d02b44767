// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AccessoryTypeTips.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Builds a tool tip from two parts: a line for the place, looked up in a fixed table, and a
// general sentence that names the type. accessoryTypeTip puts the place line first when placeOf
// finds one; for a type outside the table placeOf gives null and the general sentence stands
// alone. Both parts are translated at each call.
const char* placeOf(const QString& type)
{
    // QT_TRANSLATE_NOOP only marks a text for extraction, so this table, built once, holds source
    // texts and fixes no language. The context must match the one given to translate.
    static const std::pair<const char*, const char*> places[] = {
        {"toyhang", QT_TRANSLATE_NOOP("AccessoryTypeTips", "フロントガラスの上から吊り下げる飾り")},
        {"toyseat", QT_TRANSLATE_NOOP("AccessoryTypeTips", "座席に置く飾り")},
        {"toybig", QT_TRANSLATE_NOOP("AccessoryTypeTips", "大きな置物")},
        {"toystand", QT_TRANSLATE_NOOP("AccessoryTypeTips", "ダッシュボードに立てる飾り")},
        {"toyac", QT_TRANSLATE_NOOP("AccessoryTypeTips", "ダッシュボードの小さな飾り")},
        {"toybed", QT_TRANSLATE_NOOP("AccessoryTypeTips", "ベッドに置く飾り")},
        {"l_pillow", QT_TRANSLATE_NOOP("AccessoryTypeTips", "ベッドの枕")},
        {"drv_plate", QT_TRANSLATE_NOOP("AccessoryTypeTips", "運転席側のネームプレート")},
        {"codrv_plate", QT_TRANSLATE_NOOP("AccessoryTypeTips", "助手席側のネームプレート")},
        {"curtain_f", QT_TRANSLATE_NOOP("AccessoryTypeTips", "フロントガラスのカーテン")},
        {"set_glass", QT_TRANSLATE_NOOP("AccessoryTypeTips", "フロントガラスに付ける小物")},
        {"set_lglass", QT_TRANSLATE_NOOP("AccessoryTypeTips", "横の窓に付ける小物")},
        {"steering_w", QT_TRANSLATE_NOOP("AccessoryTypeTips", "ハンドル")},
        {"flag_l", QT_TRANSLATE_NOOP("AccessoryTypeTips", "左側の旗")},
    };
    for (const auto& [name, place] : places) {
        // The match is exact and case-sensitive: "Toybed" finds no place.
        if (type == QLatin1String(name))
            return place;
    }
    return nullptr;
}

} // namespace

QString accessoryTypeTip(const QString& type)
{
    const QString slot = QCoreApplication::translate(
                             "AccessoryTypeTips",
                             "キャビンの取り付け位置「%1」: トラックの def/vehicle/truck/<トラック>/accessory/%1 "
                             "フォルダです。このフォルダのないトラックには、アクセサリは表示されません。")
                             .arg(type);
    const char* place = placeOf(type);
    return place ? QCoreApplication::translate("AccessoryTypeTips", place) + u'\n' + slot : slot;
}
