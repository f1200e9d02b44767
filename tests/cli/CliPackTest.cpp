// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli pack: the lines it prints, what it writes and installs, and
// when it refuses.
#include "CliRunner.h"
#include "ProgramCopy.h"

#include "definition/SiiText.h"
#include "gamedata/Archive.h"
#include "mod/ModChecks.h"
#include "mod/ModManifest.h"
#include "mod/ModRootFiles.h"
#include "mod/PackageContents.h"
#include "storage/ProjectFile.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Relative to the base folder, and also the file's name inside the package, so the tests use it
// for both.
const QString Definition = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

// A project outside its base folder "duck", which holds the definition file
// of the accessory as a run wrote it and a model.
struct PackWorkspace {
    // Must stay the first member: the paths below are initialised from it, and members are
    // initialised in the order they are declared.
    TempFolder temp;
    QString base = temp.file(QStringLiteral("duck"));
    QString project = temp.file(QStringLiteral("duck.trnprj"));
    // Where the package is expected without --output. It lies beside the base folder and not in
    // it, so a package from an earlier run is not packed into the next.
    QString package = temp.file(QStringLiteral("duck.scs"));

    // modSection is a whole section and data2 holds further lines for [Data2]. Both are pasted in
    // as they are, so each has to end with its own line break.
    explicit PackWorkspace(const QByteArray& modSection = "[Mod]\r\nAuthor=Mia\r\n",
                           const QByteArray& data2 = "MenuModel=/model/duck.pmd\r\n")
    {
        // 5000 bytes that repeat and so compress well.
        add(QStringLiteral("model/duck.pmd"), QByteArray("duck ").repeated(1000));
        writeBytes(project,
                   "\xEF\xBB\xBF[ProjectFormat]\r\nRevision=2\r\n[Data1]\r\nBasePath=" + base.toUtf8()
                       + "\r\nCategory=toyhang\r\nAccName=duck\r\n[Data2]\r\nMenuName=Duck charm\r\n" + data2
                       + modSection);
        // Has to follow the writing of the project, because values() reads the project back from
        // disk. The file then matches what the project's values write, which pack asks for before
        // it packs.
        add(Definition, siiText(values(), QStringLiteral("daf.xf")));
    }
    // Reads the project anew on each call, so after a test edits the file this gives the changed
    // values.
    AccessoryDefinition values() const
    {
        AccessoryDefinition def;
        loadProject(project, def, {});
        return def;
    }
    void add(const QString& relative, const QByteArray& bytes = "x") const { writeBytes(path(relative), bytes); }
    QString path(const QString& relative) const { return base + u'/' + relative; }
};

// The program prints paths with the separators of the system, while the tests build them with
// slashes.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Encodes the lines as file names are encoded on the system, which is how the program is expected
// to print paths.
QByteArray outputLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QFile::encodeName(line) + '\n';
    return bytes;
}

QStringList packArguments(const PackWorkspace& ws, const QStringList& options = {})
{
    return QStringList{QStringLiteral("pack")} + options + QStringList{ws.project};
}

} // namespace

TEST(CliPack, WritesTheManifestAndTheArchiveAndSaysSo)
{
    PackWorkspace ws;
    // A file in the root of the base folder that a package does not take, so that there is a
    // skipped line to see.
    ws.add(QStringLiteral("notes.txt"));
    const CliResult result = runCli(packArguments(ws));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    const QString manifest = ws.path(QStringLiteral("manifest.sii"));
    // The three packed files are the manifest, the definition file and the model; notes.txt is
    // named as skipped and not counted. The manifest is written before the package because it goes
    // into it.
    EXPECT_EQ(result.out,
              outputLines({QStringLiteral("wrote ") + native(manifest),
                           QStringLiteral("skipped notes.txt: ") + skipReasonText(SkipReason::RootFile),
                           QStringLiteral("wrote ") + native(ws.package),
                           QStringLiteral("packed 3 files into ") + native(ws.package)}));
    // Only the author and the menu name are set by hand, the two values the manifest is expected
    // to take from this project; the rest stays at its defaults.
    ModDetails mod;
    mod.author = QStringLiteral("Mia");
    AccessoryDefinition def;
    def.menuName = QStringLiteral("Duck charm");
    EXPECT_EQ(readBytes(manifest), manifestText(modManifest(mod, def)));
    EXPECT_TRUE(QFileInfo(ws.package).isFile());
    // No temporary file may be left beside the finished package or in the base folder.
    EXPECT_EQ(treeBelow(ws.temp.path()).filter(QStringLiteral(".tmp")), QStringList());
}

