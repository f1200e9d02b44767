// SPDX-License-Identifier: GPL-3.0-or-later
// import through the real trinketeer-cli, then generate: every definition
// the import read is written again with the same units, keys, values and
// order, and nothing else of the mod changes; from a folder, a zip and a
// HashFS v2 archive.
#include "CliFixtures.h"

#include "definition/Accessory.h"
#include "storage/ProjectFile.h"
#include "support/SampleMod.h"
#include "support/TestArchives.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One way of handing the sample mod to import. The files are the same in each, so the test can
// expect the same result whatever they are packed in.
struct SourceCase {
    const char* label;
    // Writes the mod below temp and returns what to import.
    QString (*write)(const TempFolder& temp, const TestArchiveFiles& files);
    // True for an archive, which import must unpack into a folder named with --into; a folder is
    // imported where it is.
    bool packed;
};

// Returns the folder itself, which is then both the source of the import and the base that
// generate writes to.
QString asFolder(const TempFolder& temp, const TestArchiveFiles& files)
{
    const QString folder = temp.file(QStringLiteral("ducks"));
    writeModFolder(folder, files);
    return folder;
}
QString asZip(const TempFolder& temp, const TestArchiveFiles& files)
{
    writeBytes(temp.file(QStringLiteral("ducks.scs")), zipBytes(files));
    return temp.file(QStringLiteral("ducks.scs"));
}
// Uses the same file name as the zip, and no option names the format, so import has to tell the
// two apart by their content.
QString asHashFs(const TempFolder& temp, const TestArchiveFiles& files)
{
    writeBytes(temp.file(QStringLiteral("ducks.scs")), hashFsV2Bytes(files));
    return temp.file(QStringLiteral("ducks.scs"));
}

class CliImport : public testing::TestWithParam<SourceCase> {};

// Imports the mod, snapshots its files, generates from the new project and snapshots again.
// Definitions are compared by their units, all other files byte by byte.
TEST_P(CliImport, ThenGenerateWritesEveryDefinitionAgainAndChangesNothingElse)
{
    TempFolder temp;
    const TestArchiveFiles files = sampleModFiles();
    const QString mod = GetParam().write(temp, files);
    // The folder generate will write to: the unpacked copy for an archive, the mod itself for a
    // folder.
    const QString base = GetParam().packed ? temp.file(QStringLiteral("unpacked")) : mod;
    // The space in the name checks that the path gets through the command line in one piece.
    const QString project = temp.file(QStringLiteral("ducks project.trnprj"));
    QStringList arguments{QStringLiteral("import"), QStringLiteral("--output"), project, QStringLiteral("--game"),
                          QStringLiteral("ets2")};
    if (GetParam().packed)
        arguments << QStringLiteral("--into") << base;
    const CliResult imported = runCli(arguments << mod);
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The report is in the console's encoding, its paths the system's own.
    EXPECT_TRUE(imported.out.contains(QFile::encodeName(QStringLiteral("アクセサリ: 4 (定義ファイル 8)\n"))))
        << imported.out.toStdString();
    // The project is the last thing reported, so its line must end the output.
    EXPECT_TRUE(imported.out.endsWith(QFile::encodeName(wrote(QDir::toNativeSeparators(project)) + u'\n')));
    // Taken after the import, because for an archive the folder is filled only then. The project
    // lies outside it and does not appear in the snapshot.
    const QMap<QString, QByteArray> before = snapshot(base);

    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    // Lists the sample's own trucks, so generate writes for the same ones the definitions were
    // read from.
    writeBytes(trucks, sampleModTrucks().join(u'\n').toUtf8());
    const CliResult generated = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), trucks, project});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    // Eight is also the number of definition files in the import's report: each one read is
    // written once.
    EXPECT_TRUE(generated.out.endsWith("8 written, 0 kept\n")) << generated.out.toStdString();

    const QMap<QString, QByteArray> after = snapshot(base);
    // The same paths before and after: no definition has moved to another name and no file was
    // added or lost.
    EXPECT_EQ(after.keys(), before.keys());
    const QStringList definitions = sampleModDefinitions();
    for (auto file = before.cbegin(); file != before.cend(); ++file) {
        if (definitions.contains(file.key())) {
            // The bytes have to differ, which also proves that the file was really written again;
            // otherwise the unit comparison below would pass on an untouched file.
            EXPECT_NE(after.value(file.key()), file.value()) << "our first line";
            // An empty text means no difference; otherwise the text says what differs.
            EXPECT_EQ(unitDifference(file.value(), after.value(file.key())), QString()) << file.key().toStdString();
        } else {
            EXPECT_EQ(after.value(file.key()), file.value()) << file.key().toStdString();
        }
    }
}

// The labels become part of the test names, where GoogleTest allows only letters, digits and
// underscores, hence "hashfs_v2".
INSTANTIATE_TEST_SUITE_P(Sources, CliImport,
                         testing::Values(SourceCase{"folder", asFolder, false}, SourceCase{"zip", asZip, true},
                                         SourceCase{"hashfs_v2", asHashFs, true}),
                         [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.label); });

