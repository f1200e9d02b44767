// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

struct Translators {
    QTranslator program;
    QTranslator qt;
    bool programInstalled = false;
    bool qtInstalled = false;
    bool applied = false; // whether useLanguage() has run at all
    Language language = Language::Japanese;
};

Translators& translators()
{
    static Translators state;
    return state;
}

bool isJapanese(const QString& uiLanguage)
{
    // "ja", "ja-JP", "ja_JP.UTF-8": the language is what stands before the region.
    return uiLanguage.section(u'-', 0, 0).section(u'_', 0, 0).compare(u"ja", Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<Language> languageFromCode(const QString& code)
{
    // A hand-edited settings file may say "EN" or " ja".
    const QString trimmed = code.trimmed();
    if (trimmed.compare(u"ja", Qt::CaseInsensitive) == 0)
        return Language::Japanese;
    if (trimmed.compare(u"en", Qt::CaseInsensitive) == 0)
        return Language::English;
    return std::nullopt;
}

QString languageCode(Language language)
{
    return language == Language::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

Language chooseLanguage(std::optional<Language> chosen, const QStringList& preferredUiLanguages)
{
    if (chosen)
        return *chosen;
    if (!preferredUiLanguages.isEmpty() && isJapanese(preferredUiLanguages.first()))
        return Language::Japanese;
    return Language::English;
}

Language systemLanguage()
{
    return chooseLanguage(std::nullopt, QLocale::system().uiLanguages());
}

QStringList qtTranslationFolders()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

void useLanguage(Language language)
{
    Translators& t = translators();
    // Start-up names the language twice (before and after the settings are
    // found); loading the same translations again would only read files.
    if (t.applied && t.language == language)
        return;
    t.applied = true;
    if (t.programInstalled)
        QCoreApplication::removeTranslator(&t.program);
    if (t.qtInstalled)
        QCoreApplication::removeTranslator(&t.qt);
    t.programInstalled = false;
    t.qtInstalled = false;
    t.language = language;

    if (language == Language::English) {
        // Built into the program; Qt's own texts are English already.
        if (t.program.load(QStringLiteral(":/i18n/trinketeer_en.qm")))
            t.programInstalled = QCoreApplication::installTranslator(&t.program);
        return;
    }
    for (const QString& folder : qtTranslationFolders()) {
        if (t.qt.load(QStringLiteral("qtbase_ja"), folder)) {
            t.qtInstalled = QCoreApplication::installTranslator(&t.qt);
            break;
        }
    }
}

Language currentLanguage()
{
    return translators().language;
}