TEST(CliPack, InstallsIntoTheModFolderItIsGiven)
{
    PackWorkspace ws;
    const QString modFolder = ws.temp.file(QStringLiteral("game mods"));
    QDir().mkpath(modFolder);
    const QString installed = modFolder + QStringLiteral("/my duck.scs");
    // An older package under the same name, which the install has to replace without asking.
    writeBytes(installed, "an older package");
    const QString output = ws.temp.file(QStringLiteral("my duck.scs"));

    const CliResult result = runCli(packArguments(
        ws,
        {QStringLiteral("--output"), output, QStringLiteral("--install"), QStringLiteral("--mod-folder"), modFolder}));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Only the end is compared, since the manifest's line comes before it. The package is reported
    // before its installed copy.
    EXPECT_TRUE(result.out.endsWith(outputLines(
        {QStringLiteral("packed 3 files into ") + native(output), QStringLiteral("wrote ") + native(installed)})))
        << result.out.toStdString();
    EXPECT_EQ(readBytes(installed), readBytes(output));
    // --output replaces the usual place; it does not add a second package there.
    EXPECT_FALSE(QFileInfo::exists(ws.package));
}

// Exit code 1 stands for a project or folder that is not ready, 2 for a command line that makes no
// sense. In both cases standard output is empty and the tree is unchanged, so not even the
// manifest is written.
TEST(CliPack, RefusesAndWritesNothing)
{
    struct Case {
        const char* label;
        QStringList options;
        // Takes away the definition file that the workspace made, for the row about a project that
        // was never generated.
        bool removeDefinition;
        int exitCode;
        const char* message; // part of standard error
    };
    const Case cases[] = {
        {"no definition file yet", {}, true, 1, "toyhang/duck.sii"},
        {"--install without a mod folder", {QStringLiteral("--install")}, false, 1, "--mod-folder DIR"},
        {"an empty --output", {QStringLiteral("--output=")}, false, 2, "needs a path"},
        {"--trucks is for --generate",
         {QStringLiteral("--trucks"), QStringLiteral("t.txt")},
         false,
         2,
         "option '--trucks' of pack is for --generate"},
        {"--remove-stale is for --generate", {QStringLiteral("--remove-stale")}, false, 2, "is for --generate"},
        {"--list writes nothing", {QStringLiteral("--list"), QStringLiteral("--install")}, false, 2, "--install"},
        {"--as-is packs what is there, --generate writes first",
         {QStringLiteral("--as-is"), QStringLiteral("--generate")},
         false,
         2,
         "option '--as-is' packs the definition files as they are; it cannot go with --generate"},
        {"--keep-existing is not for pack",
         {QStringLiteral("--keep-existing")},
         false,
         2,
         "unknown option '--keep-existing' for pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new workspace for each row, so that what one run leaves behind cannot affect the next.
        PackWorkspace ws;
        if (c.removeDefinition)
            QFile::remove(ws.path(Definition));
        // Taken after the definition file may have been removed, or the removal would count as the
        // program's doing.
        const QStringList before = treeBelow(ws.temp.path());
        const CliResult result = runCli(packArguments(ws, c.options));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.out, QByteArray());
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(treeBelow(ws.temp.path()), before);
    }
}

