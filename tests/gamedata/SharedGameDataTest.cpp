// SPDX-License-Identifier: GPL-3.0-or-later
// The readers on the stand-in game folders of ../shared/gamedata, which a
// packer that is not ours wrote: HashFS v2 game archives, one HashFS v1 DLC
// with a split listing, archives without the upper listings, and two mods
// (zip and HashFS v2). expected.json says what a correct reader finds.

#include "ArchiveTestSupport.h"
#include "GameFolderFixtures.h"

#include "base/TrinketeerError.h"
#include "support/CaseNames.h"
#include "support/Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// No slash at either end: the tests join ids and file names to it with their own slashes.
const QString truckFolder = u"def/vehicle/truck"_s;

// Keeps the order of the JSON array, which the list comparisons below depend on. A missing key or
// a value that is not an array gives an empty list, and an element that is not a string becomes an
// empty string.
QStringList strings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

// The parameter is a folder name under the shared data, so each test runs once for each game.
// googletest builds a new fixture for every run, so expected.json is read afresh each time.
class SharedGame : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        root = sharedGameData() + u'/' + QString::fromLatin1(GetParam());
        // A skip in SetUp returns from it and keeps the test body from running, so a checkout
        // without the data reports skipped tests and not failures. Nothing below this line may be
        // needed by a skipped test.
        if (!QFileInfo::exists(root + u"/expected.json"_s))
            GTEST_SKIP() << "no stand-in game data at " << root.toStdString();
        expected = QJsonDocument::fromJson(readBytes(root + u"/expected.json"_s)).object();
        // Both folder names in expected.json are relative to the game's own root.
        gameFolder = root + u'/' + expected[u"game_dir"].toString();
        modFolder = root + u'/' + expected[u"mod_dir"].toString();
    }

    // A game archive or a mod by its file name.
    std::unique_ptr<Archive> open(const QString& name)
    {
        // The game folder is looked in first, so a game archive wins over a mod of the same name.
        // A name found in neither is passed on as a path in the mod folder.
        const QString inGame = gameFolder + u'/' + name;
        return openArchive(QFileInfo::exists(inGame) ? inGame : modFolder + u'/' + name);
    }

    // The folders of def/vehicle/truck holding data.sii, over the archives.
    QStringList trucksOf(const QStringList& archives)
    {
        // Several archives can hold the same truck folder; the set counts its id once.
        QSet<QString> trucks;
        for (const QString& name : archives) {
            const auto archive = open(name);
            const std::optional<FolderListing> listing = archive->list(truckFolder);
            // An archive with no listing for the folder adds nothing. A listed folder alone is not
            // enough either: only one with a data.sii in the same archive counts as a truck.
            for (const QString& id : listing ? listing->folders : QStringList()) {
                if (archive->isFile(truckFolder + u'/' + id + u"/data.sii"_s))
                    trucks.insert(id);
            }
        }
        QStringList sorted(trucks.begin(), trucks.end());
        // A QSet has no fixed order, so the ids are sorted before they are compared. The id lists
        // in expected.json have to be in this order too.
        sorted.sort();
        return sorted;
    }

    QString root, gameFolder, modFolder;
    QJsonObject expected;
};

TEST_P(SharedGame, OpensEveryArchiveAsItsKind)
{
    const QJsonObject cases = expected[u"cases"].toObject();
    // One archive is named as HashFS v1 and one file as the zip mod; whatever else is in the two
    // lists must open as HashFS v2.
    const QString v1 = cases[u"v1_split_listing"].toObject()[u"archive"].toString();
    const QString zip = cases[u"zip_mod"].toObject()[u"file"].toString();
    for (const QString& name : strings(expected[u"load_order"]) + strings(expected[u"mods"])) {
        const ArchiveKind kind = name == v1 ? ArchiveKind::HashFsV1
            : name == zip                   ? ArchiveKind::Zip
                                            : ArchiveKind::HashFsV2;
        EXPECT_EQ(open(name)->kind(), kind) << name.toStdString();
    }
}

TEST_P(SharedGame, FindsTheTrucksOfTheGameAndOfTheMods)
{
    const QStringList game = strings(expected[u"load_order"]);
    EXPECT_EQ(trucksOf(game), strings(expected[u"game_truck_ids"]));
    // The game's archives are passed again together with the mods, so the two expected lists
    // differ by just the ids that the mods bring in. A mod that repeats a truck of the game adds
    // none.
    EXPECT_EQ(trucksOf(game + strings(expected[u"mods"])), strings(expected[u"all_truck_ids"]));
}