// The files read are the project's own: after a rename, the run offers
// those of the old name for removal as it does for files it wrote.
TEST(CliImportRecord, ARenameRemovesTheImportedFilesOfTheOldName)
{
    // Imports a folder, renames one accessory through the project's own load and save, and lets
    // generate remove what the old name left behind.
    TempFolder temp;
    const QString mod = asFolder(temp, sampleModFiles());
    // No --output is given below: import puts the project beside the folder and names it after it,
    // so "ducks" gives ducks.trnprj.
    const QString project = temp.file(QStringLiteral("ducks.trnprj"));
    ASSERT_EQ(runCli({QStringLiteral("import"), mod}).exitCode, 0);
    Project loaded;
    loadProject(project, loaded, [] {});
    // A separate list: the rename takes effect only when it is set back into the project and
    // saved, which must happen before generate reads the file.
    QList<Accessory> accessories = projectAccessories(loaded);
    for (Accessory& accessory : accessories) {
        // Only this accessory gets a new name; the others still claim their files, which must not
        // be offered for removal.
        if (accessory.values.accName == u"duck")
            accessory.values.accName = QStringLiteral("rubber_duck");
    }
    setProjectAccessories(loaded, accessories);
    saveProject(project, loaded);
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    writeBytes(trucks, sampleModTrucks().join(u'\n').toUtf8());

    const CliResult run = runCli(
        {QStringLiteral("generate"), QStringLiteral("--remove-stale"), QStringLiteral("--trucks"), trucks, project});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& truck :
         {QStringLiteral("daf.xf"), QStringLiteral("scania.r"), QStringLiteral("volvo.fh.2024")}) {
        const QString folder = QStringLiteral("%1/def/vehicle/truck/%2/accessory/toyhang/").arg(mod, truck);
        // Both halves are needed: the old file gone shows the removal, the new one present shows
        // that the run wrote the replacement.
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("duck.sii"))) << truck.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("rubber_duck.sii"))) << truck.toStdString();
    }
    // What the import did not read is no file of the project's.
    EXPECT_TRUE(QFileInfo::exists(mod + QStringLiteral("/def/vehicle/truck/daf.xf/accessory/toyhang/pair.sii")));
}

TEST(CliImportOptions, AProjectFileIsNeverReplacedAndAPackedModNeedsItsFolder)
{
    TempFolder temp;
    const QString mod = asFolder(temp, sampleModFiles());
    const QString project = temp.file(QStringLiteral("ducks.trnprj"));
    // Contents that are no project, so any write to the file would show.
    writeBytes(project, "mine");
    const CliResult kept = runCli({QStringLiteral("import"), mod});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.err,
              messageLine(QStringLiteral("the project file %1 exists already: give another with --output")
                              .arg(QDir::toNativeSeparators(project))));
    // A refused import must leave the file as it was, not truncated.
    EXPECT_EQ(readBytes(project), "mine");

    // The default project beside the folder, also for a folder given with its separator.
    const CliResult beside = runCli({QStringLiteral("import"), mod + u'/'});
    // The refusal shows that the trailing separator does not change the default: the project is
    // still looked for beside the folder and not inside it.
    EXPECT_EQ(beside.exitCode, 1) << "ducks.trnprj is still there";
    // With the file out of the way the same command has to succeed.
    QFile::remove(project);
    const CliResult made = runCli({QStringLiteral("import"), mod + u'/'});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.endsWith(QFile::encodeName(wrote(QDir::toNativeSeparators(project)) + u'\n')))
        << made.out.toStdString();

    const QString archive = asZip(temp, sampleModFiles());
    // Leaves out --into, so there is nowhere to unpack the archive.
    const CliResult packed = runCli(
        {QStringLiteral("import"), QStringLiteral("--output"), temp.file(QStringLiteral("p.trnprj")), archive});
    EXPECT_EQ(packed.exitCode, 1);
    EXPECT_EQ(packed.err,
              messageLine(QStringLiteral("まとめられた MOD \"%1\" を展開するフォルダを指定してください。")
                              .arg(QDir::toNativeSeparators(archive))));
    // The refusal comes before the project file is created.
    EXPECT_FALSE(QFileInfo::exists(temp.file(QStringLiteral("p.trnprj"))));

    // Wrong usage exits with 2, unlike the refusals above, which exit with 1. The first list names
    // no mod; the second gives an option that import does not take.
    for (const QStringList& wrong :
         {QStringList{QStringLiteral("import")},
          QStringList{QStringLiteral("import"), QStringLiteral("--trucks"), QStringLiteral("x"), mod}}) {
        const CliResult usage = runCli(wrong);
        EXPECT_EQ(usage.exitCode, 2) << wrong.join(u' ').toStdString();
    }
}

} // namespace
