// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the project's accessories beside the form, and the table of
// the selected one's values per truck: both show what the session holds and
// send every edit to it.
#include "app/MainWindow.h"

#include "app/AccessoryListDrops.h"
#include "app/MaxLengthValidator.h"
#include "app/MessageBox.h"
#include "base/TrinketeerError.h"
#include "definition/AccessoryFields.h"
#include "definition/DefinitionChecks.h"
#include "definition/UnitKinds.h"
#include "ui_MainWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace {

// The list's name column is edited with the internal name field's limit.
class InternalNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class makes the editor, so the type column's behaviour is untouched; only a line
    // edit gets the limit. The validator has the editor as its parent and is deleted with it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            auto* validator = new MaxLengthValidator(AccNameMaxLength, edit);
            // The validator is given the name the cell holds now, as showFields() does for the
            // internal name field, before it judges any typing.
            validator->allowProgramText(index.data().toString());
            edit->setValidator(validator);
        }
        return editor;
    }
};

// A list value stands in one cell with its items between bars.
const QString ListBar = QStringLiteral(" | ");

// Turns the line breaks of a list field into bars, so that "a\nb" shows as "a | b". Any other
// field passes through unchanged.
QString cellText(const QString& field, const QString& text)
{
    if (!isListField(field))
        return text;
    // replace() works in place, so it needs a copy of the const argument.
    QString shown = text;
    return shown.replace(u'\n', ListBar);
}

// The way back from cellText() for an edited cell or the value field. It splits at the bar alone
// and trims, so "a|b" and "a | b" both give "a\nb".
QString fieldTextOfCell(const QString& field, const QString& text)
{
    if (!isListField(field))
        return text;
    QStringList items = text.split(u'|');
    for (QString& item : items)
        item = item.trimmed();
    // Empty items are dropped: "a | | b" gives two lines, and a text of bars and spaces alone
    // gives an empty value.
    items.removeAll(QString());
    return items.join(u'\n');
}

// Whether the accessory's kind has the field: a column of another kind's
// value is hidden unless some truck sets it.
bool kindHasField(const AccessoryDefinition& values, const QString& field)
{
    if (field.startsWith(u"Ui"))
        return values.kind == UnitKind::InteriorUi;
    if (field == u"MenuUnlock")
        return values.kind != UnitKind::Patch;
    if (field == u"HangingToy")
        return values.kind == UnitKind::InteriorAddon || values.kind == UnitKind::Addon;
    if (field.startsWith(u"Physics.")) {
        const SubUnit* sub = subUnitOf(values);
        // The prefix "Physics." is eight characters long; what follows it is the key as the
        // sub-unit lists it.
        const QString key = field.sliced(8);
        // A kind without a sub-unit has a null pointer here, and so no physics field at all.
        return sub
            && std::any_of(sub->keys.cbegin(), sub->keys.cend(), [&](const SubUnitKey& k) { return k.key == key; });
    }
    // Fields not named above belong to every kind, so their columns are never hidden.
    return true;
}

QString truckValueText()
{
    // A free function has no tr() of its own; the window's is used so that the text is looked up
    // in the MainWindow context.
    return MainWindow::tr("このトラックだけの値");
}

} // namespace

