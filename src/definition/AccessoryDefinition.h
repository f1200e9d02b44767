// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values that describe the accessory being edited. The window holds
// them in its controls; this is the form in which a command takes them.

#include <QMap>
#include <QString>
#include <QStringList>

// The unit kinds of the game's accessories: the interior accessory (the
// default, the only kind of earlier versions), the accessory of the outside
// and the inside alike, the screen, and the flag whose cloth the game moves.
enum class UnitKind { InteriorAddon, Addon, InteriorUi, Patch };

// The most characters an internal name (the file name) takes where it is typed.
inline constexpr int AccNameMaxLength = 11;

struct AccessoryDefinition {
    QString rootFolder;
    QString accType = QStringLiteral("toyhang");
    QString accName;
    QString menuName;
    qint32 menuPrice = 0;
    qint32 menuUnlock = 0;
    QString menuIcon;
    bool menuAftermarket = true;
    QString menuModel;
    bool ukEnabled = false;
    QString menuUkModel;
    QStringList extendSetting;
    QString includeFile;
    // The picture the run makes the icon's files from; empty: none, the
    // icon is a material of the mod's own. A full path.
    QString iconPicture;
    // The menu name per language folder of the game (de_de -> Gummiente);
    // only folders with a name. With any, the definition names the
    // localisation key and the run writes every language's file.
    QMap<QString, QString> localizedNames;

    // The first part of the unit name; empty: the internal name (the file
    // name), as earlier versions had it.
    QString token;
    UnitKind kind = UnitKind::InteriorAddon;
    QString exteriorModel;
    QString exteriorUkModel; // written with UKEnabled, as the interior's twin is
    QString coll;
    QString look;    // a token of the model
    QString variant; // a token of the model
    QStringList suitableFor;
    // The screen's keys (UnitKind::InteriorUi).
    QString uiPath;
    QString uiDrawableTexturePath;
    QString uiDrawableSize; // "(512, 256)"
    // A hanging toy: the unit names its physics sub-unit (data[]).
    bool hangingToy = false;
    // The keys of the nameless physics sub-unit, a hanging toy's or a
    // patch's, as typed: strings without their quotes (UnitKinds.h).
    QMap<QString, QString> physics;

    // A definition read from a mod keeps the mod's own ways (ModImport.h):
    // the order its keys stood in, the localisation key its name used and a
    // unit name that is not <token>.<truck>.<type>. Empty: ours.
    // The keys in the file's order, each by its key ("name", "suitable_for[]"
    // once per item, "data[]"), "*" for the next extra line, "Physics.<key>"
    // for the sub-unit's; an import starts it with "{" (the unit itself), so
    // that a unit without any key we know keeps its order too. A key of ours that is not in it is not written
    // when it is one we always write (name, price, unlock, icon,
    // interior_model, interior_model_uk), else written after the others.
    QStringList keyOrder;
    QString localeKey; // the name's key; empty: nameKey's own
    QString ownUnitName;

    bool operator==(const AccessoryDefinition&) const = default;
};

// The ranges of the price and unlock spinners; a value set from a file is
// brought to the nearest end.
inline constexpr qint32 MenuPriceMax = 100000;
inline constexpr qint32 MenuPriceStep = 10;
inline constexpr qint32 MenuUnlockMax = 50;

// The accessory types the selector offers, in its order.
const QStringList& accessoryTypes();
