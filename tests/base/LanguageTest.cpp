// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Language.h"
#include "base/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include <gtest/gtest.h>

// Checks how the language is picked, how its code is read and written, and what switching it does
// to translated texts. The first two groups call plain functions with values. The last one changes
// the language of the whole process with useLanguage, so its steps depend on their order and it
// ends with Japanese in force.
TEST(Language, TheChoiceWinsElseTheFirstPreferredUiLanguage)
{
    const struct {
        const char* label;
        // nullopt stands for no choice made; then the first entry of preferred decides, and a
        // later ja-JP does not count.
        std::optional<Language> chosen;
        QStringList preferred;
        Language expected;
    } cases[] = {
        {"chosen English on a Japanese system", Language::English, {QStringLiteral("ja-JP")}, Language::English},
        {"chosen Japanese on an English system", Language::Japanese, {QStringLiteral("en-US")}, Language::Japanese},
        {"ja-JP", std::nullopt, {QStringLiteral("ja-JP"), QStringLiteral("en-US")}, Language::Japanese},
        {"ja", std::nullopt, {QStringLiteral("ja")}, Language::Japanese},
        {"ja_JP as a locale name", std::nullopt, {QStringLiteral("ja_JP")}, Language::Japanese},
        {"en-US", std::nullopt, {QStringLiteral("en-US")}, Language::English},
        {"Japanese second only", std::nullopt, {QStringLiteral("de-DE"), QStringLiteral("ja-JP")}, Language::English},
        {"jv (Javanese) is not ja", std::nullopt, {QStringLiteral("jv-ID")}, Language::English},
        {"C", std::nullopt, {QStringLiteral("C")}, Language::English},
        {"nothing preferred", std::nullopt, {}, Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(chooseLanguage(c.chosen, c.preferred), c.expected);
    }
}

TEST(Language, CodesAreJaAndEnOnly)
{
    EXPECT_EQ(languageFromCode(QStringLiteral("ja")), Language::Japanese);
    EXPECT_EQ(languageFromCode(QStringLiteral("en")), Language::English);
    // Blanks around the code and its case do not matter, but a full tag such as en-US is refused
    // below, unlike in chooseLanguage.
    EXPECT_EQ(languageFromCode(QStringLiteral(" EN ")), Language::English);
    for (const char* other : {"", "fr", "jp", "english", "en-US"})
        EXPECT_EQ(languageFromCode(QString::fromLatin1(other)), std::nullopt) << other;
    // What languageCode writes must be readable again, or a stored choice would be lost.
    for (Language language : {Language::Japanese, Language::English})
        EXPECT_EQ(languageFromCode(languageCode(language)), language);
}

TEST(Language, EnglishTranslatesTheProgramsTextsAndJapaneseGivesTheSourceAndQtsOwnBack)
{
    // Taken before the first useLanguage call, so this needs Japanese, the language of the source
    // texts, to be in force at the start.
    const QString japanese = fileOpenErrorText(QStringLiteral("/x/y"), QStringLiteral("r"));
    // The path as the system writes it (on Windows with backslashes).
    const QString shown = QDir::toNativeSeparators(QStringLiteral("/x/y"));

    useLanguage(Language::English);
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(fileOpenErrorText(QStringLiteral("/x/y"), QStringLiteral("r")),
              QStringLiteral("Cannot open file \"%1\". r").arg(shown));
    // Qt's own source text is English, so with no Japanese translation loaded it comes back as it
    // is.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));

    // Must also take the English translation away again, or the program's text below would stay
    // English.
    useLanguage(Language::Japanese);
    EXPECT_EQ(currentLanguage(), Language::Japanese);
    EXPECT_EQ(fileOpenErrorText(QStringLiteral("/x/y"), QStringLiteral("r")), japanese);
    EXPECT_EQ(japanese, QStringLiteral("ファイル \"%1\" を開けません。r").arg(shown));
    // Qt's own translation, found where QLibraryInfo says.
    EXPECT_EQ(qtTranslationFolders().value(0), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
}
