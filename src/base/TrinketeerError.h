// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one exception type of the program: it carries the text that the user
// sees in the general error report.

#include <QString>

#include <exception>

class TrinketeerError : public std::exception {
public:
    explicit TrinketeerError(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8())
    {
    }

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
