// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveTestSupport.h"

#include "base/TrinketeerError.h"
#include "support/CaseNames.h"
#include "support/Printers.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The reasons that several cases share. Messages are compared in full, so a change of wording in
// the reader has to be made here as well.
const QString truncated = u"ファイルが途中で切れています。"_s;
const QString damagedTable = u"エントリ表が壊れています。"_s;
const QString damagedData = u"データが壊れています。"_s;
const QString encrypted = u"暗号化されたデータは読み込めません。"_s;
const QString notAnArchive = u"HashFS アーカイブでも zip でもありません。"_s;

// A compressed file, a stored one, and the root's listing.
const TestArchiveFiles files{{u"a.sii"_s, {"hello hello hello hello"}}, {u"s.sii"_s, {"stored", false}}};

using Edit = std::function<void(QByteArray& bytes)>;

// Builds a v1 archive of the two files. A layout changes the tables while the archive is being
// built, whereas edit works on the finished bytes, for damage to the header or a cut. With no
// arguments the archive is whole.
QByteArray v1(const Edit& edit = {}, HashFsLayout layout = {})
{
    QByteArray bytes = hashFsV1Bytes(files, layout);
    // Calling an empty std::function throws, hence the check.
    if (edit)
        edit(bytes);
    return bytes;
}

// The v2 counterpart of v1(), with the same split between layout and edit. A damaged table has to
// go through the layout here, because v2 stores its tables compressed and the finished bytes could
// not be patched in place.
QByteArray v2(const Edit& edit = {}, HashFsLayout layout = {})
{
    QByteArray bytes = hashFsV2Bytes(files, layout);
    if (edit)
        edit(bytes);
    return bytes;
}

// An edit of a path's v1 record: field at offset 8 (data offset, 8 bytes),
// 16 (flags), 24 (size) or 28 (stored size).
HashFsLayout v1Record(const QString& path, int field, quint64 value)
{
    // Captures by value: the lambda runs later, inside hashFsV1Bytes, when the parameters of this
    // function are gone.
    return {.editTables = [=](QByteArray& entries, QByteArray&) {
        char* record = recordOf(entries, 32, path);
        // The data offset is the one field of eight bytes. Writing the others at that width would
        // spill into the next field, for instance from the flags at 16 into the bytes at 20.
        if (field == 8)
            qToLittleEndian<quint64>(value, record + field);
        else
            qToLittleEndian<quint32>(static_cast<quint32>(value), record + field);
    }};
}

// An edit of the metadata of a path's v2 entry: `word` 0 is its chunk
// descriptor, 1 to 4 the chunk's data words. Or the record's metadata index.
HashFsLayout v2Chunk(const QString& path, int word, quint32 value)
{
    return {.editTables = [=](QByteArray& entries, QByteArray& metadata) {
        char* record = recordOf(entries, 16, path);
        const quint32 index = qFromLittleEndian<quint32>(record + 8);
        // A negative word changes the index in the record and leaves the metadata as it is, so the
        // record points somewhere else.
        if (word < 0) {
            qToLittleEndian<quint32>(value, record + 8);
            return;
        }
        // The low 24 bits of the descriptor are the index of the chunk's first data word, and
        // words are four bytes long. If those bits hold 5, word 4 is at index 5 + 4 - 1 = 8, which
        // is byte 32.
        const quint32 descriptor = getU32(metadata, index * 4);
        putU32(metadata, word == 0 ? index * 4 : ((descriptor & 0xFFFFFF) + word - 1) * 4, value);
    }};
}

QByteArray zip(ZipLayout layout = {}, const TestArchiveFiles& members = files)
{
    return zipBytes(members, layout);
}

// Overwrites a field in the central directory entry of one member; `at` counts from the start of
// that entry and `width` is 2 or 4 bytes. The cases use the offsets of the zip format: 8 for the
// flags, 10 for the method and 24 for the uncompressed size. Members with another name are left
// alone.
ZipLayout zipCentral(const QString& member, int at, quint32 value, int width)
{
    return {.editCentral = [=](QByteArray& central, const QString& name) {
        if (name != member)
            return;
        if (width == 2)
            putU16(central, at, static_cast<quint16>(value));
        else
            putU32(central, at, value);
    }};
}

