// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AccessoryListDrops.h"

#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>

namespace {

// The item views' own format for rows dragged out of them.
const QString RowsFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");

// The row of list the drop carries: the one the data names, if that row of
// the list still shows what was dragged; -1 for anything else (another
// program's rows, another list's, a list changed since).
int droppedRow(const QTreeWidget& list, const QMimeData* data)
{
    if (!data || !data->hasFormat(RowsFormat))
        return -1;
    QByteArray bytes = data->data(RowsFormat);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    int dragged = -1;
    while (!stream.atEnd()) {
        int row = -1;
        int column = -1;
        QMap<int, QVariant> values;
        stream >> row >> column >> values;
        if (stream.status() != QDataStream::Ok)
            return -1;
        if (column != 0)
            continue;
        const QTreeWidgetItem* item = list.topLevelItem(row);
        if (dragged >= 0 || !item || item->text(0) != values.value(Qt::DisplayRole).toString())
            return -1;
        dragged = row;
    }
    return dragged;
}

} // namespace

AccessoryListDrops::AccessoryListDrops(QTreeWidget* list, Move move)
    : QObject(list)
    , list_(list)
    , move_(std::move(move))
{
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDropIndicatorShown(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setDefaultDropAction(Qt::MoveAction);
    list->viewport()->installEventFilter(this);
}

bool AccessoryListDrops::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_->viewport() || event->type() != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    // The view never moves or copies its own rows: the session moves the
    // accessory, and a drop it does not take changes nothing.
    drop->setDropAction(Qt::IgnoreAction);
    drop->accept();
    const int from = droppedRow(*list_, drop->mimeData());
    if (from < 0 || (drop->source() && drop->source() != list_))
        return true;
    // The row the item goes before: the one under the pointer, or the one
    // after it when the pointer is in its lower half; past the last row, the
    // end.
    const QPoint at = drop->position().toPoint();
    int before = list_->topLevelItemCount();
    if (QTreeWidgetItem* under = list_->itemAt(at)) {
        const QRect rect = list_->visualItemRect(under);
        before = list_->indexOfTopLevelItem(under) + (at.y() >= rect.center().y() ? 1 : 0);
    }
    const int to = before > from ? before - 1 : before;
    if (to != from)
        move_(from, to);
    return true;
}
