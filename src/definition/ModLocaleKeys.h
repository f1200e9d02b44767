// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mod's own locale files: whether the modder's locale/<lang>/local*.sii
// already define a name's key, in which case a run writes none of its own,
// so the mod never holds a second file defining the key and the modder's
// files are never rewritten.

#include <QString>

// Whether any locale/<lang>/local*.sii below rootFolder that a run did not
// write (a file at our own path with the bytes of localeFileText counts as
// ours) holds `key[]: "<key>"`.
bool modLocaleHoldsKey(const QString& rootFolder, const QString& key);
