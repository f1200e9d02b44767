// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DescriptionLanguages.h"

#include "definition/LocalizedNames.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// Keeps every language's description in texts_ while a single edit shows one of them, and turns
// them into line lists again for the mod details. The constructor loads the texts, show() switches
// the edit to another folder, and each change is stored at once under shown_, so fill() can read
// texts_ alone.
QStringList linesOf(const QString& text)
{
    // Splitting an empty text would give one empty line, not an empty list.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

DescriptionLanguages::DescriptionLanguages(QComboBox* languages, QPlainTextEdit* edit, const ModDetails& details)
    : QObject(languages)
    , languages_(languages)
    , edit_(edit)
{
    texts_.insert(QString(), details.description.join(u'\n'));
    for (auto language = details.languageDescriptions.cbegin(); language != details.languageDescriptions.cend();
         ++language) {
        texts_.insert(language.key(), language->join(u'\n'));
        hadDescription_.append(language.key());
    }
    languages_->addItem(QString(), QString());
    for (const GameLanguage& language : gameLanguages())
        languages_->addItem(QString(), language.folder);
    retranslate();
    edit_->setPlainText(texts_.value(QString()));
    connect(languages_, &QComboBox::currentIndexChanged, this, &DescriptionLanguages::show);
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        texts_.insert(shown_, edit_->toPlainText());
        markLanguages();
    });
}

void DescriptionLanguages::show(int index)
{
    // shown_ has to change before setPlainText(), which emits textChanged at once: the handler
    // stores the text under shown_, and would otherwise overwrite the language just left.
    shown_ = languages_->itemData(index).toString();
    edit_->setPlainText(texts_.value(shown_));
}

void DescriptionLanguages::fill(ModDetails& details) const
{
    details.description = linesOf(texts_.value(QString()));
    details.languageDescriptions.clear();
    for (const GameLanguage& language : gameLanguages()) {
        const QString text = texts_.value(language.folder);
        // A cleared "de_de" that had a description gets an empty list; one that never had any gets
        // no entry.
        if (!text.isEmpty() || hadDescription_.contains(language.folder))
            details.languageDescriptions.insert(language.folder, linesOf(text));
    }
}

void DescriptionLanguages::retranslate()
{
    languages_->setItemText(0, tr("すべてのプレイヤー (mod_description.txt)"));
    markLanguages();
}

// A language with a description is marked, so that one is found again
// among the 43.
void DescriptionLanguages::markLanguages()
{
    for (int index = 1; index < languages_->count(); ++index) {
        const QString folder = languages_->itemData(index).toString();
        const QString mark = texts_.value(folder).isEmpty() ? QString() : QStringLiteral(" ✓");
        languages_->setItemText(index, QStringLiteral("%1 %2%3").arg(folder, languageOwnName(folder), mark));
    }
}
