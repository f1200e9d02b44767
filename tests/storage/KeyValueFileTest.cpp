// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/KeyValueFile.h"
#include "base/TrinketeerError.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks the store of sections and keys from parsing to the bytes it writes. Most tests build it
// in memory with fromBytes and look at readText, readNumber or toBytes; those about opening and
// writeBack use real files in a temporary folder. Together they pin down one written form: a byte
// order mark, CR LF breaks and a blank line after each section. Names match without regard to case
// while the file's own spelling is kept, and a value that is missing or cannot be parsed gives the
// caller's default.
const QString S = QStringLiteral("S");
const QString K = QStringLiteral("K");

// Puts the value into a store with the single section S and key K, without touching the disk. The
// value may hold no line break, since that would end its line.
KeyValueFile storeWithValue(const QString& value)
{
    return KeyValueFile::fromBytes(QStringLiteral("x.ini"), ("[S]\r\nK=" + value + "\r\n").toUtf8());
}

} // namespace

struct NumberCase {
    const char* text;
    // Empty where the text is no number and the default must come back.
    std::optional<qint32> expected;
};

// The quotes keep the row with the empty text visible in a failure message.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class NumberGrammar : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberGrammar, ParsesOrGivesDefault)
{
    const NumberCase& c = GetParam();
    // Read as UTF-8 because one row holds full-width digits, which must not count as digits.
    const KeyValueFile store = storeWithValue(QString::fromUtf8(c.text));
    // -77 is no row's expected number, so getting it back can only mean the default was used.
    EXPECT_EQ(store.readNumber(S, K, -77), c.expected.value_or(-77)) << "value: '" << c.text << "'";
}

// Decimal text has to fit a signed 32-bit number, so 2147483648 gives the default. Hexadecimal may
// fill all 32 bits and is taken as the bit pattern: 0xFFFFFFFF is -1 and 0x80000000 the minimum,
// while 0x100000000 needs a 33rd bit and is refused. "0x", "$" and "x" all mark hexadecimal, so
// $1F is 1 * 16 + 15 = 31. A single sign may stand before the prefix, as in -0x10.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberGrammar,
    ::testing::Values(NumberCase{"0x10", 16}, NumberCase{"0X10", 16}, NumberCase{"$1F", 31}, NumberCase{"$1f", 31},
                      NumberCase{"x1F", 31}, NumberCase{"X1f", 31}, NumberCase{"-5", -5}, NumberCase{"+7", 7},
                      NumberCase{"0", 0}, NumberCase{"007", 7}, NumberCase{"2147483647", 2147483647},
                      NumberCase{"-2147483648", std::numeric_limits<qint32>::min()},
                      NumberCase{"2147483648", std::nullopt}, NumberCase{"-2147483649", std::nullopt},
                      NumberCase{"99999999999999999999", std::nullopt}, NumberCase{"0xFFFFFFFF", -1},
                      NumberCase{"$FFFFFFFF", -1}, NumberCase{"0x80000000", std::numeric_limits<qint32>::min()},
                      NumberCase{"-0x10", -16}, NumberCase{"-$1", -1}, NumberCase{"0x100000000", std::nullopt},
                      NumberCase{"12abc", std::nullopt}, NumberCase{"", std::nullopt}, NumberCase{"0x", std::nullopt},
                      NumberCase{"$", std::nullopt}, NumberCase{"-", std::nullopt}, NumberCase{"+", std::nullopt},
                      NumberCase{"--1", std::nullopt}, NumberCase{"0xG", std::nullopt}, NumberCase{"1.5", std::nullopt},
                      NumberCase{"1 2", std::nullopt}, NumberCase{"１２", std::nullopt}),
    ByLabel{.spellSigns = true});

