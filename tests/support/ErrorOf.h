// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a failing call tells the user.

#include "base/TrinketeerError.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

// The message of the TrinketeerError that the call throws; the test fails
// when it throws none.
inline QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const TrinketeerError& error) {
        return error.message();
    }
    ADD_FAILURE() << "the call succeeded; an error was expected";
    return QString();
}
