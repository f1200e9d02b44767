// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths of any length for Windows' own file calls, which otherwise stop at
// 260 characters: the "\\?\" forms, which the system passes on unchanged.

#include <QString>

#include <string>

// "\\?\C:\x" for "C:\x" and "\\?\UNC\server\share\x" for "\\server\share\x".
// A path already in such a form or a device path ("\\.\x") stays as it is,
// and so does a path that is not full. Expects a full path with backslashes,
// as GetFullPathNameW gives it: the "\\?\" forms skip the system's own
// clean-up of "." and ".." pieces, '/' and trailing dots and blanks.
QString withLongPathPrefix(const QString& fullPath);

// Windows only (LongPath_windows.cpp): the path made full by the system the
// way it always does, then in its "\\?\" form, for the W file calls.
std::wstring longNativePath(const QString& path);
