// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of the project's accessories the window makes: which one is
// selected, adding, copying, removing, renaming and moving them, and the
// selected one's values, trucks and values per truck.
#include "session/Session.h"

#include "base/TrinketeerError.h"
#include "storage/ProjectAccessories.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace {

// stem, else stem with the first free "_<n>" that fits the internal name's
// length (AccNameMaxLength), among the names taken.
QString freeName(const QString& stem, const QSet<QString>& taken)
{
    // An empty stem is never returned as it is: it falls through to the loop, which then starts
    // with "_2".
    if (!stem.isEmpty() && !taken.contains(stem))
        return stem;
    // Ends because taken is finite. With "accessory" taken the result is "accessory_2"; copying
    // that one gives "accessory_2_2", as an earlier suffix counts as part of the stem.
    for (int n = 2;; ++n) {
        const QString suffix = u'_' + QString::number(n);
        // The stem is cut, not the suffix, so the number that makes the name unique survives: for
        // "_10" the stem keeps at most AccNameMaxLength - 3 characters.
        const QString name = stem.left(AccNameMaxLength - suffix.size()) + suffix;
        if (!taken.contains(name))
            return name;
    }
}

QSet<QString> internalNames(const QList<Accessory>& accessories)
{
    QSet<QString> names;
    for (const Accessory& accessory : accessories)
        names.insert(accessory.values.accName);
    return names;
}

// What a project file reads back is the bound: one more would be saved and
// then lost on opening.
void refuseAddingPastTheBound(qsizetype count)
{
    // count is taken before the addition, so a project already holding MaxAccessories is refused.
    if (count >= MaxAccessories)
        throw TrinketeerError(
            QCoreApplication::translate("Session", "1 つのプロジェクトに入るアクセサリは %1 個までです。")
                .arg(MaxAccessories));
}

} // namespace

AccessoryDefinition Session::definition() const
{
    // Index 0 is the project's own definition; index n above it is moreAccessories[n - 1]. Every
    // use of selected_ on the stored project follows this shift.
    if (selected_ == 0)
        return project_.definition;
    AccessoryDefinition values = project_.moreAccessories[selected_ - 1].values;
    values.rootFolder = project_.definition.rootFolder;
    return values;
}

Accessory Session::accessoryAt(qsizetype index) const
{
    // Any index out of range, negative ones too, gives the first accessory instead of failing.
    if (index <= 0 || index > project_.moreAccessories.size())
        return Accessory{project_.definition, project_.definitionTrucks};
    Accessory accessory = project_.moreAccessories[index - 1];
    accessory.values.rootFolder = project_.definition.rootFolder;
    return accessory;
}

void Session::setDefinition(const AccessoryDefinition& definition)
{
    // definition() has the base folder filled in, so both sides compare in the same form and an
    // unchanged edit neither marks the project modified nor notifies.
    if (definition == this->definition())
        return;
    if (selected_ == 0) {
        project_.definition = definition;
    } else {
        // The base folder is the project's: kept with the first accessory.
        project_.definition.rootFolder = definition.rootFolder;
        AccessoryDefinition& values = project_.moreAccessories[selected_ - 1].values;
        values = definition;
        // Only the first accessory stores the folder; definition() and accessoryAt() put it back
        // when reading.
        values.rootFolder.clear();
    }
    modified_ = true;
    notifyChanged();
}

AccessoryTrucks& Session::selectedTrucks()
{
    return selected_ == 0 ? project_.definitionTrucks : project_.moreAccessories[selected_ - 1].trucks;
}

void Session::selectAccessory(qsizetype index)
{
    index = std::clamp<qsizetype>(index, 0, accessoryCount() - 1);
    if (index == selected_)
        return;
    // Selecting is no edit, so modified_ stays as it was.
    selected_ = index;
    notifyChanged();
}

void Session::takeAccessories(const QList<Accessory>& accessories, qsizetype index)
{
    setProjectAccessories(project_, accessories);
    // Clamped after the new list is stored, so that the count is the new one, and before
    // notifying, so that listeners find a valid selection.
    selected_ = std::clamp<qsizetype>(index, 0, accessoryCount() - 1);
    modified_ = true;
    notifyChanged();
}

void Session::addAccessory()
{
    // Checked before anything is changed: a throw leaves the project and the selection alone.
    refuseAddingPastTheBound(accessoryCount());
    QList<Accessory> all = accessoryList();
    Accessory added;
    added.values.accType = all[selected_].values.accType;
    added.values.accName = freeName(QStringLiteral("accessory"), internalNames(all));
    all.append(added);
    takeAccessories(all, all.size() - 1);
}

void Session::duplicateAccessory()
{
    refuseAddingPastTheBound(accessoryCount());
    QList<Accessory> all = accessoryList();
    Accessory copy = all[selected_];
    // The copied name is itself among the taken ones, so the copy always gets a suffix.
    copy.values.accName = freeName(copy.values.accName, internalNames(all));
    all.insert(selected_ + 1, copy);
    takeAccessories(all, selected_ + 1);
}

bool Session::removeAccessory()
{
    if (accessoryCount() <= 1)
        return false;
    QList<Accessory> all = accessoryList();
    all.removeAt(selected_);
    // The selection moves to the accessory that followed the removed one, or back by one at the
    // end: removing index 2 of three gives min(2, 1) = 1.
    takeAccessories(all, std::min(selected_, all.size() - 1));
    return true;
}

void Session::renameAccessory(const QString& name)
{
    AccessoryDefinition values = definition();
    values.accName = name;
    setDefinition(values);
}

void Session::moveAccessory(qsizetype from, qsizetype to)
{
    const qsizetype count = accessoryCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    QList<Accessory> all = accessoryList();
    all.move(from, to);
    // The selection follows its accessory, not its index. With 2 selected, moving 0 to 3 makes it
    // 1, and moving 3 to 1 makes it 3.
    qsizetype selected = selected_;
    if (selected == from)
        selected = to;
    else if (from < selected && to >= selected)
        --selected;
    else if (from > selected && to <= selected)
        ++selected;
    takeAccessories(all, selected);
}

void Session::setAccessoryTrucks(TruckChoice choice, const QStringList& chosen)
{
    AccessoryTrucks& trucks = selectedTrucks();
    if (trucks.choice == choice && trucks.chosen == chosen)
        return;
    trucks.choice = choice;
    trucks.chosen = chosen;
    modified_ = true;
    notifyChanged();
}

bool Session::setTruckValue(const QStringList& trucks, const QString& field, const QString& text)
{
    // The edit is tried on a copy, so a refused value leaves the project untouched. True means
    // accepted, even when nothing changed.
    Accessory accessory = selected();
    if (!::setTruckValue(accessory, trucks, field, text))
        return false;
    // Only the trucks part is compared and written back.
    if (accessory.trucks != selectedTrucks()) {
        selectedTrucks() = accessory.trucks;
        modified_ = true;
        notifyChanged();
    }
    return true;
}

void Session::resetTruckValue(const QStringList& trucks, const QString& field)
{
    Accessory accessory = selected();
    ::resetTruckValue(accessory, trucks, field);
    if (accessory.trucks == selectedTrucks())
        return;
    selectedTrucks() = accessory.trucks;
    modified_ = true;
    notifyChanged();
}
