// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli pack: the lines it prints, what it writes and installs, and
// when it refuses.
#include "CliRunner.h"

#include "mod/ModChecks.h"
#include "mod/ModManifest.h"
#include "mod/PackageContents.h"
#include "support/TestFiles.h"
#include "support/WriterTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString Definition = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

// A project outside its base folder "duck", which holds the definition file
// of the accessory and a model.
struct PackWorkspace {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("duck"));
    QString project = temp.file(QStringLiteral("duck.trnprj"));
    QString package = temp.file(QStringLiteral("duck.scs"));

    explicit PackWorkspace(const QByteArray& modSection = "[Mod]\r\nAuthor=Mia\r\n")
    {
        add(Definition, "SiiNunit\r\n{\r\n}\r\n");
        add(QStringLiteral("model/duck.pmd"), QByteArray("duck ").repeated(1000));
        writeBytes(project,
                   "\xEF\xBB\xBF[ProjectFormat]\r\nRevision=2\r\n[Data1]\r\nBasePath=" + base.toUtf8()
                       + "\r\nCategory=toyhang\r\nAccName=duck\r\n[Data2]\r\nMenuName=Duck charm\r\n" + modSection);
    }
    void add(const QString& relative, const QByteArray& bytes = "x") const { writeBytes(path(relative), bytes); }
    QString path(const QString& relative) const { return base + u'/' + relative; }
};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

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
    ws.add(QStringLiteral("notes.txt"));
    const CliResult result = runCli(packArguments(ws));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    const QString manifest = ws.path(QStringLiteral("manifest.sii"));
    EXPECT_EQ(result.out,
              outputLines({QStringLiteral("wrote ") + native(manifest), QStringLiteral("skipped notes.txt"),
                           QStringLiteral("wrote ") + native(ws.package),
                           QStringLiteral("packed 3 files into ") + native(ws.package)}));
    ModDetails mod;
    mod.author = QStringLiteral("Mia");
    AccessoryDefinition def;
    def.menuName = QStringLiteral("Duck charm");
    EXPECT_EQ(readBytes(manifest), manifestText(modManifest(mod, def)));
    EXPECT_TRUE(QFileInfo(ws.package).isFile());
    EXPECT_EQ(treeBelow(ws.temp.path()).filter(QStringLiteral(".tmp")), QStringList());
}

TEST(CliPack, InstallsIntoTheModFolderItIsGiven)
{
    PackWorkspace ws;
    const QString modFolder = ws.temp.file(QStringLiteral("game mods"));
    QDir().mkpath(modFolder);
    const QString installed = modFolder + QStringLiteral("/my duck.scs");
    writeBytes(installed, "an older package");
    const QString output = ws.temp.file(QStringLiteral("my duck.scs"));

    const CliResult result = runCli(packArguments(
        ws,
        {QStringLiteral("--output"), output, QStringLiteral("--install"), QStringLiteral("--mod-folder"), modFolder}));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith(outputLines(
        {QStringLiteral("packed 3 files into ") + native(output), QStringLiteral("wrote ") + native(installed)})))
        << result.out.toStdString();
    EXPECT_EQ(readBytes(installed), readBytes(output));
    EXPECT_FALSE(QFileInfo::exists(ws.package));
}

TEST(CliPack, RefusesAndWritesNothing)
{
    struct Case {
        const char* label;
        QStringList options;
        bool removeDefinition;
        int exitCode;
        const char* message; // part of standard error
    };
    const Case cases[] = {
        {"no definition file yet", {}, true, 1, "toyhang/duck.sii"},
        {"--install without a mod folder", {QStringLiteral("--install")}, false, 1, "--mod-folder DIR"},
        {"--mod-folder without --install",
         {QStringLiteral("--mod-folder"), QStringLiteral("mods")},
         false,
         2,
         "for --install"},
        {"an empty --output", {QStringLiteral("--output=")}, false, 2, "needs a path"},
        {"--trucks is not for pack",
         {QStringLiteral("--trucks"), QStringLiteral("t.txt")},
         false,
         2,
         "unknown option '--trucks' for pack"},
        {"--strict is not for pack", {QStringLiteral("--strict")}, false, 2, "unknown option '--strict' for pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PackWorkspace ws;
        if (c.removeDefinition)
            QFile::remove(ws.path(Definition));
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
    QDir().mkpath(modFolder);
    const CliResult result = runCli(packArguments(ws, {QStringLiteral("--install")}), launch);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(
        result.out.endsWith(outputLines({QStringLiteral("wrote ") + native(modFolder + QStringLiteral("/duck.scs"))})))
        << result.out.toStdString();
    EXPECT_EQ(readBytes(modFolder + QStringLiteral("/duck.scs")), readBytes(ws.package));
}
#endif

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
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.startsWith(
            outputLines({(replace ? QStringLiteral("wrote ") : QStringLiteral("kept ")) + native(manifest)})))
            << result.out.toStdString();
        EXPECT_EQ(readBytes(manifest) == handWritten, !replace);
    }
}

TEST(CliPack, PrintsTheWarningsAndPacksAllTheSame)
{
    PackWorkspace ws("[Mod]\r\nCategories=toys\r\n");
    ws.add(QStringLiteral("Model/A.pmd"));
    const CliResult result = runCli(packArguments(ws));
    EXPECT_EQ(result.exitCode, 0);
    AccessoryDefinition def;
    def.rootFolder = ws.base;
    def.accType = QStringLiteral("toyhang");
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck charm");
    ModDetails mod;
    mod.categories = {QStringLiteral("toys")};
    QByteArray expected;
    for (const Finding& finding : checkMod(def, mod, packageContents(ws.base)).warnings)
        expected += messageLine(QStringLiteral("warning: ") + finding.text);
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(QStringList(QString::fromUtf8(expected).split(u'\n', Qt::SkipEmptyParts)).size(), 2);
    EXPECT_TRUE(QFileInfo(ws.package).isFile());
}

TEST(CliPack, SpeaksEnglishWhenAsked)
{
    PackWorkspace ws;
    QFile::remove(ws.path(Definition));
    const CliResult result = runCli(packArguments(ws, {QStringLiteral("--lang"), QStringLiteral("en")}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              messageLine(QStringLiteral("The base folder %1 holds no definition file of this accessory "
                                         "(def/vehicle/truck/<truck>/accessory/toyhang/duck.sii) yet. "
                                         "Write them with \"Write files\" first.")
                              .arg(native(ws.base))));
}