// Called by bindFields(), before the session's callbacks are set and its state is first shown.
// Each handler passes its change to the session, and the list and table are then redrawn from it
// by showAccessories(). Handlers that also fire when the window fills its own controls check
// showingSession_ first, or a redraw would come back as an edit.
void MainWindow::bindAccessories()
{
    // The view does not take ownership of a column's delegate, so the list is given as its parent.
    ui->accessoryList->setItemDelegateForColumn(0, new InternalNameDelegate(ui->accessoryList));
    ui->accessoryList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The last section would otherwise stretch too; now the type column keeps the width of its
    // contents and the name column takes the rest.
    ui->accessoryList->header()->setStretchLastSection(false);
    ui->accessoryList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    const std::pair<QAction*, QPushButton*> actions[] = {
        {ui->addAccessoryAction, ui->addAccessoryButton},
        {ui->duplicateAccessoryAction, ui->duplicateAccessoryButton},
        {ui->removeAccessoryAction, ui->removeAccessoryButton},
        {ui->renameAccessoryAction, ui->renameAccessoryButton},
        {ui->moveAccessoryUpAction, ui->moveAccessoryUpButton},
        {ui->moveAccessoryDownAction, ui->moveAccessoryDownButton},
    };
    for (const auto& [action, button] : actions) {
        // The keys act where the list has the focus; Delete in a field
        // deletes a character, never an accessory.
        action->setShortcutContext(Qt::WidgetShortcut);
        // A shortcut with the widget context works only for a widget that the action was added to.
        ui->accessoryList->addAction(action);
        // The button only triggers the action, so a click and a key run the same handler.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    // The handlers capture this lambda by copy, because they are called long after
    // bindAccessories() has returned.
    auto edit = [this](const std::function<void()>& change) {
        guarded([this, &change] {
            takeFields(); // a number still being typed belongs to the accessory it was typed for
            change();
        });
    };
    connect(ui->addAccessoryAction, &QAction::triggered, this,
            [this, edit] { edit([this] { session_.addAccessory(); }); });
    connect(ui->duplicateAccessoryAction, &QAction::triggered, this,
            [this, edit] { edit([this] { session_.duplicateAccessory(); }); });
    connect(ui->removeAccessoryAction, &QAction::triggered, this, [this, edit] {
        // Its values and its values per truck go with it, and there is no undo.
        const QString label = accessoryLabel(session_.definition());
        // With a single accessory nothing is asked and nothing happens; showAccessories() also
        // disables the action then, so the project keeps at least one.
        if (session_.accessoryCount() > 1
            && MessageBox::show(this, tr("アクセサリ %1 をプロジェクトから削除しますか？").arg(label),
                                MessageBox::Icon::Warning, MessageBox::Buttons::YesNo)
                == MessageBox::Answer::Yes)
            edit([this] { session_.removeAccessory(); });
    });
    connect(ui->renameAccessoryAction, &QAction::triggered, this, [this] { editAccessoryName(); });
    connect(ui->moveAccessoryUpAction, &QAction::triggered, this, [this, edit] {
        // From row 0 this would ask for row -1; showAccessories() disables the action there, as it
        // disables Down on the last row.
        edit([this] { session_.moveAccessory(session_.selectedAccessory(), session_.selectedAccessory() - 1); });
    });
    connect(ui->moveAccessoryDownAction, &QAction::triggered, this, [this, edit] {
        edit([this] { session_.moveAccessory(session_.selectedAccessory(), session_.selectedAccessory() + 1); });
    });
    // Dragged to a new place, an accessory moves as Up and Down move it.
    new AccessoryListDrops(ui->accessoryList, [edit, this](int from, int to) {
        edit([this, from, to] { session_.moveAccessory(from, to); });
    });
    // Also emitted when showAccessories() adds, removes or selects rows, which the flag filters
    // out. The item is null when the list has no current row.
    connect(ui->accessoryList, &QTreeWidget::currentItemChanged, this, [this, edit](QTreeWidgetItem* item) {
        if (showingSession_ || !item)
            return;
        // The row is read before edit() runs: takeFields() can cause the session to be shown
        // again, which puts the list's current row back to the old selection.
        const int row = ui->accessoryList->indexOfTopLevelItem(item);
        edit([this, row] { session_.selectAccessory(row); });
    });
    connect(ui->accessoryList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int column) {
        if (column == 0)
            editAccessoryName();
    });
    connect(ui->accessoryList, &QTreeWidget::itemChanged, this, [this, edit](QTreeWidgetItem* item, int column) {
        // The type column is only displayed here; its value is edited in the form.
        if (showingSession_ || column != 0)
            return;
        // Read before edit() for the same reason as the row above: showing the session again would
        // overwrite the typed name with the old one.
        const QString name = item->text(0);
        edit([this, name] { session_.renameAccessory(name); });
    });

    ui->truckTable->addAction(ui->resetTruckValueAction);
    ui->resetTruckValueAction->setShortcutContext(Qt::WidgetShortcut);
    // With this policy the table's context menu is made of its own actions, here the reset.
    ui->truckTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->truckTable->verticalHeader()->setVisible(false);
    // On Windows a table's header keeps the system's header font rather
    // than the window's.
    ui->truckTable->horizontalHeader()->setFont(font());
    // A line of text and six pixels. A fixed default height saves measuring the rows one by one.
    ui->truckTable->verticalHeader()->setDefaultSectionSize(ui->truckTable->fontMetrics().height() + 6);
    connect(ui->resetTruckValueAction, &QAction::triggered, this, [this] { resetSelectedTruckValues(); });
    connect(ui->resetTruckValueButton, &QPushButton::clicked, this, [this] { resetSelectedTruckValues(); });
    connect(ui->setTruckValueButton, &QPushButton::clicked, this, [this] { setSelectedTruckValues(); });
    connect(ui->truckValueEdit, &QLineEdit::returnPressed, this, [this] { setSelectedTruckValues(); });
    // Ticking a truck's check box arrives here as well as an edited text, and so does each cell
    // that showTruckTable() fills, which the flag keeps out.
    connect(ui->truckTable, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!showingSession_)
            takeTruckCell(row, column);
    });
    // activated comes only from the user's choice, not from setCurrentIndex(), so the flag need
    // not be checked. The index is cast directly, so the combo's items must stand in the order of
    // TruckChoice.
    connect(ui->truckChoiceCombo, &QComboBox::activated, this, [this, edit](int index) {
        // The chosen trucks are passed on unchanged, so changing the choice does not by itself
        // discard the ticks.
        edit([this, index] { session_.setAccessoryTrucks(TruckChoice(index), session_.selected().trucks.chosen); });
    });
    // The table reads the trucks of the run: only while it is in view.
    connect(ui->accessoryTabs, &QTabWidget::currentChanged, this, [this] { guarded([this] { showTruckTable(); }); });
}

