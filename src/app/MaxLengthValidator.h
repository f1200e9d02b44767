#pragma once
// A length limit on what the user types or pastes into a line edit. A longer
// text that the program sets (a loaded name) is taken whole, and the user may
// then not make it longer.

#include <QValidator>

#include <algorithm>

class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(int maxLength, QObject* parent)
        : QValidator(parent)
        , maxLength_(maxLength)
        , limit_(maxLength)
    {
    }
    State validate(QString& input, int&) const override { return input.size() <= limit_ ? Acceptable : Invalid; }
    void allowProgramText(const QString& text) { limit_ = std::max(maxLength_, static_cast<int>(text.size())); }

private:
    int maxLength_;
    int limit_;
};
