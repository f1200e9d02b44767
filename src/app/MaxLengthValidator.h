// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A length limit on what the user types or pastes into a line edit. A longer
// text that the program sets (a loaded name) is taken whole, and the user may
// then not make it longer; once the user shortens it, the limit comes back
// down with it, never below the usual one.

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(int maxLength, QLineEdit* edit)
        : QValidator(edit)
        , maxLength_(maxLength)
        , limit_(maxLength)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            limit_ = std::max(maxLength_, std::min(limit_, static_cast<int>(text.size())));
        });
    }
    State validate(QString& input, int&) const override { return input.size() <= limit_ ? Acceptable : Invalid; }
    // Called before the program sets text, which the edit takes unchecked.
    void allowProgramText(const QString& text) { limit_ = std::max(maxLength_, static_cast<int>(text.size())); }

private:
    int maxLength_;
    int limit_;
};