#ifndef Q_OS_WIN
// The game's own mod folder, found below the home the program is started
// with (a Windows program asks the system for its Documents folder, which a
// test cannot give a child process; the lookup itself is tested in-process).
TEST(CliPack, InstallsIntoTheGamesModFolderFoundBelowHome)
{
    PackWorkspace ws;
    CliLaunch launch;
    launch.home = ws.temp.file(QStringLiteral("home"));
    const QString library = launch.home + QStringLiteral("/.local/share/Steam");
    const QString modFolder = library
        + QStringLiteral("/steamapps/compatdata/227300/pfx/drive_c/users/steamuser/"
                         "Documents/Euro Truck Simulator 2/mod");
    // Makes the whole chain of folders and no file in it: the folders alone have to be enough for
    // the lookup.
    QDir().mkpath(modFolder);
    const CliResult result = runCli(packArguments(ws, {QStringLiteral("--install")}), launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(
        result.out.endsWith(outputLines({QStringLiteral("wrote ") + native(modFolder + QStringLiteral("/duck.scs"))})))
        << result.out.toStdString();
    // Installing is a second, equal copy; the package beside the project is still there.
    EXPECT_EQ(readBytes(modFolder + QStringLiteral("/duck.scs")), readBytes(ws.package));
}
#endif

// The manifest has a display name that the project does not, so it differs from what the program
// would write and shows whether it was replaced.
TEST(CliPack, KeepsAHandWrittenManifestUnlessToldToReplaceIt)
{
    const QByteArray handWritten = "SiiNunit\n{\nmod_package : .package_name\n{\n display_name: \"Mine\"\n}\n}\n";
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "--replace-manifest" : "kept");
        PackWorkspace ws;
        const QString manifest = ws.path(QStringLiteral("manifest.sii"));
        writeBytes(manifest, handWritten);
        const CliResult result
            = runCli(packArguments(ws, replace ? QStringList{QStringLiteral("--replace-manifest")} : QStringList{}));
        // Keeping the manifest is no failure: the package is made either way.
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.startsWith(
            outputLines({(replace ? QStringLiteral("wrote ") : QStringLiteral("kept ")) + native(manifest)})))
            << result.out.toStdString();
        // The bytes must be the hand-written ones exactly when the option was not given.
        EXPECT_EQ(readBytes(manifest) == handWritten, !replace);
    }
}

TEST(CliPack, PrintsTheWarningsAndPacksAllTheSame)
{
    // Leaves out the author and names a category, which gives the checks something to find.
    PackWorkspace ws("[Mod]\r\nCategories=toys\r\n");
    ws.add(QStringLiteral("Model/A.pmd"));
    const CliResult result = runCli(packArguments(ws));
    EXPECT_EQ(result.exitCode, 0);
    // Filled in by hand rather than read from the project, so an error in the reading shows up as
    // a difference in the warnings.
    AccessoryDefinition def;
    def.rootFolder = ws.base;
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck charm");
    ModDetails mod;
    mod.categories = {QStringLiteral("toys")};
    QByteArray expected;
    // Collects the files as pack does, with the same rule for which files of the root folder go
    // in, since the checks look at the contents of the package.
    const PackageContents contents
        = packageContents(ws.base, [](const QString& name) { return ownRootFiles().takes(name); });
    for (const Finding& finding : checkMod(def, mod, contents).warnings)
        expected += messageLine(QStringLiteral("warning: ") + finding.text);
    EXPECT_EQ(result.err, expected);
    // Fixes the number of warnings at two. Without this, checks that find nothing would match a
    // program that prints nothing.
    EXPECT_EQ(QStringList(QString::fromUtf8(expected).split(u'\n', Qt::SkipEmptyParts)).size(), 2);
    EXPECT_TRUE(QFileInfo(ws.package).isFile());

    // With --strict, the same warnings and no package.
    QFile::remove(ws.package);
    const CliResult strict = runCli(packArguments(ws, {QStringLiteral("--strict")}));
    EXPECT_EQ(strict.exitCode, 1);
    // With --strict the warnings come first, unchanged, and the closing line says why there is no
    // package.
    EXPECT_TRUE(strict.err.startsWith(expected));
    EXPECT_TRUE(strict.err.endsWith("nothing packed: --strict, and the checks found something\n"));
    // Means something only because the first run's package was removed above.
    EXPECT_FALSE(QFileInfo::exists(ws.package));
}

