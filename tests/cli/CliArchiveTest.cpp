// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli archive ls and cat, on archives of every kind that the test
// writes and on the stand-in game folders of ../shared/gamedata.
#include "CliRunner.h"

#include "support/CaseNames.h"
#include "support/SharedGameData.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Names whose byte order differs from a case-blind or folders-first order,
// and a file whose bytes a text-mode stream would change.
const QByteArray binary("line\r\nnul\0ctrl-z\x1a\xff end\n", 25);
// The one list that all four kinds are written from, so a single expected output serves each of
// them. The folders have no entries here and follow from the paths of their files.
const TestArchiveFiles files{
    {u"a/x.sii"_s, {"x"}},
    {u"a.b"_s, {"a.b", false}},
    {u"B.sii"_s, {"B"}},
    {u"bin.dat"_s, {binary}},
    {u"def/vehicle/truck/daf.xd/data.sii"_s, {"SiiNunit\n{\n}\n"}},
};

enum class Kind { Folder, V1, V2, Zip };

// GoogleTest finds this through the argument's namespace, so it has to stay beside Kind; without
// it a failure would show the bare value.
void PrintTo(Kind kind, std::ostream* os)
{
    *os << (kind == Kind::Folder ? "folder" : kind == Kind::V1 ? "HashFS v1" : kind == Kind::V2 ? "HashFS v2" : "zip");
}

QString writeArchive(const TempFolder& temp, Kind kind)
{
    // Every kind gets the same .scs name, even the folder and the zip, so the command cannot tell
    // the format from the extension.
    const QString path = temp.file(u"test.scs"_s);
    switch (kind) {
    case Kind::Folder:
        // Here the path is a real directory, with each file written at its own place below it.
        for (const auto& [name, file] : files)
            writeBytes(path + u'/' + name, file.bytes);
        break;
    case Kind::V1:
        writeBytes(path, hashFsV1Bytes(files));
        break;
    case Kind::V2:
        writeBytes(path, hashFsV2Bytes(files));
        break;
    case Kind::Zip:
        writeBytes(path, zipBytes(files));
        break;
    }
    return path;
}

// Writes a fresh archive of the parameter's kind for each test. temp is declared first because
// archive is made inside it, and GetParam() already works in a member initialiser.
class ArchiveCommands : public ::testing::TestWithParam<Kind> {
protected:
    TempFolder temp;
    QString archive = writeArchive(temp, GetParam());
};

TEST_P(ArchiveCommands, ListFoldersWithASlashInByteOrder)
{
    const CliResult root = runCli({u"archive"_s, u"ls"_s, archive});
    EXPECT_EQ(root.exitCode, 0);
    EXPECT_EQ(root.err, QByteArray());
    // Bytes decide the order: capital B (0x42) comes before the small letters, and a.b before a/
    // because the dot (0x2E) is below the slash (0x2F). Sorting the bare name a and adding the
    // slash afterwards would swap those two.
    EXPECT_EQ(root.out, "B.sii\na.b\na/\nbin.dat\ndef/\n");

    // A nested folder is named without a leading or trailing slash, and its entries are printed by
    // name alone, not by full path.
    const CliResult deeper = runCli({u"archive"_s, u"ls"_s, archive, u"def/vehicle/truck/daf.xd"_s});
    EXPECT_EQ(deeper.exitCode, 0);
    EXPECT_EQ(deeper.out, "data.sii\n");
}

TEST_P(ArchiveCommands, CatWritesTheExactBytes)
{
    const CliResult result = runCli({u"archive"_s, u"cat"_s, archive, u"bin.dat"_s});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QByteArray());
    EXPECT_EQ(result.out, binary);
}

TEST_P(ArchiveCommands, FailWithTheReasonWhenThePathCannotBeRead)
{
    // Messages show the archive with the platform's separators, so the expected text has to
    // convert the path in the same way.
    const QString shown = QDir::toNativeSeparators(archive);
    const CliResult missing = runCli({u"archive"_s, u"cat"_s, archive, u"def/missing.sii"_s});
    EXPECT_EQ(missing.exitCode, 1);
    // Output stays empty on failure, so a caller who redirects it to a file does not take an error
    // text for content.
    EXPECT_EQ(missing.out, QByteArray());
    EXPECT_EQ(
        missing.err,
        messageLine(
            u"アーカイブ \"%1\" の \"def/missing.sii\" を読み込めません。そのファイルはありません。"_s.arg(shown)));

    // Listing a path that exists but is a file has a reason of its own, different from that of a
    // missing path.
    const CliResult file = runCli({u"archive"_s, u"ls"_s, archive, u"a.b"_s});
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_EQ(
        file.err,
        messageLine(u"アーカイブ \"%1\" の \"a.b\" を読み込めません。フォルダではなくファイルです。"_s.arg(shown)));
}

// Runs the three tests above once for each kind, twelve in all, against the same expected output.
INSTANTIATE_TEST_SUITE_P(Kinds, ArchiveCommands, ::testing::Values(Kind::Folder, Kind::V1, Kind::V2, Kind::Zip),
                         ByLabel());

