// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 名前の翻訳…: the menu name in each of the game's 43 language folders, one
// row each (folder, the language's own name, the name). An empty name shows
// the menu name, which is what players of that language will see.

#include <QDialog>
#include <QMap>
#include <QString>

#include <memory>

namespace Ui {
class TranslationsDialog;
}

class TranslationsDialog : public QDialog {
    Q_OBJECT

public:
    TranslationsDialog(QWidget* parent, const QMap<QString, QString>& names, const QString& menuName);
    ~TranslationsDialog() override;

    // The names as the table holds them now: only the languages with one.
    QMap<QString, QString> names() const;
    // The name's key is one the mod's own locale files define (an imported
    // mod's): the dialog says that those files keep it and a run writes none.
    void setKeptKey(const QString& key);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::unique_ptr<Ui::TranslationsDialog> ui;
    QString menuName_;
    QString keptKey_;
};