TEST(CliPack, SpeaksEnglishWhenAsked)
{
    PackWorkspace ws;
    // Without its definition file the project is refused, which gives a message to read in
    // English.
    QFile::remove(ws.path(Definition));
    const CliResult result = runCli(packArguments(ws, {QStringLiteral("--lang"), QStringLiteral("en")}));
    EXPECT_EQ(result.exitCode, 1);
    // <truck> is part of the message itself: the file is missing for every truck, so no single one
    // is named.
    EXPECT_EQ(result.err,
              messageLine(QStringLiteral("The base folder %1 holds no definition file of this accessory "
                                         "(def/vehicle/truck/<truck>/accessory/toyhang/duck.sii) yet. "
                                         "Write them with \"Write files\" first.")
                              .arg(native(ws.base))));
}

TEST(CliPack, ListSaysWhatWouldGoInAndStayOutAndWritesNothing)
{
    // The project names a model that the base folder does not hold; model/duck.pmd is there but is
    // not the one asked for.
    PackWorkspace ws("[Mod]\r\nAuthor=Mia\r\n", "MenuModel=/model/game_duck.pmd\r\n");
    ws.add(QStringLiteral("notes.txt"));
    // A definition path without the truck's folder between truck and accessory, as a blank entry
    // in a truck list would give.
    ws.add(QStringLiteral("def/vehicle/truck/accessory/toyhang/duck.sii"));
    const QStringList before = treeBelow(ws.temp.path());
    const CliResult listed = runCli(packArguments(ws, {QStringLiteral("--list")}));
    EXPECT_EQ(listed.exitCode, 0);
    // The files that go in come first, then those that stay out. manifest.sii is listed although
    // it does not exist yet, because a real run would write it. The truckless folder is named
    // once, with a slash at its end, and not file by file.
    EXPECT_EQ(
        listed.out,
        outputLines({QStringLiteral("would pack manifest.sii"), QStringLiteral("would pack ") + Definition,
                     QStringLiteral("would pack model/duck.pmd"),
                     QStringLiteral("skipped def/vehicle/truck/accessory/: ") + skipReasonText(SkipReason::BlankTruck),
                     QStringLiteral("skipped notes.txt: ") + skipReasonText(SkipReason::RootFile)}));
    // The model is nowhere the pack can see, and --strict makes that a failure.
    EXPECT_TRUE(listed.err.contains("/model/game_duck.pmd")) << listed.err.toStdString();
    EXPECT_EQ(runCli(packArguments(ws, {QStringLiteral("--list"), QStringLiteral("--strict")})).exitCode, 1);
    EXPECT_EQ(treeBelow(ws.temp.path()), before);

    // The installed game holds it: nothing to warn of.
    TestArchiveFiles game;
    // The archive holds the model under its path without the leading slash that the project's
    // value has.
    game[QStringLiteral("model/game_duck.pmd")] = {"the game's model"};
    writeBytes(ws.temp.file(QStringLiteral("game/base.scs")), hashFsV2Bytes(game));
    // The same list with the game's folder given: the model is found there, so the warning about
    // it goes away.
    const CliResult withGame = runCli(packArguments(
        ws, {QStringLiteral("--list"), QStringLiteral("--game-folder"), ws.temp.file(QStringLiteral("game"))}));
    EXPECT_EQ(withGame.exitCode, 0);
    EXPECT_EQ(withGame.err, QByteArray());
}

