// SPDX-License-Identifier: GPL-3.0-or-later
// The full path as Windows makes it (GetFullPathNameW, which takes any
// length), in its long form.
#include "base/LongPath.h"

#include <QDir>

#include <windows.h>

std::wstring longNativePath(const QString& path)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD needed = ::GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return native; // the call that gets it reports the system's reason
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(native.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return native;
    full.resize(length);
    return withLongPathPrefix(QString::fromStdWString(full)).toStdWString();
}
