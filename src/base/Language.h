// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The interface language of the window and the CLI: which one to use, and
// the translators (the program's own and Qt's) that make it so.

#include <QString>
#include <QStringList>

#include <optional>

// Japanese is the language the texts are written in; English is translated.
enum class Language { Japanese, English };

// "ja" or "en" (the settings' Language key, the CLI's --lang), in any case
// and with spaces around; nothing for anything else.
std::optional<Language> languageFromCode(const QString& code);
QString languageCode(Language language);

// The chosen language when there is one, else the system's: Japanese when the
// first preferred UI language (QLocale::uiLanguages(), e.g. "ja-JP") is
// Japanese, English otherwise.
Language chooseLanguage(std::optional<Language> chosen, const QStringList& preferredUiLanguages);

// The same rule on the system's own preferred UI languages.
Language systemLanguage();

// Installs the translators for language in place of those of the previous
// call; every widget then receives QEvent::LanguageChange. Japanese needs no
// translator of ours, only Qt's own (qtbase_ja.qm) for the standard buttons
// and dialogs; without that file Qt's texts stay English.
void useLanguage(Language language);
Language currentLanguage();

// Where Qt's own translations are looked for, in order: Qt's translations
// folder (QLibraryInfo, which a qt.conf can move), then "translations" beside
// the executable, where a self-contained Windows build ships them.
QStringList qtTranslationFolders();
