// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/OtherGameCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The trucks a finding names before it only counts the rest.
constexpr int NamedTrucks = 5;

} // namespace

QStringList otherGameTrucksInBase(const QString& baseFolder, const QStringList& thisGameTrucks,
                                  const QStringList& otherGameTrucks)
{
    QStringList found;
    // An empty path must stop here: QDir would take it as the current directory, and the search
    // would run over whatever folder the program was started in.
    if (baseFolder.isEmpty())
        return found;
    // A set, because the list of this game's trucks is asked once for each truck of the other
    // game.
    const QSet<QString> ours(thisGameTrucks.cbegin(), thisGameTrucks.cend());
    const QDir trucks(QDir(baseFolder).filePath(QStringLiteral("def/vehicle/truck")));
    // Without the truck folder no entry can match, so the disk is not asked once per truck.
    if (!trucks.exists())
        return found;
    for (const QString& truck : otherGameTrucks) {
        const QString id = truck.trimmed();
        // A list line is a truck's folder name, nothing more: a path in it names no truck.
        if (id.isEmpty() || ours.contains(id) || found.contains(id) || id.contains(u'/') || id.contains(u'\\')
            || id == QLatin1String("..") || id == QLatin1String("."))
            continue;
        // The truck's folder alone does not count, nor does a plain file called accessory: it
        // takes a folder of that name. The order of otherGameTrucks is kept in the result.
        if (QFileInfo(trucks.filePath(id + QStringLiteral("/accessory"))).isDir())
            found.append(id);
    }
    return found;
}

std::optional<Finding> checkOtherGameInBase(const QString& baseFolder, Game game, const QStringList& thisGameTrucks,
                                            const QStringList& otherGameTrucks)
{
    const QStringList found = otherGameTrucksInBase(baseFolder, thisGameTrucks, otherGameTrucks);
    if (found.isEmpty())
        return std::nullopt;
    const Game other = game == Game::Ets2 ? Game::Ats : Game::Ets2;
    // mid stops at the end of a shorter list. With seven trucks found, five are named and the text
    // adds the remaining 2; with exactly five, the names stand alone.
    QString named = found.mid(0, NamedTrucks).join(QStringLiteral(", "));
    if (found.size() > NamedTrucks)
        named
            = QCoreApplication::translate("OtherGameCheck", "%1 ほか %2 台").arg(named).arg(found.size() - NamedTrucks);
    return Finding{
        QStringLiteral("RootFolder"),
        QCoreApplication::translate("OtherGameCheck",
                                    "ベースパスには %1 のトラックのアクセサリ定義があります (%2)。"
                                    "このプロジェクトのゲームは %3 です。%3 の定義をこの MOD に"
                                    "書き出してよいか確かめてください (ゲームはツールメニューで切り替えます)。")
            .arg(gameShortName(other), named, gameShortName(game))};
}
