// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spin box whose field takes digits only, as a numeric edit does: Qt's own
// would also let a sign in ("+5"). The group separators that the box itself
// shows are not input and stay allowed while the number is edited.

#include <QSpinBox>

class DigitsOnlySpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString& input, int& position) const override;
};
