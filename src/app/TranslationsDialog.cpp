// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TranslationsDialog.h"

#include "app/WindowFont.h"
#include "definition/LocalizedNames.h"
#include "ui_TranslationsDialog.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Fills a table with one row per entry of gameLanguages(), lets the user edit the name column and
// hands the names back as a map keyed by folder. The constructor fills the rows once; from then on
// the table is the store of the names, and names() reads it back cell by cell. The menu name and
// the kept key stay in members, so that retranslate() can build the headings and the hint again
// when the key or the window's language changes. The column order here must match the heading
// labels set there.
enum Column { FolderColumn, LanguageColumn, NameColumn };

// An empty name shows, greyed, the name players of that language get instead.
class FallbackDelegate : public QStyledItemDelegate {
public:
    FallbackDelegate(QObject* parent, const QString& fallback)
        : QStyledItemDelegate(parent)
        , fallback_(fallback)
    {
    }

    // The base class paints the cell first and the fallback goes over it. It is only drawn, never
    // put into the model, so names() still finds the cell empty.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data().toString().isEmpty() || fallback_.isEmpty())
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        const QRect text = option.rect.adjusted(4, 0, -4, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                          option.fontMetrics.elidedText(fallback_, Qt::ElideRight, text.width()));
        painter->restore();
    }

private:
    QString fallback_;
};

// Without Qt::ItemIsEditable the cell can be selected but not typed in. names() takes its keys
// from the folder cells, so they must keep their text.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TranslationsDialog::TranslationsDialog(QWidget* parent, const QMap<QString, QString>& names, const QString& menuName)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TranslationsDialog>())
    , menuName_(menuName)
{
    ui->setupUi(this);
    setFont(windowFont(12));
    QTableWidget* table = ui->namesTable;
    const QList<GameLanguage>& languages = gameLanguages();
    table->setRowCount(int(languages.size()));
    for (int row = 0; row < int(languages.size()); ++row) {
        const GameLanguage& language = languages[row];
        table->setItem(row, FolderColumn, fixedItem(language.folder));
        table->setItem(row, LanguageColumn, fixedItem(language.ownName));
        // A folder without an entry in names gives an empty cell. An entry whose folder has no row
        // here is not shown, and names() does not return it.
        table->setItem(row, NameColumn, new QTableWidgetItem(names.value(language.folder)));
    }
    // A view does not own its delegate, so the table is made its parent and deletes it.
    table->setItemDelegateForColumn(NameColumn, new FallbackDelegate(table, menuName));
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(FolderColumn, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(LanguageColumn, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    table->setCurrentCell(0, NameColumn);
    retranslate();
}

TranslationsDialog::~TranslationsDialog() = default;

QMap<QString, QString> TranslationsDialog::names() const
{
    QMap<QString, QString> names;
    for (int row = 0; row < ui->namesTable->rowCount(); ++row) {
        // The constructor puts an item in every cell, so item() is not null here.
        const QString name = ui->namesTable->item(row, NameColumn)->text();
        if (!name.isEmpty())
            names.insert(ui->namesTable->item(row, FolderColumn)->text(), name);
    }
    return names;
}

void TranslationsDialog::setKeptKey(const QString& key)
{
    keptKey_ = key;
    retranslate();
}

void TranslationsDialog::retranslate()
{
    ui->namesTable->setHorizontalHeaderLabels({tr("フォルダ"), tr("言語"), tr("名前")});
    QString hint = menuName_.isEmpty()
        ? tr("名前が空の言語では、プレイヤーにはメニュー名が表示されます。")
        : tr("名前が空の言語では、プレイヤーにはメニュー名「%1」が表示されます。").arg(menuName_);
    if (!keptKey_.isEmpty())
        hint += u'\n'
            + tr("名前のキー「%1」は MOD の言語ファイルのまま残します。実行はロケールファイルを書かず、MOD "
                 "の言語ファイルも"
                 "書き換えません。名前を変えるには MOD の言語ファイルを編集してください。")
                  .arg(keptKey_);
    ui->hintLabel->setText(hint);
}

void TranslationsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi() sets the form's own texts, so retranslate() comes after it to put the
        // headings and the composed hint back.
        ui->retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}
