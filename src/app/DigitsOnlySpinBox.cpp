// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DigitsOnlySpinBox.h"

// Refuses whatever is not a digit or group separator, leaves the range to QSpinBox, and calls back
// when the refused number is too large.
QValidator::State DigitsOnlySpinBox::validate(QString& input, int& position) const
{
    const QString separator = locale().groupSeparator();
    QString digits = input;
    if (!separator.isEmpty())
        digits.remove(separator);
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return QValidator::Invalid;
    }
    const QValidator::State state = QSpinBox::validate(input, position);
    bool isNumber = false;
    const qlonglong value = digits.toLongLong(&isNumber);
    // A number too long for a qlonglong is above any maximum too.
    const bool above = !digits.isEmpty() && (!isNumber || value > maximum());
    // With a maximum of 100, 250 is reported; a refusal for another reason is not.
    if (state == QValidator::Invalid && above && aboveMaximum_)
        aboveMaximum_();
    return state;
}