// Brings the list in line with the session. Rows are reused by position: after a move the items
// stay where they are and their texts change.
void MainWindow::showAccessories()
{
    // The rollback restores the previous value on every way out, an exception included.
    const QScopedValueRollback showing(showingSession_, true);
    const QList<Accessory> all = session_.accessoryList();
    QTreeWidget* list = ui->accessoryList;
    // Surplus rows go from the end. Taking an item out hands it to the caller, so it has to be
    // deleted.
    while (list->topLevelItemCount() > all.size())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    for (qsizetype row = 0; row < all.size(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(int(row));
        if (!item) {
            item = new QTreeWidgetItem(list);
            // A tree item is not editable by default, and editAccessoryName() could not open an
            // editor on it.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
        const AccessoryDefinition& values = all[row].values;
        if (item->text(0) != values.accName)
            item->setText(0, values.accName);
        if (item->text(1) != values.accType)
            item->setText(1, values.accType);
        item->setToolTip(0, accessoryLabel(values));
    }
    // The selection is set only once all rows exist, since the selected accessory may be one just
    // added.
    const qsizetype selected = session_.selectedAccessory();
    if (list->currentItem() != list->topLevelItem(int(selected)))
        list->setCurrentItem(list->topLevelItem(int(selected)));
    ui->removeAccessoryAction->setEnabled(all.size() > 1);
    ui->removeAccessoryButton->setEnabled(all.size() > 1);
    ui->moveAccessoryUpAction->setEnabled(selected > 0);
    ui->moveAccessoryUpButton->setEnabled(selected > 0);
    // With three accessories and row 2 selected, 2 + 1 is not below 3, so Down is off.
    ui->moveAccessoryDownAction->setEnabled(selected + 1 < all.size());
    ui->moveAccessoryDownButton->setEnabled(selected + 1 < all.size());
    // This needs a valid selection, hence a project with at least one accessory.
    ui->truckChoiceCombo->setCurrentIndex(int(all[selected].trucks.choice));
    showTruckTable();
}

void MainWindow::editAccessoryName()
{
    if (QTreeWidgetItem* item = ui->accessoryList->currentItem())
        ui->accessoryList->editItem(item, 0);
}

// Fills the table from the session, one row per truck and one column per field, and marks the
// values a truck has of its own. It is called at each showing of the session and at each change of
// tab, and does nothing while another tab is in front.
void MainWindow::showTruckTable()
{
    if (ui->accessoryTabs->currentWidget() != ui->trucksPage)
        return;
    // Called from showAccessories(), the flag is already set; the rollback then leaves it set for
    // the caller instead of clearing it.
    const QScopedValueRollback showing(showingSession_, true);
    const Accessory accessory = session_.selected();
    QString note;
    // Lists that cannot be read leave an empty table with the reason in the note above an error
    // box, because this runs at every redraw and not only on a command.
    try {
        tableTrucks_ = session_.trucks();
    } catch (const TrinketeerError& error) {
        tableTrucks_.clear();
        note = error.message();
    }
    // No trucks and no error still needs an explanation, which the session supplies.
    if (tableTrucks_.isEmpty() && note.isEmpty())
        note = session_.noTrucksMessage();
    ui->truckTableNote->setText(note);
    ui->truckTableNote->setVisible(!note.isEmpty());

    QTableWidget* table = ui->truckTable;
    // Filled with its updates off, then sized once: a table that measured
    // itself at every cell would take a tenth of a second.
    table->setUpdatesEnabled(false);
    // Column 0 holds the truck's name, so the field of column n is fields[n - 1] here, in
    // takeTruckCell() and in selectedTruckCells().
    const QStringList& fields = truckValueFields();
    // The headers are set every time, so that a switch of language shows.
    table->setColumnCount(int(fields.size() + 1));
    QStringList headers{tr("トラック")};
    for (const QString& field : fields)
        headers.append(fieldLabel(field));
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(int(tableTrucks_.size()));
    const bool choosing = accessory.trucks.choice != TruckChoice::Every;
    const QStringList goesOn = accessoryTrucks(accessory, tableTrucks_);
    QFont plain = table->font();
    QFont bold = plain;
    bold.setBold(true);
    const QColor tint(255, 236, 179);
    // Gathers over all rows whether any truck has its own value for a field; the columns are
    // hidden by it after the loop.
    QList<bool> setSomewhere(fields.size(), false);
    for (int row = 0; row < tableTrucks_.size(); ++row) {
        const QString& truck = tableTrucks_[row];
        QTableWidgetItem* name = table->item(row, 0);
        if (!name) {
            name = new QTableWidgetItem;
            table->setItem(row, 0, name);
        }
        name->setText(truck);
        // Without the editable flag the truck's name cannot be overwritten.
        name->setFlags(choosing ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A view draws a check box as long as the item holds a check state, whatever its flags.
        // Rows are reused, so the state must be cleared when the choice goes back to every truck.
        if (choosing)
            name->setCheckState(accessory.trucks.chosen.contains(truck) ? Qt::Checked : Qt::Unchecked);
        else
            name->setData(Qt::CheckStateRole, QVariant());
        const bool on = goesOn.contains(truck);
        name->setToolTip(on ? QString() : tr("このアクセサリはこのトラックには書き出しません"));
        const AccessoryDefinition resolved = resolve(accessory, truck);
        for (int column = 1; column <= fields.size(); ++column) {
            const QString& field = fields[column - 1];
            QTableWidgetItem* cell = table->item(row, column);
            if (!cell) {
                cell = new QTableWidgetItem;
                table->setItem(row, column, cell);
            }
            const bool own = hasTruckValue(accessory, truck, field);
            setSomewhere[column - 1] = setSomewhere[column - 1] || own;
            cell->setText(cellText(field, fieldText(resolved, field)));
            cell->setFont(own ? bold : plain);
            // An empty brush takes the tint off a reused cell whose own value has been reset.
            cell->setBackground(own ? QBrush(tint) : QBrush());
            // Dark text on the light tint, whatever the theme's text colour.
            cell->setForeground(!on       ? table->palette().brush(QPalette::Disabled, QPalette::Text)
                                    : own ? QBrush(Qt::black)
                                          : QBrush());
            cell->setToolTip(own ? truckValueText() : QString());
        }
    }
    // Has to follow the row loop, as setSomewhere is complete only then.
    for (int column = 1; column <= fields.size(); ++column)
        table->setColumnHidden(column,
                               !kindHasField(accessory.values, fields[column - 1]) && !setSomewhere[column - 1]);
    table->resizeColumnsToContents();
    table->setUpdatesEnabled(true);
}

// Takes one edited cell to the session: a tick in column 0 changes the chosen trucks, any other
// column sets that truck's value of the field.
void MainWindow::takeTruckCell(int row, int column)
{
    if (row < 0 || row >= tableTrucks_.size())
        return;
    // A copy, not a reference: the session's change shows the table again, and that replaces
    // tableTrucks_.
    const QString truck = tableTrucks_[row];
    QTableWidgetItem* item = ui->truckTable->item(row, column);
    guarded([&] {
        if (column == 0) {
            QStringList chosen = session_.selected().trucks.chosen;
            // Removed first in either case, so a ticked truck is never listed twice. With A and B
            // chosen, ticking C gives A, B, C; unticking A then gives B, C.
            chosen.removeAll(truck);
            if (item->checkState() == Qt::Checked)
                chosen.append(truck);
            session_.setAccessoryTrucks(session_.selected().trucks.choice, chosen);
            return;
        }
        const QString field = truckValueFields().value(column - 1);
        const QString text = fieldTextOfCell(field, item->text());
        // The cell still holds the refused text, so the table is filled again from the session
        // before the error goes to guarded().
        if (!session_.setTruckValue({truck}, field, text)) {
            showTruckTable();
            throw TrinketeerError(tr("「%1」は %2 の値になりません。").arg(text, fieldLabel(field)));
        }
    });
}

QList<std::pair<QString, QStringList>> MainWindow::selectedTruckCells() const
{
    // The map sorts by column. Cells selected in column 2 of two rows and column 3 of one give
    // fields[1] with two trucks, then fields[2] with one.
    QMap<int, QStringList> trucksOfColumn;
    for (const QTableWidgetItem* item : ui->truckTable->selectedItems()) {
        // The name column has no field to set, so its selected cells are passed over.
        if (item->column() > 0 && item->row() < tableTrucks_.size())
            trucksOfColumn[item->column()].append(tableTrucks_[item->row()]);
    }
    QList<std::pair<QString, QStringList>> cells;
    for (auto column = trucksOfColumn.cbegin(); column != trucksOfColumn.cend(); ++column)
        cells.append({truckValueFields().value(column.key() - 1), column.value()});
    return cells;
}

// Writes the one text to all selected cells, field by field, converting it for each since only
// list fields split at bars. With nothing selected the session is not touched.
void MainWindow::setSelectedTruckValues()
{
    // Read before the first edit shows the table again.
    const QList<std::pair<QString, QStringList>> cells = selectedTruckCells();
    guarded([&] {
        QStringList refused;
        for (const auto& [field, trucks] : cells) {
            if (!session_.setTruckValue(trucks, field, fieldTextOfCell(field, ui->truckValueEdit->text())))
                refused.append(fieldLabel(field));
        }
        // Thrown after the loop, so one refused field does not stop the others: those accepted
        // stay set, and the message names all that were refused.
        if (!refused.isEmpty())
            throw TrinketeerError(tr("「%1」は %2 の値になりません。")
                                      .arg(ui->truckValueEdit->text(), refused.join(QStringLiteral(", "))));
    });
}

void MainWindow::resetSelectedTruckValues()
{
    // Taken before the first reset, as in setSelectedTruckValues(): a redraw between two fields
    // could change the rows the selection refers to.
    const QList<std::pair<QString, QStringList>> cells = selectedTruckCells();
    guarded([&] {
        for (const auto& [field, trucks] : cells)
            session_.resetTruckValue(trucks, field);
    });
}
