// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A spin box whose field takes digits only, as a numeric edit does: Qt's own
// would also let a sign in ("+5"). The group separators that the box itself
// shows are not input and stay allowed while the number is edited. A number
// above the maximum is refused as typed, and said: the box calls back, so
// that the window can name the limit.

#include <QSpinBox>

#include <functional>

class DigitsOnlySpinBox : public QSpinBox {
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString& input, int& position) const override;
    // Called when typed or pasted digits are refused for being above the maximum.
    void onAboveMaximum(std::function<void()> call) { aboveMaximum_ = std::move(call); }

private:
    std::function<void()> aboveMaximum_;
};
