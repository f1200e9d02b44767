// SPDX-License-Identifier: GPL-3.0-or-later
// The language of trinketeer-cli's messages: --lang, else the system's; the
// lines that scripts read stay the same in both.
#include "CliFixtures.h"
#include "CliRunner.h"

#include "definition/DefinitionWriter.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The English texts as a user reads them, not through the translator under test.
const QString EnglishNoBaseFolder = QStringLiteral("No base folder is set.\nThere is nowhere to write the files.");
// Must be the same text as the program's English translation, to the letter.
const QString EnglishNoAccName = QStringLiteral("No internal name is set.");

struct LanguageCase {
    const char* label;
    const char* command;
    // Placed between the command and --trucks; empty when only the system's language is to decide.
    QStringList options;
    const char* lang; // the child's LANG
    // Chooses the expected text: the English one above, or the Japanese one that
    // noBaseFolderMessage gives in this process.
    bool english;
};

void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.label;
}

class RefusalLanguage : public ::testing::TestWithParam<LanguageCase> {};

} // namespace

// Uses a refusal that both commands share, an empty base folder, so that one project file serves
// every row and only the language differs.
TEST_P(RefusalLanguage, FollowsLangElseTheSystem)
{
    const LanguageCase& c = GetParam();
#ifdef Q_OS_WIN
    // Matches only the C.UTF-8 row; the others run on Windows too.
    if (QByteArray(c.lang).startsWith("C."))
        GTEST_SKIP() << "Linux-only: Windows has no LANG, and under Wine a program started with LANG=C keeps the "
                        "language of the session that started it";
#endif
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    // The escape for the last byte of the BOM ends at the bracket, which is no hexadecimal digit.
    // A text starting with a letter from A to F would be swallowed into the escape.
    writeBytes(project, "\xEF\xBB\xBF[Data1]\r\nBasePath=\r\nAccName=duck\r\n");
    writeBytes(trucks, ThreeTrucks);
    CliLaunch launch;
    launch.lang = QString::fromLatin1(c.lang);

    const CliResult result = runCli(QStringList{QString::fromLatin1(c.command)} + c.options
                                        + QStringList{QStringLiteral("--trucks"), trucks, project},
                                    launch);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, QByteArray());
    // English is compared with the literal and Japanese with the program's own function, so a
    // translation that fails to load cannot make both sides agree by accident.
    EXPECT_EQ(result.err, messageLine(c.english ? EnglishNoBaseFolder : noBaseFolderMessage()));
}

// The first two rows set the option against LANG in both directions, and the option wins: en on a
// Japanese system gives English, ja on an English one Japanese. They also cover both spellings,
// --lang en and --lang=ja. Without the option LANG decides, and C counts as English.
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
        LanguageCase{"preview, LANG=en_US.UTF-8", "preview", {}, "en_US.UTF-8", true}),
    ByLabel());

TEST(CliLanguage, PreviewRefusesAMissingNameInEnglish)
{
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    // The base folder is set here, since its check comes first and would hide the missing name.
    writeBytes(project, "\xEF\xBB\xBF[Data1]\r\nBasePath=" + temp.file(QStringLiteral("base")).toUtf8() + "\r\n");

    const CliResult result = runCli({QStringLiteral("preview"), QStringLiteral("--lang"), QStringLiteral("en"),
                                     QStringLiteral("--truck"), QStringLiteral("daf.xf"), project});

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, messageLine(EnglishNoAccName));
}