TEST_P(SharedGame, ReadsEveryTrucksDataAndFindsItsAccessoryFolders)
{
    for (const QJsonValue& value : expected[u"trucks"].toArray()) {
        const QJsonObject truck = value.toObject();
        const QString folder = truckFolder + u'/' + truck[u"id"].toString();
        // Read from the one archive that is said to define the truck, so a copy in another archive
        // cannot hide a failed read. Finding the unit's class name shows that the bytes came out
        // as plain text.
        const QByteArray data = open(truck[u"defined_in"].toString())->read(folder + u"/data.sii"_s);
        EXPECT_TRUE(data.contains("accessory_truck_data")) << folder.toStdString();

        const QJsonObject sources = truck[u"accessory_sources"].toObject();
        // The keys are accessory types and each value lists the archives holding that type's
        // folder for this truck.
        for (const QString& type : sources.keys()) {
            for (const QString& name : strings(sources[type])) {
                const auto archive = open(name);
                const QString accessory = folder + u"/accessory"_s;
                // The folder is asked for in two ways, directly by its path and through the
                // listing of its parent, since a reader could get one right and the other wrong.
                EXPECT_TRUE(archive->isFolder(accessory + u'/' + type))
                    << name.toStdString() << ": " << type.toStdString();
                const std::optional<FolderListing> listing = archive->list(accessory);
                // The listing is dereferenced next, so a missing one must end the test here.
                ASSERT_TRUE(listing) << name.toStdString() << ": " << accessory.toStdString();
                EXPECT_TRUE(listing->folders.contains(type)) << name.toStdString() << ": " << type.toStdString();
            }
        }
    }
}

TEST_P(SharedGame, ReadsTheAwkwardCases)
{
    const QJsonObject cases = expected[u"cases"].toObject();

    const QJsonObject unlisted = cases[u"no_root_listing"].toObject();
    const auto withoutRoot = open(unlisted[u"archive"].toString());
    // A folder without a listing has to give nullopt and not an empty listing, so that callers can
    // tell "not listed" from "nothing in it". The truck folder further down must still be found by
    // its full path.
    for (const QString& omitted : strings(unlisted[u"omitted"]))
        EXPECT_EQ(withoutRoot->list(omitted), std::nullopt) << omitted.toStdString();
    const std::optional<FolderListing> trucks = withoutRoot->list(truckFolder);
    ASSERT_TRUE(trucks);
    EXPECT_TRUE(trucks->folders.contains(unlisted[u"truck"].toString()));

    // The folder's listing is in pieces in this archive. All of the trucks must turn up in one
    // result, so a reader that stops at the first piece fails.
    const QJsonObject split = cases[u"v1_split_listing"].toObject();
    const std::optional<FolderListing> merged
        = open(split[u"archive"].toString())->list(split[u"split_dir"].toString());
    ASSERT_TRUE(merged);
    for (const QString& truck : strings(split[u"trucks"]))
        EXPECT_TRUE(merged->folders.contains(truck)) << truck.toStdString();

    const auto locale = open(cases[u"locale_without_root_listing"].toString());
    // The empty path is the root folder.
    EXPECT_EQ(locale->list(QString()), std::nullopt);
    const std::optional<FolderListing> languages = locale->list(u"locale"_s);
    ASSERT_TRUE(languages);
    EXPECT_TRUE(languages->folders.contains(u"en_us"_s));
    EXPECT_TRUE(languages->folders.contains(u"ja_jp"_s));

    for (const QJsonValue& value : expected[u"not_trucks"].toArray()) {
        const QJsonObject notTruck = value.toObject();
        const auto archive = open(notTruck[u"archive"].toString());
        QString path = notTruck[u"path"].toString();
        // A trailing slash in expected.json marks a folder that has no data.sii; a path without
        // one is a plain file lying among the trucks. The slash is cut off first, so that
        // appending "/data.sii" does not double it.
        if (path.endsWith(u'/')) {
            path.chop(1);
            EXPECT_TRUE(archive->isFolder(path)) << path.toStdString();
            EXPECT_FALSE(archive->isFile(path + u"/data.sii"_s)) << path.toStdString();
        } else {
            EXPECT_TRUE(archive->isFile(path)) << path.toStdString();
            EXPECT_FALSE(archive->isFolder(path)) << path.toStdString();
        }
    }
}

TEST_P(SharedGame, ReadsTheVersionAndTheModManifests)
{
    const QByteArray version = open(u"version.scs"_s)->read(u"version.sii"_s);
    // A substring check: the version only has to appear somewhere in the file's text.
    EXPECT_TRUE(version.contains(expected[u"game_version"].toString().toUtf8()));
    for (const QString& mod : strings(expected[u"mods"]))
        EXPECT_TRUE(open(mod)->read(u"manifest.sii"_s).contains("mod_package")) << mod.toStdString();
}

// The two values are the folder names that SetUp appends to the shared data path.
INSTANTIATE_TEST_SUITE_P(Games, SharedGame, ::testing::Values("ets2", "ats"), ByLabel());

} // namespace
