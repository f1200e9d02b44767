// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DigitsOnlySpinBox.h"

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
    return QSpinBox::validate(input, position);
}