TEST(KeyValueFile, ReadsValuesWithTheirDefaults)
{
    const KeyValueFile store = KeyValueFile::fromBytes(
        QStringLiteral("x.ini"),
        "[Data]\r\nText=  padded value\t \r\nEmpty=\r\nBare\r\nTwo=2\r\nYes=yes\r\nZero=0\r\n");
    // Spelled unlike the header [Data], so every look-up through it also checks that section names
    // ignore case.
    const QString data = QStringLiteral("data");

    EXPECT_EQ(store.readText(data, QStringLiteral("TEXT"), QStringLiteral("d")), QStringLiteral("padded value"));
    // "Empty=" holds a value, the empty text, so the default is not used. "Bare" has no '=' and
    // counts as having no value, so there it is.
    EXPECT_EQ(store.readText(data, QStringLiteral("Empty"), QStringLiteral("d")), QString());
    EXPECT_EQ(store.readText(data, QStringLiteral("Bare"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(store.readText(data, QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(store.readText(QStringLiteral("Nowhere"), QStringLiteral("Text"), QStringLiteral("d")),
              QStringLiteral("d"));

    // A flag is read as a number and is true for anything but 0, so 2 counts as set.
    EXPECT_TRUE(store.readFlag(data, QStringLiteral("Two"), false));
    EXPECT_FALSE(store.readFlag(data, QStringLiteral("Zero"), true));
    // "yes" is no number, so the default decides. Asking with both defaults shows that the text
    // itself has no say; an empty value behaves the same way.
    EXPECT_TRUE(store.readFlag(data, QStringLiteral("Yes"), true));
    EXPECT_FALSE(store.readFlag(data, QStringLiteral("Yes"), false));
    EXPECT_TRUE(store.readFlag(data, QStringLiteral("Empty"), true));
}

TEST(KeyValueFile, TrimsOnlyControlCharactersAndSpaces)
{
    // U+3000 (ideographic space) is not trimmed; tabs, spaces and U+001F are.
    const KeyValueFile store = KeyValueFile::fromBytes(
        QStringLiteral("x.ini"), QStringLiteral("[S]\r\n\x1f K \t=\t\u3000値\u3000 \x1f\r\n").toUtf8());
    EXPECT_EQ(store.readText(S, K, QString()), QStringLiteral("\u3000値\u3000"));
}

// What the format promises: a file in the form writeBack writes comes back
// byte for byte, whatever it holds (keys in any case, keys the program never
// writes, keys without a value, '=' in a value, text beyond ASCII).
TEST(KeyValueFile, RoundTripsAWrittenFileByteForByte)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("settings.ini"));
    // Already in the written form, so any difference after writeBack comes from the store. The
    // trailing U+3000 and the second '=' are there to catch trimming or splitting that goes too
    // far.
    const QByteArray written = keyValueBytes({"[window]", "left=-12", "TOP=$1F", "", "[Plugin ä]", "formula=a=b",
                                              "bare key", "名前=アヒル\u3000", "empty=", "", "[Option]",
                                              "LastProject=C:\\mods\\プロジェクト.trnprj", ""});
    writeBytes(path, written);

    KeyValueFile store(path);
    store.writeBack();
    EXPECT_EQ(readBytes(path), written);

    // Writing a value a key already holds changes nothing either.
    store.writeNumber(QStringLiteral("Window"), QStringLiteral("Left"), -12);
    store.writeText(QStringLiteral("OPTION"), QStringLiteral("lastproject"),
                    QStringLiteral("C:\\mods\\プロジェクト.trnprj"));
    store.writeBack();
    EXPECT_EQ(readBytes(path), written);
}

// Any other file comes back in that form: comments, blank lines, lines before
// the first header and repeated sections are dropped, every line ends in CR
// LF, and everything else stays where it was.
TEST(KeyValueFile, WriteBackKeepsWhatWasReadAndDropsOnlyWhatOpeningSkips)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("project.trnprj"));
    // Mixes CR LF, LF and a lone CR, and ends without any break, so each kind must end a line and
    // the last line must count as well.
    writeBytes(path,
               "\xEF\xBB\xBF"
               "orphan=before any header\r\n"
               "; a comment\n"
               "[data1]\r"
               "  basepath = C:\\mods\\duck  \r\n"
               "formula=a=b\n"
               "bare key\r\n"
               "\r\n"
               "BasePath=second occurrence\r\n"
               "[Other]\n"
               "x=1\n"
               "[DATA1]\r\n"
               "dropped=yes\r\n"
               "[ Spaced ]\r\n"
               "empty=");

    KeyValueFile store(path);
    // The first of two BasePath lines gives the value, with the blanks around key and value
    // trimmed.
    EXPECT_EQ(store.readText(QStringLiteral("Data1"), QStringLiteral("BasePath"), QString()),
              QStringLiteral("C:\\mods\\duck"));
    EXPECT_EQ(store.readText(QStringLiteral("Data1"), QStringLiteral("Formula"), QString()), QStringLiteral("a=b"));
    // Keys under the second [DATA1] are not merged into the first; the whole repeated section is
    // skipped.
    EXPECT_EQ(store.readText(QStringLiteral("Data1"), QStringLiteral("Dropped"), QStringLiteral("-")),
              QStringLiteral("-"));
    // The blanks inside the brackets are trimmed from the section name, and it is written back as
    // [Spaced].
    EXPECT_EQ(store.readText(QStringLiteral("Spaced"), QStringLiteral("Empty"), QStringLiteral("-")), QString());

    // Four kinds of write: a key with a value, a bare key, a new key in an existing section and a
    // key in a new section. The first two change their line in place, the third goes to the end of
    // its section and the last makes a section at the end of the file.
    store.writeText(QStringLiteral("Data1"), QStringLiteral("BASEPATH"), QStringLiteral("/home/m/duck"));
    store.writeText(QStringLiteral("DATA1"), QStringLiteral("Bare Key"), QStringLiteral("now valued"));
    store.writeNumber(QStringLiteral("other"), QStringLiteral("Count"), -12);
    store.writeFlag(QStringLiteral("Option"), QStringLiteral("OverWrite"), true);
    store.writeBack();

    // A repeated key keeps its line, unlike a repeated section. Names stay as first spelled, so
    // BASEPATH is written to "basepath" and "Bare Key" to "bare key".
    EXPECT_EQ(readBytes(path),
              QByteArray("\xEF\xBB\xBF"
                         "[data1]\r\n"
                         "basepath=/home/m/duck\r\n"
                         "formula=a=b\r\n"
                         "bare key=now valued\r\n"
                         "BasePath=second occurrence\r\n"
                         "\r\n"
                         "[Other]\r\n"
                         "x=1\r\n"
                         "Count=-12\r\n"
                         "\r\n"
                         "[Spaced]\r\n"
                         "empty=\r\n"
                         "\r\n"
                         "[Option]\r\n"
                         "OverWrite=1\r\n"
                         "\r\n"));
}

TEST(KeyValueFile, FilesWithAndWithoutByteOrderMarkReadTheSame)
{
    const QByteArray body = "[S]\nK=値\n";
    const KeyValueFile withMark = KeyValueFile::fromBytes(QStringLiteral("a"), "\xEF\xBB\xBF" + body);
    const KeyValueFile without = KeyValueFile::fromBytes(QStringLiteral("b"), body);
    EXPECT_EQ(withMark.readText(S, K, QString()), QStringLiteral("値"));
    EXPECT_EQ(without.readText(S, K, QString()), QStringLiteral("値"));
    // The mark is not part of the content: reading drops it and writing puts it in front either
    // way, so both stores give the same bytes.
    EXPECT_EQ(withMark.toBytes(), without.toBytes());
}

TEST(KeyValueFile, MissingFileOrFolderGivesAnEmptyStoreAndWriteBackCreatesTheFile)
{
    TempFolder folder;
    // A path that leads to a folder opens as an empty store, just as a missing file does. Failing
    // is left to writeBack.
    const KeyValueFile onFolder(folder.path());
    EXPECT_TRUE(onFolder.sections().empty());

    const QString path = folder.file(QStringLiteral("new.ini"));
    KeyValueFile store(path);
    EXPECT_TRUE(store.sections().empty());
    EXPECT_FALSE(QFile::exists(path)) << "opening must not create the file";
    store.writeBack();
    // A store without sections is written as the three bytes of the byte order mark alone.
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF"));
}

TEST(KeyValueFile, InvalidUtf8FailsWithTheEncodingError)
{
    // Each text is wrong in a different way, so a decoder that lets through just one kind, such as
    // surrogates or overlong forms, is caught.
    const QByteArray invalid[] = {
        "[S]\r\nK=\xFF\r\n",             // a byte that never occurs
        "[S]\r\nK=\x93\xfa\x96\x7b\r\n", // Shift-JIS text
        "[S]\r\nK=\xC0\xAF\r\n",         // overlong form
        "[S]\r\nK=\xED\xA0\x80\r\n",     // a surrogate
        "[S]\r\nK=\xF4\x90\x80\x80\r\n", // beyond U+10FFFF
        "[S]\r\nK=\xE3\x81",             // cut short at the end
    };
    TempFolder folder;
    for (const QByteArray& bytes : invalid) {
        const QString path = folder.file(QStringLiteral("bad.ini"));
        writeBytes(path, bytes);
        try {
            KeyValueFile store(path);
            // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the
            // test at the first one. The bytes are shown in hex because they are no valid text.
            ADD_FAILURE() << "opened " << bytes.toHex().constData();
        } catch (const TrinketeerError& e) {
            EXPECT_EQ(e.message(), KeyValueFile::encodingErrorText(path));
        }
    }
}

TEST(KeyValueFile, WriteBackIntoAMissingFolderNamesThePath)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("no/such/folder/p.trnprj"));
    // Opening does not mind that the folder is missing; the error comes with writeBack, which does
    // not create folders.
    KeyValueFile store(path);
    store.writeText(S, K, QStringLiteral("v"));
    try {
        store.writeBack();
        FAIL() << "writeBack succeeded";
    } catch (const TrinketeerError& e) {
        // The message has the path with the platform's own separators, so the expected text is
        // converted the same way.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.message().toStdString();
    }
}

