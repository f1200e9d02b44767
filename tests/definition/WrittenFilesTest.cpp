// SPDX-License-Identifier: GPL-3.0-or-later
// The record of what runs wrote: which files of an earlier name or type are
// still that run's, what the record keeps after a run, and the removal.
#include "definition/WrittenFiles.h"

#include "definition/SiiText.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Path of duck's definition relative to the base folder, with forward slashes as the record stores
// it. For "scania.r" it gives def/vehicle/truck/scania.r/accessory/toyhang/duck.sii. The
// two-argument arg() fills both places in one pass, so a percent sign in a truck name would not be
// taken for a place.
QString duckFile(const QString& truck, const QString& type = QStringLiteral("toyhang"))
{
    return QStringLiteral("def/vehicle/truck/%1/accessory/%2/duck.sii").arg(truck, type);
}

// A base folder where a run of "duck" on toyhang wrote two definition files
// and an icon, and the record says so; the project is now "goose".
struct Renamed {
    // The order of these members matters: each default initializer uses the one above it, and C++
    // initializes them in the order they are declared.
    TempFolder temp;
    // One level below the temporary folder, which leaves room for files that lie outside the base
    // folder but are still part of the test.
    QString base = temp.file(QStringLiteral("mod"));
    AccessoryDefinition before = duckDefinition(base);
    AccessoryDefinition now = before;
    WrittenRecord record;

    Renamed()
    {
        now.accName = QStringLiteral("goose");
        // Filled in the order daf.xf, scania.r, icon. Tests count on it: files.last() is the icon,
        // index 0 is the daf.xf definition, and stale files are expected in the same order.
        AccessoryFiles run{before.accType, before.accName, {}};
        for (const QString& truck : {QStringLiteral("daf.xf"), QStringLiteral("scania.r")})
            run.files.append(write(duckFile(truck), siiText(before, truck)));
        // Short text stands in for a material. Such a file is recognized by its hash alone, so its
        // contents need no particular form.
        run.files.append(write(QStringLiteral("material/ui/accessory/duck.mat"), "material"));
        record.accessories.append(run);
    }
    // Writes a file below the base folder and returns the record entry that matches it. The record
    // itself is left alone; a caller that wants the file recorded has to append the result.
    WrittenFile write(const QString& name, const QByteArray& bytes) const
    {
        writeBytes(path(name), bytes);
        return WrittenFile{name, contentHash(bytes)};
    }
    QString path(const QString& name) const { return base + u'/' + name; }
};

// Reduces the stale files to their paths and keeps their order, which lets the tests compare them
// with plain string lists.
QStringList stalePaths(const WrittenRecord& record, const AccessoryDefinition& def, const QStringList& leftOut = {})
{
    QStringList paths;
    for (const StaleFile& file : staleRunFiles(record, def, leftOut))
        paths.append(file.path);
    return paths;
}

} // namespace

