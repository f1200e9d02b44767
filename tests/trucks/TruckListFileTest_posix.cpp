// Truck lists on Linux: the system encoding is UTF-8, whose byte-order mark
// is skipped at the start of a file.
#include "TruckListLines.h"

INSTANTIATE_TEST_SUITE_P(Utf8, TruckListLines,
                         ::testing::Values(SplitCase{"byte-order mark skipped",
                                                     "\xEF\xBB\xBF"
                                                     "a\r\nb",
                                                     {"a", "b"}},
                                           SplitCase{"byte-order mark alone", "\xEF\xBB\xBF", {}},
                                           SplitCase{"byte-order mark only at the start",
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
                                                     {QString(padTo(1022)) + QStringLiteral("あ")}}));
