// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the running system compares file names: on Windows "Manifest.sii" is
// the file manifest.sii, elsewhere another file.

#include <Qt>

#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif
