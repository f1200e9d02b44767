// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A length limit on what the user types or pastes into a line edit. A longer
// text that the program sets (a loaded name) is taken whole, and the user may
// then not make it longer; once the user shortens it, the limit comes back
// down with it, never below the usual one. Input refused for its length is
// said: the validator calls back, so that the window can name the limit.

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <functional>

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
    State validate(QString& input, int&) const override
    {
        if (input.size() <= limit_)
            return Acceptable;
        if (tooLong_)
            tooLong_();
        return Invalid;
    }
    int maxLength() const { return maxLength_; }
    void onTooLong(std::function<void()> call) { tooLong_ = std::move(call); }
    // Called before the program sets text, which the edit takes unchecked.
    void allowProgramText(const QString& text) { limit_ = std::max(maxLength_, static_cast<int>(text.size())); }

private:
    int maxLength_;
    int limit_;
    std::function<void()> tooLong_;
};
