// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a failed property aborts, so libFuzzer keeps
// the input as a crash and fuzz/run fails.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void propertyFailed(const char* property, const QString& detail = {})
{
    std::fprintf(stderr, "\nproperty failed: %s\n%s\n", property, detail.toUtf8().constData());
    std::abort();
}

inline void check(bool holds, const char* property, const QString& detail = {})
{
    if (!holds)
        propertyFailed(property, detail);
}

// The input without a copy; valid for the call only.
inline QByteArray inputBytes(const std::uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
