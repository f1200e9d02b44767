// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table test of how truck list bytes become entries; its cases are
// instantiated by the portable file and by one file per system encoding.

#include "support/TestFiles.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Fills up to `length` bytes with 'x' so that what follows starts at that offset.
inline QByteArray padTo(qsizetype length)
{
    return QByteArray(length, 'x');
}

struct SplitCase {
    const char* label;
    QByteArray bytes;
    QStringList entries;
};

inline void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.label;
}

class TruckListLines : public ::testing::TestWithParam<SplitCase> {};