// One broken archive and the error it must give. The cases form two groups: those where
// openArchive itself refuses the file, and those where it opens and a single path cannot be read
// or listed.
struct BrokenCase {
    const char* label;
    // A function, so the archive is built when its test runs and not while the cases are being
    // registered.
    std::function<QByteArray()> bytes;
    // No value and an empty string mean different things: an empty string is the archive's root,
    // which is opened and then listed.
    std::optional<QString> read; // none: opening fails
    bool list;                   // the path is listed rather than read
    QString reason;
};

// Makes googletest print the label for a parameter instead of a dump of its bytes. It is found by
// argument-dependent lookup, so it has to stay in the namespace of BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.label;
}

class BrokenArchive : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenArchive, IsRefusedWithTheArchiveThePathAndTheReason)
{
    const BrokenCase& c = GetParam();
    TempFolder temp;
    // The zip and plain text cases get the .scs extension as well, so the format has to be
    // recognized from the contents.
    const QString path = temp.file(u"broken.scs"_s);
    writeBytes(path, c.bytes());
    if (!c.read) {
        EXPECT_EQ(errorOf([&] { openArchive(path); }), openErrorText(path, c.reason));
        return;
    }
    // Opening has to succeed here, although an entry is damaged: the damage comes to light when
    // that entry is used.
    const auto archive = openArchive(path);
    const QString message
        = c.list ? errorOf([&] { archive->list(*c.read); }) : errorOf([&] { archive->read(*c.read); });
    // The root has an empty path, which the message shows as "/".
    EXPECT_EQ(message, readErrorText(path, c.read->isEmpty() ? u"/"_s : *c.read, c.reason));
    // The archive stays usable for what is whole.
    if (*c.read != u"s.sii"_s) {
        EXPECT_EQ(archive->read(u"s.sii"_s), "stored");
    }
}

// An empty path inside the optional, which stands for the root. Despite the name it is not the
// same as {}, which would say that opening fails.
const QString none;

// Bytes 12 and 16 of the header hold the entry count and the table's offset. Cutting at 14 ends
// the file inside the count, and one entry more asks for 32 bytes that are not there. a.sii is 23
// bytes long, so a size of 24 is wrong by a single byte: the stream inflates without trouble and
// just the comparison of lengths can tell.
INSTANTIATE_TEST_SUITE_P(
    HashFsV1, BrokenArchive,
    ::testing::Values(
        BrokenCase{"header cut short", [] { return v1().left(14); }, {}, false, truncated},
        BrokenCase{"salt", [] { return v1({}, {.salt = 7}); }, {}, false, u"ソルトが 0 ではありません (7)。"_s},
        BrokenCase{"hash method",
                   [] { return v1({}, {.hashMethod = "FNV1"}); },
                   {},
                   false,
                   u"ハッシュ方式 \"FNV1\" には対応していません。"_s},
        BrokenCase{"more entries than the file holds",
                   [] { return v1([](QByteArray& b) { putU32(b, 12, getU32(b, 12) + 1); }); },
                   {},
                   false,
                   damagedTable},
        BrokenCase{"table past the end",
                   [] { return v1([](QByteArray& b) { putU32(b, 16, 0xFFFFFFF0); }); },
                   {},
                   false,
                   damagedTable},
        BrokenCase{"encrypted entry", [] { return v1({}, v1Record(u"a.sii"_s, 16, 0x2 | 0x8)); }, u"a.sii"_s, false,
                   encrypted},
        BrokenCase{"data past the end", [] { return v1({}, v1Record(u"a.sii"_s, 8, 1ull << 40)); }, u"a.sii"_s, false,
                   damagedData},
        BrokenCase{"stream shorter than its size", [] { return v1({}, v1Record(u"a.sii"_s, 24, 24)); }, u"a.sii"_s,
                   false, damagedData},
        BrokenCase{"size beyond what the stream can hold", [] { return v1({}, v1Record(u"a.sii"_s, 24, 0xFFFFFFFF)); },
                   u"a.sii"_s, false, damagedData},
        BrokenCase{"stored size past the end", [] { return v1({}, v1Record(u"s.sii"_s, 24, 1000000)); }, u"s.sii"_s,
                   false, damagedData},
        BrokenCase{"listing cut short", [] { return v1({}, v1Record(QString(), 28, 2)); }, none, true, damagedData}),
    ByLabel());

