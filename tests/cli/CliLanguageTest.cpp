// The language of trinketeer-cli's messages: --lang, else the system's; the
// lines that scripts read stay the same in both.
#include "CliFixtures.h"
#include "CliRunner.h"

#include "definition/DefinitionWriter.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The English texts as a user reads them, not through the translator under test.
const QString EnglishNoBaseFolder = QStringLiteral("No base folder is set.\nThere is nowhere to write the files.");
const QString EnglishNoAccName = QStringLiteral("No internal name is set.");

struct LanguageCase {
    const char* label;
    const char* command;
    QStringList options;
    const char* lang; // the child's LANG
    bool english;
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.label;
}

class RefusalLanguage : public ::testing::TestWithParam<LanguageCase> {};

} // namespace

TEST_P(RefusalLanguage, FollowsLangElseTheSystem)
{
    const LanguageCase& c = GetParam();
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    writeBytes(project, "\xEF\xBB\xBF[Data1]\r\nBasePath=\r\nAccName=duck\r\n");
    writeBytes(trucks, ThreeTrucks);
    CliLaunch launch;
    launch.lang = QString::fromLatin1(c.lang);

    const CliResult result = runCli(QStringList{QString::fromLatin1(c.command)} + c.options
                                        + QStringList{QStringLiteral("--trucks"), trucks, project},
                                    launch);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_EQ(result.err, messageLine(c.english ? EnglishNoBaseFolder : noBaseFolderMessage()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusalLanguage,
    ::testing::Values(
        LanguageCase{"--lang en on a Japanese system",
                     "generate",
                     {QStringLiteral("--lang"), QStringLiteral("en")},
                     "ja_JP.UTF-8",
                     true},
        LanguageCase{"--lang=ja on an English system", "generate", {QStringLiteral("--lang=ja")}, "en_US.UTF-8", false},
        LanguageCase{"LANG=en_US.UTF-8", "generate", {}, "en_US.UTF-8", true},
        LanguageCase{"LANG=ja_JP.UTF-8", "generate", {}, "ja_JP.UTF-8", false},
        LanguageCase{"LANG=C: not Japanese", "generate", {}, "C.UTF-8", true},
        LanguageCase{
            "preview, --lang en", "preview", {QStringLiteral("--lang"), QStringLiteral("en")}, "ja_JP.UTF-8", true},
        LanguageCase{"preview, LANG=en_US.UTF-8", "preview", {}, "en_US.UTF-8", true}));

TEST(CliLanguage, PreviewRefusesAMissingNameInEnglish)
{
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    writeBytes(project, "\xEF\xBB\xBF[Data1]\r\nBasePath=" + temp.file(QStringLiteral("base")).toUtf8() + "\r\n");

    const CliResult result = runCli({QStringLiteral("preview"), QStringLiteral("--lang"), QStringLiteral("en"),
                                     QStringLiteral("--truck"), QStringLiteral("daf.xf"), project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, messageLine(EnglishNoAccName));
}

TEST(CliLanguage, TheLinesScriptsReadAreTheSameInEnglish)
{
    Workspace ws;
    auto generate = [&](QStringList options) {
        CliLaunch english;
        english.lang = QStringLiteral("en_US.UTF-8");
        return runCli(QStringList{QStringLiteral("generate"), QStringLiteral("--lang"), QStringLiteral("en"),
                                  QStringLiteral("--trucks"), ws.trucks}
                          + options + QStringList{ws.project},
                      english);
    };
    auto each = [&](const char* word) {
        QByteArray bytes;
        for (const QString& truck : ThreeTruckIds)
            bytes += QByteArray(word) + ws.fileOf(truck).toUtf8() + '\n';
        return bytes;
    };

    EXPECT_EQ(generate({QStringLiteral("--dry-run")}).out, each("would write ") + "0 written, 0 kept\n");
    EXPECT_EQ(generate({}).out, each("wrote ") + "3 written, 0 kept\n");
    EXPECT_EQ(generate({QStringLiteral("--keep-existing")}).out, each("kept ") + "0 written, 3 kept\n");
}
