// SPDX-License-Identifier: GPL-3.0-or-later
// Truck lists on Linux: the system encoding is UTF-8.
#include "TruckListLines.h"
#include "support/CaseNames.h"

// Adds the cases whose result depends on UTF-8 to the shared table test. A byte that cannot be
// decoded becomes U+FFFD and the text around it stays, so a, FF, b gives three characters. In the
// last case the three-byte あ starts at offset 1022, so two bytes lie before offset 1024 and one
// after it, and they still have to join into one character.
INSTANTIATE_TEST_SUITE_P(Utf8, TruckListLines,
                         ::testing::Values(SplitCase{"a mark after the first line is a character",
                                                     "a\n\xEF\xBB\xBF"
                                                     "b",
                                                     {"a", QStringLiteral("\uFEFFb")}},
                                           SplitCase{"UTF-8 text", "スカニア\r\n", {QStringLiteral("スカニア")}},
                                           SplitCase{"invalid bytes replaced",
                                                     "a\xFF"
                                                     "b\n\xE3\x82\nc",
                                                     {QStringLiteral("a\uFFFDb"), QString::fromUtf8("\xE3\x82"), "c"}},
                                           SplitCase{"character split across the buffer",
                                                     padTo(1022) + "あ\n",
                                                     {QString(padTo(1022)) + QStringLiteral("あ")}}),
                         ByLabel());