// The header has the entry count at 12, the metadata count at 20 and the entry table's offset at
// 28. At the two limits each table inflates to 64 MiB: 4194304 records of 16 bytes, or 16777216
// words of 4. A chunk's descriptor can address no more metadata, as its index has 24 bits. In
// "unknown compression" the method is the top four bits of the word, so 0x20000010 is reported as
// 2.
INSTANTIATE_TEST_SUITE_P(
    HashFsV2, BrokenArchive,
    ::testing::Values(
        BrokenCase{"header cut short", [] { return v2().left(40); }, {}, false, truncated},
        BrokenCase{"salt", [] { return v2({}, {.salt = 1}); }, {}, false, u"ソルトが 0 ではありません (1)。"_s},
        BrokenCase{"version 3",
                   [] { return v2([](QByteArray& b) { putU16(b, 4, 3); }); },
                   {},
                   false,
                   u"HashFS のバージョン 3 には対応していません。"_s},
        BrokenCase{"entry table past the end",
                   [] { return v2([](QByteArray& b) { putU64(b, 28, static_cast<quint64>(b.size()) - 2); }); },
                   {},
                   false,
                   damagedTable},
        BrokenCase{"more entries than the table holds",
                   [] { return v2([](QByteArray& b) { putU32(b, 12, getU32(b, 12) + 1); }); },
                   {},
                   false,
                   damagedTable},
        // Tables larger than any real archive's are refused before they
        // are inflated (a small file could claim 512 MiB for each).
        BrokenCase{"more entries than an archive can need",
                   [] { return v2([](QByteArray& b) { putU32(b, 12, (1u << 22) + 1); }); },
                   {},
                   false,
                   u"エントリ表が大きすぎます (4194305 個、上限は 4194304 個)。"_s},
        BrokenCase{"more metadata than an archive can address",
                   [] { return v2([](QByteArray& b) { putU32(b, 20, (1u << 24) + 1); }); },
                   {},
                   false,
                   u"メタデータ表が大きすぎます (16777217 個、上限は 16777216 個)。"_s},
        BrokenCase{"metadata count wrong",
                   [] { return v2([](QByteArray& b) { putU32(b, 20, getU32(b, 20) - 1); }); },
                   {},
                   false,
                   damagedTable},
        BrokenCase{"entry table not a zlib stream",
                   [] { return v2([](QByteArray& b) { b.replace(static_cast<qsizetype>(getU32(b, 28)), 2, "xx"); }); },
                   {},
                   false,
                   damagedTable},
        BrokenCase{"texture chunk", [] { return v2({}, v2Chunk(u"a.sii"_s, 0, 0x01000001)); }, u"a.sii"_s, false,
                   u"この種類のデータ (テクスチャなど) には対応していません。"_s},
        BrokenCase{"unknown compression", [] { return v2({}, v2Chunk(u"a.sii"_s, 1, 0x20000010)); }, u"a.sii"_s, false,
                   u"この圧縮形式 (2) には対応していません。"_s},
        BrokenCase{"data past the end", [] { return v2({}, v2Chunk(u"a.sii"_s, 4, 0xFFFFFFF0)); }, u"a.sii"_s, false,
                   damagedData},
        BrokenCase{"size beyond what the stream can hold", [] { return v2({}, v2Chunk(u"a.sii"_s, 2, 0x0FFFFFFF)); },
                   u"a.sii"_s, false, damagedData},
        BrokenCase{"metadata index past the table", [] { return v2({}, v2Chunk(u"a.sii"_s, -1, 0xFFFFFFF0)); },
                   u"a.sii"_s, false, damagedTable},
        BrokenCase{"chunk data past the table", [] { return v2({}, v2Chunk(u"a.sii"_s, 0, 0x80FFFFFF)); }, u"a.sii"_s,
                   false, damagedTable},
        BrokenCase{"listing count beyond its data",
                   [] {
                       // The listing claims 1000 names (0x3e8, low byte first) and two bytes
                       // follow. The length 6 is given because a QByteArray made from a plain
                       // literal would stop at the first zero byte. The literal is split because
                       // "\x00ab" would be read as one escape.
                       return v2({},
                                 {.listingBytes = {{QString(),
                                                    QByteArray("\xe8\x03\x00\x00"
                                                               "ab",
                                                               6)}}});
                   },
                   none, true, damagedData},
        BrokenCase{"listing name past its end",
                   [] {
                       // One name with a stated length of 9, of which three bytes are there: 4 + 1
                       // + 3 = 8. Here too the split keeps "abc" from being read as part of the
                       // escape before it.
                       return v2({},
                                 {.listingBytes = {{QString(),
                                                    QByteArray("\x01\x00\x00\x00\x09"
                                                               "abc",
                                                               8)}}});
                   },
                   none, true, damagedData}),
    ByLabel());