// The four runs share one workspace and depend on their order: each finds the files as the run
// before left them.
TEST(CliLanguage, TheLinesScriptsReadAreTheSameInEnglish)
{
    Workspace ws;
    // Sets both LANG and --lang to English, so no part of the program can fall back to another
    // language.
    auto generate = [&](QStringList options) {
        CliLaunch english;
        english.lang = QStringLiteral("en_US.UTF-8");
        return runCli(QStringList{QStringLiteral("generate"), QStringLiteral("--lang"), QStringLiteral("en"),
                                  QStringLiteral("--trucks"), ws.trucks}
                          + options + QStringList{ws.project},
                      english);
    };
    // The lines of a run in which every truck has the same outcome, in the order of the list.
    auto each = [&](const char* word) {
        QByteArray bytes;
        for (const QString& truck : ThreeTruckIds)
            bytes += QByteArray(word) + ws.fileOf(truck).toUtf8() + '\n';
        return bytes;
    };

    // Comes first, while there are no files; a dry run after the real one would have nothing to
    // write.
    EXPECT_EQ(generate({QStringLiteral("--dry-run")}).out, each("would write ") + "0 written, 0 kept\n");
    EXPECT_EQ(generate({}).out, each("wrote ") + "3 written, 0 kept\n");
    // The files now hold the very bytes that would be written, so they are neither written nor
    // kept. The summary gains a third count, which the runs before it do not print.
    EXPECT_EQ(generate({}).out, each("unchanged ") + "0 written, 0 kept, 3 unchanged\n");
    // Without other bytes in the files the last run would again say "unchanged" instead of "kept".
    for (const QString& truck : ThreeTruckIds)
        writeBytes(ws.fileOf(truck), OldBytes);
    EXPECT_EQ(generate({QStringLiteral("--keep-existing")}).out, each("kept ") + "0 written, 3 kept\n");
}

// The bytes of a message as the console gets them, written out here rather
// than made with the conversion the program uses: UTF-8 on Linux, code page
// 932 on a Japanese Windows (scripts/windows/test.sh runs the tests so).
TEST(CliLanguage, MessagesAreInTheSystemsNarrowEncoding)
{
    TempFolder temp;
    const QString project = temp.file(QStringLiteral("p.trnprj"));
    const QString trucks = temp.file(QStringLiteral("trucks.txt"));
    writeBytes(project, "\xEF\xBB\xBF[Data1]\r\nBasePath=\r\nAccName=duck\r\n");
    writeBytes(trucks, ThreeTrucks);

    // Started without --lang and with the default launch, so the text is in the language of the
    // session that runs the tests.
    const CliResult result = runCli({QStringLiteral("generate"), QStringLiteral("--trucks"), trucks, project});

    // ベースパスの設定がありません！ LF 書き出す場所が不明です！！
#ifdef Q_OS_WIN
    const QByteArray message = QByteArrayLiteral(
        "\x83\x78\x81\x5b\x83\x58\x83\x70\x83\x58\x82\xcc\x90\xdd\x92\xe8\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
        "\x82\xb9\x82\xf1\x81\x49\x0a\x8f\x91\x82\xab\x8f\x6f\x82\xb7\x8f\xea\x8f\x8a\x82\xaa\x95\x73\x96"
        "\xbe\x82\xc5\x82\xb7\x81\x49\x81\x49");
#else
    const QByteArray message = QByteArrayLiteral(
        "\xe3\x83\x99\xe3\x83\xbc\xe3\x82\xb9\xe3\x83\x91\xe3\x82\xb9\xe3\x81\xae\xe8\xa8\xad\xe5\xae\x9a"
        "\xe3\x81\x8c\xe3\x81\x82\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xef\xbc\x81\x0a\xe6\x9b"
        "\xb8\xe3\x81\x8d\xe5\x87\xba\xe3\x81\x99\xe5\xa0\xb4\xe6\x89\x80\xe3\x81\x8c\xe4\xb8\x8d\xe6\x98"
        "\x8e\xe3\x81\xa7\xe3\x81\x99\xef\xbc\x81\xef\xbc\x81");
#endif
    EXPECT_EQ(result.exitCode, 1);
    // The program's name stands only before the first line of the message; the line feed between
    // its two sentences is passed on as it is.
    EXPECT_EQ(result.err, "trinketeer-cli: " + message + "\n");
}
