#pragma once
// CityHash64 as of CityHash 1.0.3 (64 bits, no seed): the hash by which HashFS
// archives find an entry from its path. Later CityHash versions give other
// values, so this is kept to that one version.

#include <QByteArrayView>

#include <cstdint>

std::uint64_t cityHash64(QByteArrayView bytes);