// HashFS finds entries by a hash of their path, so names can be learnt only from stored folder
// listings. When one is left out, the command has to say so instead of printing an empty list.
TEST(ArchiveCommand, SaysWhenAHashFsArchiveHasNoListingOfTheFolder)
{
    TempFolder temp;
    const QString path = temp.file(u"unlisted.scs"_s);
    writeBytes(path, hashFsV2Bytes(files, {.unlisted = {QString()}}));
    const CliResult result = runCli({u"archive"_s, u"ls"_s, path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              messageLine(u"アーカイブ \"%1\" の \"/\" を読み込めません。このフォルダの一覧がアーカイブにありません "
                          u"(一覧を省いたアーカイブもあります)。"_s.arg(QDir::toNativeSeparators(path))));

    // Folder a keeps its listing although the root has none, so a path known beforehand can still
    // be listed.
    const CliResult english = runCli({u"archive"_s, u"ls"_s, u"--lang"_s, u"en"_s, path, u"a"_s});
    EXPECT_EQ(english.exitCode, 0);
    EXPECT_EQ(english.out, "x.sii\n");
}

TEST(ArchiveCommand, NamesAnArchiveThatCannotBeOpenedInTheChosenLanguage)
{
    TempFolder temp;
    const QString path = temp.file(u"text.scs"_s);
    writeBytes(path, "just text");
    const CliResult result = runCli({u"archive"_s, u"cat"_s, u"--lang=en"_s, path, u"a.sii"_s});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              messageLine(u"Cannot open archive \"%1\". It is neither a HashFS archive nor a zip."_s.arg(
                  QDir::toNativeSeparators(path))));
}

TEST(ArchiveCommand, ReadsTheStandInGame)
{
    const QString game = standInGameFolder(QStringLiteral("ets2"));
    if (!QFileInfo::exists(game))
        GTEST_SKIP() << "no stand-in game data at " << game.toStdString();
    const CliResult trucks
        = runCli({u"archive"_s, u"ls"_s, game + u"/dlc_classic_trucks.scs"_s, u"def/vehicle/truck"_s});
    EXPECT_EQ(trucks.exitCode, 0);
    EXPECT_EQ(trucks.out, "daf.xd/\niveco.stralis/\nman.tgx_2020/\n");

    const CliResult version = runCli({u"archive"_s, u"cat"_s, game + u"/version.scs"_s, u"version.sii"_s});
    EXPECT_EQ(version.exitCode, 0);
    // Looks only at the start, which also means nothing, such as a byte order mark, may come
    // before SiiNunit.
    EXPECT_TRUE(version.out.startsWith("SiiNunit")) << version.out.toStdString();

    const CliResult mod = runCli({u"archive"_s, u"ls"_s, game + u"/../mod/tatra_phoenix_zip.scs"_s});
    EXPECT_EQ(mod.exitCode, 0);
    EXPECT_EQ(mod.out, "def/\nmanifest.sii\nmod_description.txt\nmod_icon.jpg\n");
}

// One wrong command line and the message expected for it, without the program name in front or the
// usage text behind.
struct UsageCase {
    const char* label;
    QStringList arguments;
    const char* message;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.label;
}

class ArchiveUsage : public ::testing::TestWithParam<UsageCase> {};

// Status 2 is for a command line that cannot be understood, while the failures above end with 1.
// The message comes first and the usage follows on the next line.
TEST_P(ArchiveUsage, ExitsWithStatus2AndTheUsage)
{
    const CliResult result = runCli(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.startsWith(QByteArray("trinketeer-cli: ") + GetParam().message + "\nUsage: "))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("trinketeer-cli archive cat ARCHIVE PATH\n"));
}

// The files named here are not created: each line is refused for its arguments alone. The path of
// ls is optional, so its surplus argument is the one after the path; an empty archive name is told
// apart from a missing one.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveUsage,
    ::testing::Values(
        UsageCase{"no verb", {u"archive"_s}, "'archive' needs 'ls', 'cat' or 'model'"},
        UsageCase{"unknown verb", {u"archive"_s, u"rm"_s, u"a.scs"_s}, "unknown archive command 'rm'"},
        UsageCase{"ls without an archive", {u"archive"_s, u"ls"_s}, "no archive given"},
        UsageCase{"cat without a path", {u"archive"_s, u"cat"_s, u"a.scs"_s}, "no path inside the archive given"},
        UsageCase{"model without a path", {u"archive"_s, u"model"_s, u"a.scs"_s}, "no path inside the archive given"},
        UsageCase{"one argument too many",
                  {u"archive"_s, u"ls"_s, u"a.scs"_s, u"def"_s, u"more"_s},
                  "unexpected argument 'more'"},
        UsageCase{"empty archive name", {u"archive"_s, u"ls"_s, QString()}, "the archive name is empty"},
        UsageCase{"unknown option",
                  {u"archive"_s, u"cat"_s, u"--raw"_s, u"a.scs"_s, u"x"_s},
                  "unknown option '--raw' for archive cat"},
        UsageCase{"--lang without its value",
                  {u"archive"_s, u"ls"_s, u"a.scs"_s, u"--lang"_s},
                  "option '--lang' needs a value"}),
    ByLabel());

} // namespace
