// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' font: Segoe UI where it exists; elsewhere a font with
// Japanese glyphs whose Latin letters are about as narrow, so the texts fit
// the designed places.

#include <QFont>

QFont windowFont(int pixelSize);