TEST(CliPack, FollowsTheSettingsFileForTheGameAndTheInstallFolder)
{
    PackWorkspace ws("[Mod]\r\nAuthor=Mia\r\n", "MenuModel=/model/game_duck.pmd\r\n");
    TestArchiveFiles game;
    game[QStringLiteral("model/game_duck.pmd")] = {"the game's model"};
    writeBytes(ws.temp.file(QStringLiteral("game/base.scs")), hashFsV2Bytes(game));
    const QString installFolder = ws.temp.file(QStringLiteral("ets2 mods"));
    QDir().mkpath(installFolder);
    // Runs a copy of the program with settings of its own, so the test does not depend on the
    // settings of whoever runs it.
    ProgramCopy copy(ws.temp);
    // What the window's Trucks dialog and mod details saved.
    copy.saveSettings("[Trucks]\r\nETS2Source=game\r\nETS2GameFolder=" + ws.temp.file(QStringLiteral("game")).toUtf8()
                      + "\r\n[Install]\r\nETS2ModFolder=" + installFolder.toUtf8() + "\r\n");

    // Names neither the game nor the mod folder, so both have to come from the settings. --strict
    // turns a model that is not found into a failure, so exit code 0 shows that the game's archive
    // was read.
    const CliResult result
        = runCli(packArguments(ws, {QStringLiteral("--install"), QStringLiteral("--strict")}), copy.launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QByteArray()) << "the game holds the model";
    EXPECT_EQ(readBytes(installFolder + QStringLiteral("/duck.scs")), readBytes(ws.package));

    // --mod-folder still wins over the saved folder.
    const QString given = ws.temp.file(QStringLiteral("given"));
    QDir().mkpath(given);
    // The saved folder is still in the settings, so the option has to take precedence over it.
    EXPECT_EQ(
        runCli(packArguments(ws, {QStringLiteral("--install"), QStringLiteral("--mod-folder"), given}), copy.launch)
            .exitCode,
        0);
    EXPECT_TRUE(QFileInfo::exists(given + QStringLiteral("/duck.scs")));
}

TEST(CliPack, OldDefinitionFilesAreRefusedOrWrittenFirst)
{
    PackWorkspace ws;
    // The project changed since its last run.
    writeBytes(ws.project, readBytes(ws.project).replace("MenuName=Duck charm", "MenuName=Duck, renamed"));
    // The definition file still has the old menu name, so packing it would ship something other
    // than what the project says.
    const CliResult refused = runCli(packArguments(ws));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QFile::encodeName(native(ws.path(Definition))))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("pack --generate"));
    EXPECT_FALSE(QFileInfo::exists(ws.package));

    const QString trucks = ws.temp.file(QStringLiteral("trucks.txt"));
    // Names a second truck, so the run has one outdated file to replace and one new file to write.
    writeBytes(trucks, "daf.xf\r\nscania.r\r\n");
    const CliResult generated
        = runCli(packArguments(ws, {QStringLiteral("--generate"), QStringLiteral("--trucks"), trucks}));
    EXPECT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    // Both files count as written. The four files packed below are these two, the manifest and the
    // model.
    EXPECT_TRUE(generated.out.contains("2 written, 0 kept\n"));
    EXPECT_TRUE(generated.out.endsWith(outputLines({QStringLiteral("packed 4 files into ") + native(ws.package)})));
    // values() reads the renamed project here, so this shows that the old file was brought up to
    // date.
    EXPECT_EQ(readBytes(ws.path(Definition)), siiText(ws.values(), QStringLiteral("daf.xf")));
}

// An upgrade alone outdates nothing: the file the previous release wrote
// goes in as it is, without a word.
TEST(CliPack, AFileThePreviousReleaseWroteIsNotOld)
{
    PackWorkspace ws;
    const QByteArray now = readBytes(ws.path(Definition));
    // Changes only the version in the file's text and leaves every value alone.
    const QByteArray earlier = QByteArray(now).replace("Ver " TRINKETEER_VERSION, "Ver 0.9.0");
    // If the file no longer held the version in this form, the replacement would do nothing and
    // the test would pass without testing anything.
    ASSERT_NE(earlier, now);
    ws.add(Definition, earlier);

    const CliResult result = runCli(packArguments(ws));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QByteArray());
    // Read back out of the package: the file goes in with its old version and is not rewritten on
    // the way.
    EXPECT_EQ(openArchive(ws.package)->read(Definition), earlier);
}

// --as-is is for the modder who tuned a file by hand: it goes in as it is,
// and each such file is named.
TEST(CliPack, AsIsPacksHandTunedFilesNamingEach)
{
    PackWorkspace ws;
    // Works on a copy, because QString::replace changes the string it is called on and Definition
    // is a shared constant.
    const QString scania = QString(Definition).replace(QStringLiteral("daf.xf"), QStringLiteral("scania.r"));
    // The first kind of tuning: a value that the project also has is changed.
    const QByteArray tuned
        = readBytes(ws.path(Definition)).replace("name: \"Duck charm\"", "name: \"Duck charm, tuned\"");
    ws.add(Definition, tuned);
    // The second kind: a line that the project knows nothing of is put before a closing brace.
    ws.add(scania, siiText(ws.values(), QStringLiteral("scania.r")).replace("\r\n}", "\r\n\tdata: 1\r\n}"));

    const CliResult refused = runCli(packArguments(ws));
    EXPECT_EQ(refused.exitCode, 1);
    // The refusal has to offer the way out that the second run takes.
    EXPECT_TRUE(refused.err.contains("or pack them as they are with --as-is")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ws.package));

    const CliResult packed = runCli(packArguments(ws, {QStringLiteral("--as-is")}));
    EXPECT_EQ(packed.exitCode, 0) << packed.err.toStdString();
    QByteArray warnings;
    // One warning for each file, daf.xf before scania.r. The whole of standard error is compared,
    // so an unchanged file must not be named.
    for (const QString& file : {Definition, scania})
        warnings += messageLine(QStringLiteral("warning: %1 differs from what the project's values write now; "
                                               "it goes in as it is (--as-is)")
                                    .arg(native(ws.path(file))));
    EXPECT_EQ(packed.err, warnings);
    EXPECT_TRUE(packed.out.endsWith(outputLines({QStringLiteral("packed 4 files into ") + native(ws.package)})))
        << packed.out.toStdString();
    // The tuned bytes are in the package, so --as-is did not write the file anew.
    EXPECT_EQ(openArchive(ws.package)->read(Definition), tuned);
}

TEST(CliPack, AFailedInstallNamesThePackageThatWasWritten)
{
    PackWorkspace ws;
    const QString modFolder = ws.temp.file(QStringLiteral("mods"));
    QDir().mkpath(modFolder + QStringLiteral("/duck.scs")); // a folder where the package goes
    const CliResult result
        = runCli(packArguments(ws, {QStringLiteral("--install"), QStringLiteral("--mod-folder"), modFolder}));
    // The run counts as failed although the package itself was made, so a script does not take it
    // for installed.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(QFileInfo(ws.package).isFile());
    // Names the package as well as the target, so the user can copy it by hand instead of packing
    // again.
    EXPECT_TRUE(result.err.contains(
        QFile::encodeName(QStringLiteral("the package %1 was written, but not installed: ").arg(native(ws.package)))))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QFile::encodeName(native(modFolder + QStringLiteral("/duck.scs")))));
}