TEST(KeyValueFile, WriteBackOntoAFolderFailsAndLeavesIt)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("folder.ini"));
    // Puts a folder where the file would go, so opening gives an empty store and the write has
    // nowhere to land.
    ASSERT_TRUE(QDir().mkpath(path));
    KeyValueFile store(path);
    store.writeText(S, K, QStringLiteral("v"));
    EXPECT_THROW(store.writeBack(), TrinketeerError);
    // The failed write must not have replaced the folder with a file.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(KeyValueFile, NamesMatchWithoutRegardToCaseBeyondAscii)
{
    struct Pair {
        const char16_t* stored;
        const char16_t* asked;
        bool same;
    };
    // Besides matches, the table holds near misses: an accent, a name that is the beginning of
    // another, and "ss" against "ß", which would be equal under full case folding.
    const Pair pairs[] = {
        {u"ÄÖÜ", u"äöü", true},
        {u"ΣΊΣΥΦΟΣ", u"σίσυφος", true},
        {u"ς", u"Σ", true},                   // final sigma folds to sigma
        {u"\u212A", u"k", true},              // Kelvin sign
        {u"\U00010400", u"\U00010428", true}, // Deseret, beyond the BMP
        {u"a", u"ä", false},
        {u"Line1", u"Line10", false},
        {u"ss", u"ß", false}, // simple folding only
    };
    for (const Pair& p : pairs) {
        const QString stored = QString::fromUtf16(p.stored);
        const QString asked = QString::fromUtf16(p.asked);
        KeyValueFile store
            = KeyValueFile::fromBytes(QStringLiteral("x.ini"), QStringLiteral("[%1]\r\n%1=v\r\n").arg(stored).toUtf8());
        // The same text is both section and key, so one read checks the matching of both kinds of
        // name.
        EXPECT_EQ(store.readText(asked, asked, QStringLiteral("-")), p.same ? QStringLiteral("v") : QStringLiteral("-"))
            << stored.toStdString() << " / " << asked.toStdString();
        store.writeText(asked, asked, QStringLiteral("w"));
        // A matching name reuses the section that is there, which leaves one; any other name adds
        // a second.
        EXPECT_EQ(store.sections().size(), p.same ? 1u : 2u) << stored.toStdString();
    }
}

