// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/CityHash.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>

struct HashCase {
    const char* input;
    std::uint64_t hash;
};

void PrintTo(const HashCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"' << " (" << std::strlen(c.input) << " bytes)";
}

class CityHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(CityHash, GivesTheGamesHashOfThePath)
{
    const HashCase& c = GetParam();
    EXPECT_EQ(cityHash64(QByteArrayView(c.input, static_cast<qsizetype>(std::strlen(c.input)))), c.hash)
        << std::hex << cityHash64(QByteArrayView(c.input, static_cast<qsizetype>(std::strlen(c.input))));
}

// Every length class of the hash: 0, 1-3, 4-8, 9-16, 17-32, 33-64, and
// beyond 64 bytes, where 1.0.3 differs from the versions before it.
INSTANTIATE_TEST_SUITE_P(
    Vectors, CityHash,
    ::testing::Values(
        // The published vectors of game paths.
        HashCase{"", 0x9ae16a3b2f90404fULL}, HashCase{"def", 0x2c6f469efb31c45aULL},
        HashCase{"def/vehicle", 0x24fdaf288cc01f62ULL}, HashCase{"def/vehicle/truck", 0x8e71097578bca5e6ULL},
        HashCase{"manifest.sii", 0xb97fff7ce7377c95ULL}, HashCase{"version.sii", 0x02d338506339918dULL},
        HashCase{"locale/en_us/local.sii", 0x748a55bf49e4f39eULL},
        HashCase{"def/vehicle/truck/scania.s_2016/data.sii", 0x3a01a9f02452908eULL},
        // Paths of 65 and 74 bytes: the hashes stored for them in the ATS
        // def.scs of ../shared/gamedata, which a packer that is not ours wrote.
        HashCase{"def/vehicle/truck/westernstar.5700xe/accessory/toystand/steel.sii", 0x8915c314467642c6ULL},
        HashCase{"def/vehicle/truck/freightliner.cascadia2019/accessory/cablight/chrome.sii", 0x5fec164d7fe9f7f8ULL},
        // 164 bytes, two passes and an overlapping last block, from a Python
        // transcription of the 1.0.3 algorithm (arbitrary-precision integers
        // masked to 64 bits) that agrees on every vector above:
        //   path = 'def/vehicle/truck/' + 'x'*40 + '/accessory/' + 'y'*60 + '/' + 'z'*30 + '.sii'
        HashCase{"def/vehicle/truck/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx/accessory/"
                 "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy/zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz.sii",
                 0xf5930b53312988eaULL},
        // Short inputs of the remaining classes, from the same transcription.
        HashCase{"a", 0x2420662cd003acfaULL}, HashCase{"abcd", 0xf75a3b8a1499428dULL}),
    ByLabel());
