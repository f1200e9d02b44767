// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the tests judge a cabin picture's pixels: tinted by the highlight of
// the accessory, or the plain grey of a test's own cabin.

#include <QImage>
#include <QRgb>

bool isHighlightTinted(QRgb pixel);
bool isGreyish(QRgb pixel);
// How many pixels of the picture the highlight tints.
int highlightedPixels(const QImage& picture);