TEST(KeyValueFile, ReadsEveryLineOfALargeFileWithMixedBreaks)
{
    // Long lines, '=' far into a line, a line without '=' before one with it,
    // breaks of every kind, and keys written after the first look-up.
    const char* breaks[] = {"\r\n", "\n", "\r"};
    QByteArray bytes = "[Big]\r\n";
    for (int i = 0; i < 3000; ++i) {
        const QByteArray key = "key number " + QByteArray::number(i);
        // Every seventh key has no '=' but trailing blanks; the others get i % 40 extra '=' signs
        // in the value. For i = 41 the line is "key number 41 =  value =41".
        bytes += i % 7 == 0 ? key + "    \t" : key + " =  value " + QByteArray(i % 40, '=') + QByteArray::number(i);
        bytes += breaks[i % 3];
    }
    // Repeats key 1 in capitals at the very end, so the loop below fails for i = 1 if a later line
    // wins over the first.
    bytes += "KEY NUMBER 1=the second one does not count\r\n";

    KeyValueFile store = KeyValueFile::fromBytes(QStringLiteral("big.ini"), bytes);
    const QString big = QStringLiteral("big");
    for (int i = 0; i < 3000; ++i) {
        const QString key = QStringLiteral("Key Number %1").arg(i);
        // Rebuilds the value from i. A bare key must give the default "-", and the two blanks
        // before "value" must be gone.
        const QString expected
            = i % 7 == 0 ? QStringLiteral("-") : QStringLiteral("value ") + QString(i % 40, u'=') + QString::number(i);
        ASSERT_EQ(store.readText(big, key, QStringLiteral("-")), expected) << i;
    }
    // These keys are added after 3000 look-ups, so anything the store built to find keys quickly
    // has to take in later writes too.
    for (int i = 0; i < 500; ++i)
        store.writeNumber(big, QStringLiteral("new %1").arg(i), i);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(store.readNumber(big, QStringLiteral("NEW %1").arg(i), -1), i);
    // 3000 generated lines, the repeated key and 500 new keys make 3501: bare keys and repeats are
    // entries as well.
    EXPECT_EQ(store.sections().at(0).entries.size(), 3501u);
}