// Each case starts from a fresh Renamed, changes the disk, the record or the definition, and then
// names what staleRunFiles must still offer. The lists are compared with their order, which is
// that of the record.
TEST(WrittenFiles, OnlyFilesStillTheEarlierRunsAreStale)
{
    struct Case {
        const char* label;
        std::function<void(Renamed&)> arrange;
        QStringList stale; // names below the base folder
    };
    const QString daf = duckFile(QStringLiteral("daf.xf"));
    const QString scania = duckFile(QStringLiteral("scania.r"));
    const QString icon = QStringLiteral("material/ui/accessory/duck.mat");
    const Case cases[] = {
        {"as written", [](Renamed&) {}, {daf, scania, icon}},
        {"the same name and type is no earlier run", [](Renamed& r) { r.now = r.before; }, {}},
        {"another type is one",
         [](Renamed& r) {
             r.now = r.before;
             r.now.accType = QStringLiteral("toyseat");
         },
         {daf, scania, icon}},
        {"a definition edited by hand keeps the first line and unit name",
         [&](Renamed& r) {
             // The hash no longer matches the record, yet the file stays stale: a definition is
             // recognized by its first line and unit name, not by its contents. The case needs
             // duckDefinition to set the price to 1200, as replace() changes nothing when the text
             // is not found.
             QByteArray bytes = siiText(r.before, QStringLiteral("daf.xf"));
             bytes.replace("price: 1200", "price: 500");
             writeBytes(r.path(daf), bytes);
         },
         {daf, scania, icon}},
        {"a definition whose first line is not ours",
         [&](Renamed& r) {
             QByteArray bytes = siiText(r.before, QStringLiteral("daf.xf"));
             bytes.replace("# Made by Trinketeer", "# Made by hand");
             writeBytes(r.path(daf), bytes);
         },
         {scania, icon}},
        {"a definition for another name in that place",
         [&](Renamed& r) {
             // The header line is ours and the path is the recorded one, but the unit belongs to
             // "swan". The first line alone therefore does not make a file duck's.
             AccessoryDefinition other = r.before;
             other.accName = QStringLiteral("swan");
             writeBytes(r.path(daf), siiText(other, QStringLiteral("daf.xf")));
         },
         {scania, icon}},
        {"any other file changed", [&](Renamed& r) { writeBytes(r.path(icon), "my own material"); }, {daf, scania}},
        {"a file gone", [&](Renamed& r) { QFile::remove(r.path(scania)); }, {daf, icon}},
        {"names that lead out of the base folder",
         [](Renamed& r) {
             // outside.txt exists and its recorded hash is right, so for the three names that
             // reach it nothing but the path can be the reason to leave it out.
             // def/../../outside.txt goes up twice from def and ends beside the base folder.
             const QByteArray bytes = "outside";
             writeBytes(r.temp.file(QStringLiteral("outside.txt")), bytes);
             for (const QString& name : {QStringLiteral("../outside.txt"), r.temp.file(QStringLiteral("outside.txt")),
                                         QStringLiteral("def/../../outside.txt"), QStringLiteral("def\\..\\..\\x")})
                 r.record.accessories.first().files.append(WrittenFile{name, contentHash(bytes)});
         },
         {daf, scania, icon}},
        {"names of kinds no run writes, whatever the record says",
         [](Renamed& r) {
             // r.write puts these files on disk with matching hashes, so they fail on their place
             // or extension alone. data.sii lies outside an accessory folder, and duck.pmd is in
             // the right folder but is no definition.
             for (const QString& name :
                  {QStringLiteral("notes.txt"), QStringLiteral("def/vehicle/truck/daf.xf/data.sii"),
                   QStringLiteral("material/ui/accessory.mat"), QStringLiteral("locale/de_de/local.sii"),
                   QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.pmd")})
                 r.record.accessories.first().files.append(r.write(name, "the mod maker's"));
         },
         {daf, scania, icon}},
        {"a file the current name also wrote is its own now",
         [&](Renamed& r) {
             // The icon's entry is copied to goose, so duck and goose both list the same file with
             // the same hash. The current name's claim wins, and the icon drops out of the result.
             r.record.accessories.append(
                 AccessoryFiles{r.now.accType, r.now.accName, {r.record.accessories.first().files.last()}});
         },
         {daf, scania}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Renamed r;
        c.arrange(r);
        QStringList expected;
        for (const QString& name : c.stale)
            expected.append(r.path(name));
        EXPECT_EQ(stalePaths(r.record, r.now), expected);
    }
}

// The accessory's own definitions for trucks a run leaves out are offered
// too, with the truck; those it still writes never are.
TEST(WrittenFiles, TheDefinitionsOfTrucksLeftOutAreStale)
{
    // The project keeps its name here: r.before is the definition that wrote the files. Without a
    // truck left out nothing is stale, and with scania.r left out just that truck's definition is,
    // not the icon.
    Renamed r;
    const QList<StaleFile> stale = staleRunFiles(r.record, r.before, {QStringLiteral("scania.r")});
    EXPECT_EQ(stale,
              (QList<StaleFile>{{r.path(duckFile(QStringLiteral("scania.r"))), r.before.accType, r.before.accName,
                                 QStringLiteral("scania.r")}}));
    EXPECT_EQ(stalePaths(r.record, r.before), QStringList());
    // Under another name, the reason is the name, not the truck.
    EXPECT_EQ(staleRunFiles(r.record, r.now, {QStringLiteral("scania.r")}).value(1).leftOutTruck, QString());
}

#ifndef Q_OS_WIN
// Not built on Windows, where QFile::link makes a shortcut file rather than a link that paths can
// pass through.
TEST(WrittenFiles, ALinkOutOfTheBaseFolderNamesNothing)
{
    Renamed r;
    const QString outside = r.temp.file(QStringLiteral("elsewhere"));
    QDir().mkpath(outside);
    writeBytes(outside + QStringLiteral("/x.sii"), "x");
    // Without the link the checks below would pass for a file that cannot be reached, so the test
    // stops here if it cannot be made.
    ASSERT_TRUE(QFile::link(outside, r.path(QStringLiteral("linked"))));
    // The name has no ".." in it and the hash is right. That it leads out of the base folder shows
    // only once the link is followed.
    r.record.accessories.first().files = {WrittenFile{QStringLiteral("linked/x.sii"), contentHash("x")}};
    EXPECT_EQ(stalePaths(r.record, r.now), QStringList());
    EXPECT_EQ(recordedFilePath(r.base, QStringLiteral("linked/x.sii")), QString());
}
#endif

TEST(WrittenFiles, TheRecordFollowsWhatARunWroteAndRemoved)
{
    Renamed r;
    const QString goose
        = duckFile(QStringLiteral("daf.xf")).replace(QStringLiteral("duck.sii"), QStringLiteral("goose.sii"));
    // Writes the new name's definition and keeps the entry that recordRun is expected to build for
    // it from the path and the bytes on disk.
    const WrittenFile written = r.write(goose, siiText(r.now, QStringLiteral("daf.xf")));
    // The icon is the new name's too now; one old file was removed.
    const WrittenFile icon = r.write(QStringLiteral("material/ui/accessory/duck.mat"), "material, again");
    // Paths go in absolute, while the record holds names relative to the base folder. Of duck's
    // three files, the icon moves to goose with its new hash, scania.r goes because it was
    // removed, and daf.xf remains.
    recordRun(r.record, r.now, {r.path(goose), r.path(icon.name)}, {r.path(duckFile(QStringLiteral("scania.r")))});

    const WrittenFile daf = r.record.accessories.value(0).files.value(0);
    EXPECT_EQ(r.record.accessories,
              (QList<AccessoryFiles>{{r.before.accType, r.before.accName, {daf}},
                                     {r.now.accType, r.now.accName, {written, icon}}}));
    EXPECT_EQ(daf.name, duckFile(QStringLiteral("daf.xf")));

    // An old file changed by hand is no longer the old run's to remove.
    writeBytes(r.path(daf.name), "mine now");
    // A run that wrote and removed nothing still checks the old entries. duck loses its last file
    // and its whole entry goes with it, while goose keeps both of its files.
    recordRun(r.record, r.now, {}, {});
    EXPECT_EQ(r.record.accessories, (QList<AccessoryFiles>{{r.now.accType, r.now.accName, {written, icon}}}));
}

TEST(WrittenFiles, RemovalTakesTheFoldersItEmptiesButNeverTheBaseFolder)
{
    Renamed r;
    const QStringList stale = stalePaths(r.record, r.now);
    // Written after the stale list was taken and under scania.r's accessory folder, so that folder
    // has to survive while toyhang beside it goes. The folders of daf.xf and material are left
    // empty and go completely.
    r.write(QStringLiteral("def/vehicle/truck/scania.r/accessory/toyseat/cat.sii"), "another accessory");
    const Removal removal = removeWrittenFiles(r.base, stale);
    EXPECT_EQ(removal.removed, stale);
    EXPECT_TRUE(removal.errors.isEmpty());
    EXPECT_EQ(treeBelow(r.base), treeOf({QStringLiteral("def/vehicle/truck/scania.r/accessory/toyseat/cat.sii")}));

    // The last file gone, the base folder stays, empty.
    const Removal last
        = removeWrittenFiles(r.base, {r.path(QStringLiteral("def/vehicle/truck/scania.r/accessory/toyseat/cat.sii"))});
    EXPECT_EQ(last.removed.size(), 1);
    EXPECT_TRUE(QDir(r.base).exists());
    EXPECT_EQ(treeBelow(r.base), QStringList());

    // A file that is not there counts as an error, not as removed. The message names it with the
    // platform's own separators, so the expected path has to be converted too.
    const Removal failed = removeWrittenFiles(r.base, {r.path(QStringLiteral("gone.sii"))});
    EXPECT_TRUE(failed.removed.isEmpty());
    ASSERT_EQ(failed.errors.size(), 1);
    EXPECT_TRUE(failed.errors.first().contains(QDir::toNativeSeparators(r.path(QStringLiteral("gone.sii")))));
}