// Names are checked on opening, so one bad name refuses the whole archive, while damage to a
// member shows when it is read. chopped(22) removes the end record, which is 22 bytes long without
// a comment. "STORED" is as long as "stored", so all offsets still hold and the CRC alone is
// wrong. In 0x0801, bit 0 marks the member as encrypted and bit 11 its name as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Zip, BrokenArchive,
    ::testing::Values(
        BrokenCase{"name leaving the archive",
                   [] {
                       // Goes one level down and two up, so it ends above the folder it started
                       // in. The given members replace the usual two.
                       return zip({}, {{u"def/../../evil.sii"_s, {"x"}}});
                   },
                   {},
                   false,
                   u"名前 \"def/../../evil.sii\" はアーカイブの外を指しています。"_s},
        BrokenCase{"absolute name",
                   [] {
                       return zip({}, {{u"/etc/passwd"_s, {"x"}}});
                   },
                   {},
                   false,
                   u"名前 \"/etc/passwd\" はアーカイブの外を指しています。"_s},
        BrokenCase{"drive letter",
                   [] {
                       return zip({}, {{u"C:/evil.sii"_s, {"x"}}});
                   },
                   {},
                   false,
                   u"名前 \"C:/evil.sii\" はアーカイブの外を指しています。"_s},
        BrokenCase{"backslashes",
                   [] {
                       // With backslashes taken as separators this would come back to evil.sii
                       // inside the archive, and it is refused all the same.
                       return zip({}, {{u"def\\..\\evil.sii"_s, {"x"}}});
                   },
                   {},
                   false,
                   u"名前 \"def\\..\\evil.sii\" はアーカイブの外を指しています。"_s},
        BrokenCase{"a backslash at the start",
                   [] {
                       return zip({}, {{u"\\evil.sii"_s, {"x"}}});
                   },
                   {},
                   false,
                   u"名前 \"\\evil.sii\" はアーカイブの外を指しています。"_s},
        BrokenCase{"no central directory",
                   [] { return zip().chopped(22); },
                   {},
                   false,
                   u"zip の中央ディレクトリが見つかりません。"_s},
        BrokenCase{"CRC mismatch", [] { return zip().replace("stored", "STORED"); }, u"s.sii"_s, false, damagedData},
        BrokenCase{"unsupported method", [] { return zip(zipCentral(u"a.sii"_s, 10, 12, 2)); }, u"a.sii"_s, false,
                   u"この圧縮形式 (12) には対応していません。"_s},
        BrokenCase{"encrypted member", [] { return zip(zipCentral(u"a.sii"_s, 8, 0x0801, 2)); }, u"a.sii"_s, false,
                   encrypted},
        BrokenCase{"size beyond what the stream can hold", [] { return zip(zipCentral(u"a.sii"_s, 24, 100000000, 4)); },
                   u"a.sii"_s, false, damagedData},
        BrokenCase{"stored sizes that disagree", [] { return zip(zipCentral(u"s.sii"_s, 24, 999, 4)); }, u"s.sii"_s,
                   false, damagedData}),
    ByLabel());

// The last case has the magic and one byte more. That is enough to be taken for HashFS, so the
// reason is a file cut short and not an unknown format; an empty file has no magic and counts as
// unknown.
INSTANTIATE_TEST_SUITE_P(
    Unknown, BrokenArchive,
    ::testing::Values(BrokenCase{"text", [] { return QByteArray("hello, world"); }, {}, false, notAnArchive},
                      BrokenCase{"empty", [] { return QByteArray(); }, {}, false, notAnArchive},
                      BrokenCase{"HashFS magic alone", [] { return QByteArray("SCS#\x02"); }, {}, false, truncated}),
    ByLabel());

// The path is never written to. A missing file needs its own reason, as an empty one is reported
// as not being an archive.
TEST(OpenArchive, NamesAMissingFile)
{
    TempFolder temp;
    const QString path = temp.file(u"missing.scs"_s);
    EXPECT_EQ(errorOf([&] { openArchive(path); }), openErrorText(path, u"ファイルがありません。"_s));
}

} // namespace
