// SPDX-License-Identifier: GPL-3.0-or-later
// The limits of the internal name, the price and the unlock level: each
// field's tool tip names its limit, and input that hits it is refused with a
// note beside the field instead of being cut or changed without a word.
#include "app/DigitsOnlySpinBox.h"
#include "app/MainWindow.h"
#include "app/MaxLengthValidator.h"
#include "ui_MainWindow.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Where the spin boxes' notes stand: in the free room to the right of each.
constexpr QRect PriceNotePlace(255, 61, 110, 15);
constexpr QRect UnlockNotePlace(559, 61, 68, 15);
constexpr int NoteMargin = 6;

QLabel* makeNote(QWidget* parent, const char* name)
{
    auto* note = new QLabel(parent);
    note->setObjectName(QString::fromLatin1(name));
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    note->setPalette(palette);
    note->hide();
    return note;
}

// The field's own tool tip with the limit as its last line; run again, it
// replaces the line it added before.
void setLimitLine(QWidget* field, const QString& line)
{
    QString tip = field->toolTip();
    const QString before = field->property("limitLine").toString();
    if (!before.isEmpty() && tip.endsWith(before))
        tip.chop(before.size());
    const QString added = tip.isEmpty() ? line : QStringLiteral("\n") + line;
    field->setProperty("limitLine", added);
    field->setToolTip(tip + added);
}

} // namespace

void MainWindow::setUpLimitNotes()
{
    priceLimitNote_ = makeNote(ui->menuGroup, "priceLimitNote");
    unlockLimitNote_ = makeNote(ui->menuGroup, "unlockLimitNote");
    // The name's note stands in the field's own free room, right of the
    // eleven characters it may hold.
    internalNameLimitNote_ = makeNote(ui->internalNameEdit, "internalNameLimitNote");
    internalNameLimitNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const auto showNote = [](QLabel* note) { return [note] { note->show(); }; };
    ui->priceSpin->onAboveMaximum(showNote(priceLimitNote_));
    ui->unlockSpin->onAboveMaximum(showNote(unlockLimitNote_));
    accNameValidator_->onTooLong(showNote(internalNameLimitNote_));
    // The note stays until the field takes another value.
    // (The spin boxes' own text: a number being typed need not be one yet.)
    connect(ui->priceSpin->findChild<QLineEdit*>(), &QLineEdit::textChanged, priceLimitNote_, &QWidget::hide);
    connect(ui->unlockSpin->findChild<QLineEdit*>(), &QLineEdit::textChanged, unlockLimitNote_, &QWidget::hide);
    connect(ui->internalNameEdit, &QLineEdit::textChanged, internalNameLimitNote_, &QWidget::hide);
}

void MainWindow::retranslateLimits()
{
    // Numbers as the boxes show them, with their group separators.
    QLocale locale = ui->priceSpin->locale();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString priceLimit = tr("上限 %1").arg(locale.toString(ui->priceSpin->maximum()));
    const QString unlockLimit = tr("上限 %1").arg(locale.toString(ui->unlockSpin->maximum()));
    const QString nameLimit = tr("%1 文字まで").arg(accNameValidator_->maxLength());
    // Placed again after fitLabels() sized every label to its text.
    priceLimitNote_->setText(priceLimit);
    priceLimitNote_->setGeometry(PriceNotePlace);
    unlockLimitNote_->setText(unlockLimit);
    unlockLimitNote_->setGeometry(UnlockNotePlace);
    internalNameLimitNote_->setText(nameLimit);
    setLimitLine(ui->priceSpin,
                 tr("%1 から %2 まで")
                     .arg(locale.toString(ui->priceSpin->minimum()), locale.toString(ui->priceSpin->maximum())));
    setLimitLine(ui->unlockSpin,
                 tr("%1 から %2 まで")
                     .arg(locale.toString(ui->unlockSpin->minimum()), locale.toString(ui->unlockSpin->maximum())));
    // The internal name's own tool tip says its limit already.

    QLineEdit* edit = ui->internalNameEdit;
    const int noteWidth = internalNameLimitNote_->fontMetrics().horizontalAdvance(nameLimit) + NoteMargin;
    internalNameLimitNote_->setGeometry(edit->width() - noteWidth - NoteMargin, 0, noteWidth, edit->height());
    edit->setTextMargins(0, 0, noteWidth + NoteMargin, 0);
}