TEST(CliPack, GenerateRemovesAnEarlierNamesFilesOnlyWhenAskedTo)
{
    PackWorkspace ws;
    const QString trucks = ws.temp.file(QStringLiteral("trucks.txt"));
    writeBytes(trucks, "daf.xf\r\n");
    // The run under the first name is made with the program itself, and the test stops if it
    // fails, since everything below is about what that run leaves behind.
    ASSERT_EQ(runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), trucks, ws.project}).exitCode, 0);
    // From here on duck.sii belongs to a name the project no longer has.
    writeBytes(ws.project, readBytes(ws.project).replace("AccName=duck", "AccName=goose"));
    const QString old = ws.path(Definition);

    const CliResult kept = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), trucks, ws.project});
    // An old file is reported on standard error together with the option that removes it, but it
    // neither fails the run nor is touched.
    EXPECT_EQ(kept.exitCode, 0);
    EXPECT_TRUE(kept.err.contains(QFile::encodeName(native(old)))) << kept.err.toStdString();
    EXPECT_TRUE(kept.err.contains("--remove-stale"));
    EXPECT_TRUE(QFileInfo::exists(old));

    // A dry run wins over --remove-stale: the removal is announced and the file stays.
    const QStringList dryRun{QStringLiteral("generate"),
                             QStringLiteral("--dry-run"),
                             QStringLiteral("--remove-stale"),
                             QStringLiteral("--trucks"),
                             trucks,
                             ws.project};
    EXPECT_TRUE(runCli(dryRun).out.contains(QFile::encodeName(QStringLiteral("would remove ") + native(old))));
    EXPECT_TRUE(QFileInfo::exists(old));

    const CliResult removed = runCli(
        {QStringLiteral("generate"), QStringLiteral("--remove-stale"), QStringLiteral("--trucks"), trucks, ws.project});
    EXPECT_EQ(removed.exitCode, 0);
    EXPECT_TRUE(removed.out.contains(QFile::encodeName(QStringLiteral("removed ") + native(old))))
        << removed.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(old));
    // The file under the new name has to survive; only the old one goes.
    EXPECT_TRUE(QFileInfo::exists(ws.path(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/goose.sii"))));
}

TEST(CliPack, AFailedWriteNamesTheSystemsReason)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a file-size limit for one process is a POSIX call";
#else
    // A limit on the size of the files the program writes fails the
    // package's writing as a full disk does, for root too; the package
    // already there stays as it was.
    PackWorkspace ws;
    // 512 KiB that must not compress, or the package would fit under the limit and the write would
    // succeed.
    QByteArray noise(512 * 1024, Qt::Uninitialized);
    // A fixed start value gives the same bytes on each run.
    quint32 seed = 3;
    for (char& byte : noise) {
        // Unsigned arithmetic wraps at 32 bits, which is well defined. From 3 the first step gives
        // 3 * 1664525 + 1013904223 = 1018897798.
        seed = seed * 1664525u + 1013904223u;
        // Takes the top byte, since the low bits of such a sequence repeat after a few steps. The
        // first byte is 1018897798 >> 24 = 60.
        byte = static_cast<char>(seed >> 24);
    }
    ws.add(QStringLiteral("model/duck.dds"), noise);
    writeBytes(ws.package, "the package of yesterday");
    CliLaunch launch;
    // Half the size of the noise, yet ample for the manifest, so it is the package that hits the
    // limit.
    launch.fileSizeLimit = 256 * 1024;
    const CliResult result = runCli(packArguments(ws), launch);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(native(ws.package).toUtf8())) << result.err.toStdString();
    // EFBIG is the error a write gives beyond the limit. Its text is taken from the system here,
    // as the wording depends on the locale.
    EXPECT_TRUE(result.err.contains(QString::fromLocal8Bit(strerror(EFBIG)).toUtf8())) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("Unknown error")) << result.err.toStdString();
    // The earlier package is whole, so a write that fails midway does not cost the user the last
    // good one.
    EXPECT_EQ(readBytes(ws.package), QByteArray("the package of yesterday"));
#endif
}
