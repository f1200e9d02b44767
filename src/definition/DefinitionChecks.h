// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before a run: what the game will not take from these values and
// this truck list, and what the mod's folder lacks. Each finding is a warning
// for the mod maker; none of them stops a run by itself.

#include "definition/AccessoryDefinition.h"
#include "definition/Finding.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where one truck of the list comes from, for the findings to name it: the
// list file as the user knows it (its name, or its path where two lists
// share a name) and the line in that file, from 1. A truck of the installed
// game has no file.
struct TruckLine {
    QString file;
    qsizetype line = 0;

    bool operator==(const TruckLine&) const = default;
};

// The findings in the window's order of the fields, the truck list last.
// What the writer refuses on its own (no base folder, no internal name) is no
// finding; the files below the base folder are looked up only when it is set.
// A truck entry the path rules refuse is a finding, because the run would
// stop there with the earlier trucks' files already written. A truck, type
// or name that Windows cannot make a file or folder of is a finding on every
// system.
// With a picture for the icon, the picture is read (a finding for the field
// IconPictureField when it cannot be) instead of the icon's .mat looked up;
// every translation of the name passes the name's rules, naming its
// language. A finding about a truck names its file and line from lines
// (one per truck); without them, its line in the one list of trucks.
QList<Finding> checkDefinition(const AccessoryDefinition& def, const QStringList& trucks,
                               const QList<TruckLine>& lines = {});
// The same without the truck list: the values alone.
QList<Finding> checkDefinitionValues(const AccessoryDefinition& def);

// The label the window shows beside a value of the project (AccType,
// AccName, MenuName, MenuIcon, MenuModel, MenuUKModel, IncludeFile), in the
// interface's language; the field's own name for any other.
QString fieldLabel(const QString& field);

// The field of the finding about the icon's picture: a run that was told to
// write all the same leaves the icon's files out.
inline constexpr QStringView IconPictureField = u"IconPicture";

// The accessory types that the installed game offers for each truck it
// knows: truck id -> the sub-folders of its accessory/ folder.
using GameAccessoryTypes = QHash<QString, QStringList>;

// With the installed game as the source of the trucks: one finding naming
// the trucks of the list that the game knows and that have no folder for the
// accessory type, where the accessory will probably not show. Nothing when
// there is no such truck, or no type to look for.
std::optional<Finding> checkTypeInGame(const AccessoryDefinition& def, const QStringList& trucks,
                                       const GameAccessoryTypes& gameTypes);
// Those trucks, each once in the list's order: the ones a run may leave out.
QStringList trucksWithoutType(const AccessoryDefinition& def, const QStringList& trucks,
                              const GameAccessoryTypes& gameTypes);