TEST(KeyValueFile, TextsOutliveTheStoreAndCopiesAreIndependent)
{
    // Declared outside the block so that it outlives the store it is read from; a text that merely
    // pointed into the store's memory would no longer hold here.
    QString value;
    std::optional<KeyValueFile> copy;
    {
        KeyValueFile original = KeyValueFile::fromBytes(QStringLiteral("x.ini"), "[S]\r\nK=read\r\nL=other\r\n");
        original.writeText(S, QStringLiteral("New"), QStringLiteral("written"));
        // Copied after New is written and before K is changed, so the copy must have the first and
        // not the second.
        copy = original;
        original.writeText(S, K, QStringLiteral("changed in the original only"));
        value = original.readText(S, K, QString());
    }
    EXPECT_EQ(value, QStringLiteral("changed in the original only"));
    EXPECT_EQ(copy->readText(S, K, QString()), QStringLiteral("read"));
    EXPECT_EQ(copy->readText(S, QStringLiteral("new"), QString()), QStringLiteral("written"));
    EXPECT_EQ(copy->toBytes(), QByteArray("\xEF\xBB\xBF[S]\r\nK=read\r\nL=other\r\nNew=written\r\n\r\n"));
}

TEST(KeyValueFile, RemovedKeyLeavesEveryLineOfItAndComesBackWhereItWasWhenWritten)
{
    // Game stands twice in [S] in different case and once in [T], so the removal has to take both
    // lines of the one section and leave the other section alone.
    KeyValueFile store = KeyValueFile::fromBytes(
        QStringLiteral("x.ini"),
        keyValueBytes({"[S]", "A=1", "Game=ats", "B=2", "GAME=second", "", "[T]", "Game=t", ""}));

    store.removeKey(u"s", u"game");
    EXPECT_EQ(store.readText(S, u"Game", QStringLiteral("none")), QStringLiteral("none"))
        << "the repeat below the first line must not surface";
    EXPECT_EQ(store.toBytes(), keyValueBytes({"[S]", "A=1", "B=2", "", "[T]", "Game=t", ""}));
    store.removeKey(u"Missing", u"Game"); // no section: nothing to do
    store.removeKey(S, u"Missing");

    store.writeText(S, QStringLiteral("Game"), QStringLiteral("ets2"));
    // The key returns between A and B, where its first line stood, and not at the end as a new key
    // would. The two removals that found nothing have left no trace either, not even an empty
    // [Missing] section.
    EXPECT_EQ(store.toBytes(), keyValueBytes({"[S]", "A=1", "Game=ets2", "B=2", "", "[T]", "Game=t", ""}));
    EXPECT_EQ(store.readText(S, u"GAME", QString()), QStringLiteral("ets2"));
}
