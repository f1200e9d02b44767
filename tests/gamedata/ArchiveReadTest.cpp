// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveTestSupport.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchiveFile.h"
#include "gamedata/HashFsV2Archive.h"
#include "support/Printers.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A bit of everything: stored and compressed files, an empty one, a large
// one, a file directly in def/vehicle/truck, a name beyond ASCII.
TestArchiveFiles sampleFiles()
{
    // The numbers 0 to 39999, each followed by a space, come to 188,890 digits and 40,000 spaces:
    // 228,890 bytes that do not simply repeat, so lost or misplaced data shows in the comparison.
    QByteArray large;
    for (int i = 0; i < 40000; ++i)
        large += QByteArray::number(i) + ' ';
    return {
        {QStringLiteral("manifest.sii"), {"SiiNunit\n{\n}\n", false}},
        {QStringLiteral("empty.txt"), {"", false}},
        {QStringLiteral("def/vehicle/truck/daf.xd/data.sii"),
         {"SiiNunit\n{ accessory_truck_data : daf.xd.data {} }\n"}},
        {QStringLiteral("def/vehicle/truck/daf.xd/accessory/toys/duck.sii"), {"duck"}},
        {QStringLiteral("def/vehicle/truck/daf.xd/accessory/beacon/amber.sii"), {"amber", false}},
        {QStringLiteral("def/vehicle/truck/scania.s_2016/data.sii"), {large}},
        {QStringLiteral("def/vehicle/truck/accessory_defaults.sii"), {"defaults"}},
        {QString::fromUtf8("locale/ja_jp/名前.txt"), {QByteArray("ダック")}},
    };
}

// One archive of the sample files for each kind. writeArchive hands the split layout to the HashFS
// writers alone; a folder or a zip is written without it, and the same expectations hold for all
// of them.
class EveryKind : public ::testing::TestWithParam<ArchiveKind> {
protected:
    // Must be declared before archive: the archive's initializer writes into this folder, and
    // members are destroyed in reverse order, so the archive goes first.
    TempFolder temp;
    // HashFS archives split the truck folder's listing in two, as game
    // archives sometimes do.
    std::unique_ptr<Archive> archive
        = openArchive(writeArchive(temp, QStringLiteral("sample.scs"), GetParam(), sampleFiles(),
                                   {.split = {QStringLiteral("def/vehicle/truck")}}));
};

TEST_P(EveryKind, TellsItsKindAndLocation)
{
    // Each kind is written under the same name, sample.scs, so the extension cannot tell
    // openArchive which one it has.
    EXPECT_EQ(archive->kind(), GetParam());
    EXPECT_EQ(archive->location(), temp.file(QStringLiteral("sample.scs")));
}

TEST_P(EveryKind, ReadsEveryFileExactly)
{
    // sampleFiles() builds the same content on each call, so a fresh copy serves as the
    // expectation for what the fixture wrote.
    for (const auto& [path, file] : sampleFiles()) {
        EXPECT_TRUE(archive->isFile(path)) << path.toStdString();
        EXPECT_FALSE(archive->isFolder(path)) << path.toStdString();
        EXPECT_EQ(archive->read(path), file.bytes) << path.toStdString();
    }
}

TEST_P(EveryKind, ListsFoldersMergedSortedAndWithoutDuplicates)
{
    // Folders come first, then files. Whole lists are compared, so a wrong order or a name given
    // twice fails as surely as a missing one.
    const auto listing = [](QStringList folders, QStringList files) { return FolderListing{folders, files}; };
    // The empty path is the archive's root.
    EXPECT_EQ(archive->list(QString()), listing({u"def"_s, u"locale"_s}, {u"empty.txt"_s, u"manifest.sii"_s}));
    // The folder whose listing is split in the HashFS kinds: the parts must come back as one, with
    // the two subfolders and the one file directly in it.
    EXPECT_EQ(archive->list(u"def/vehicle/truck"_s),
              listing({u"daf.xd"_s, u"scania.s_2016"_s}, {u"accessory_defaults.sii"_s}));
    EXPECT_EQ(archive->list(u"def/vehicle/truck/daf.xd/accessory"_s), listing({u"beacon"_s, u"toys"_s}, {}));
    EXPECT_EQ(archive->list(u"locale/ja_jp"_s), listing({}, {QString::fromUtf8("名前.txt")}));
    // Slashes at either end are not in the path.
    EXPECT_EQ(archive->list(u"/def/vehicle/truck/"_s), archive->list(u"def/vehicle/truck"_s));
}

TEST_P(EveryKind, AnswersWhatIsAFolderAndWhatIsAFile)
{
    struct Expect {
        QString path;
        bool folder;
        bool file;
    };
    // The last four paths have to be refused as written. "def/vehicle/../vehicle/truck" would lead
    // to a folder that exists and "./manifest.sii" to a file that exists if the reader tidied
    // them, so answering false to both questions shows that it does not.
    for (const Expect& e :
         {Expect{u""_s, true, false}, Expect{u"def"_s, true, false}, Expect{u"def/vehicle/truck/daf.xd"_s, true, false},
          Expect{u"def/vehicle/truck/daf.xd/data.sii"_s, false, true},
          Expect{u"def/vehicle/truck/volvo.fh16"_s, false, false},
          Expect{u"def/vehicle/../vehicle/truck"_s, false, false}, Expect{u"./manifest.sii"_s, false, false},
          Expect{u"def//vehicle"_s, false, false}, Expect{u"def\\vehicle"_s, false, false}}) {
        EXPECT_EQ(archive->isFolder(e.path), e.folder) << e.path.toStdString();
        EXPECT_EQ(archive->isFile(e.path), e.file) << e.path.toStdString();
    }
    // Without a folder there is no listing at all, which callers can tell apart from the listing
    // of an empty folder. A file's path counts as no folder too.
    EXPECT_EQ(archive->list(u"nothing"_s), std::nullopt);
    EXPECT_EQ(archive->list(u"manifest.sii"_s), std::nullopt);
}

TEST_P(EveryKind, RefusesToReadWhatIsNoFile)
{
    // Three different reasons, each with its own text: the path is a folder, nothing has that
    // name, or the path itself is not allowed. The last one, "def/../manifest.sii", would reach an
    // existing file if it were resolved, so the text also shows that the path is judged before any
    // lookup result is reported.
    const QString location = archive->location();
    EXPECT_EQ(errorOf([&] { archive->read(u"def/vehicle"_s); }),
              readErrorText(location, u"def/vehicle"_s, u"フォルダです。"_s));
    EXPECT_EQ(errorOf([&] { archive->read(u"def/missing.sii"_s); }),
              readErrorText(location, u"def/missing.sii"_s, u"そのファイルはありません。"_s));
    EXPECT_EQ(errorOf([&] { archive->read(u"def/../manifest.sii"_s); }),
              readErrorText(location, u"def/../manifest.sii"_s, u"パスが無効です。"_s));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         ::testing::Values(ArchiveKind::Folder, ArchiveKind::HashFsV1, ArchiveKind::HashFsV2,
                                           ArchiveKind::Zip),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in the names of parameterized tests, so
                             // "HashFS v1" becomes "HashFSv1".
                             QString name = QString::fromLatin1(kindName(info.param));
                             return name.remove(u' ').toStdString();
                         });

// For the tests that need a special HashFS layout. Each writes its own archive into temp, so the
// fixture opens none.
class HashFs : public ::testing::TestWithParam<ArchiveKind> {
protected:
    TempFolder temp;
};

TEST_P(HashFs, FindsAFolderByItsHashWhenTheListingsAboveAreLeftOut)
{
    // The listings of the root, def and def/vehicle are left out, while that of def/vehicle/truck
    // is there in two parts. Walking down from the root would therefore stop at once; only a
    // direct lookup of the path can find the truck folder.
    const auto archive = openArchive(
        writeArchive(temp, u"unlisted.scs"_s, GetParam(), sampleFiles(),
                     {.unlisted = {QString(), u"def"_s, u"def/vehicle"_s}, .split = {u"def/vehicle/truck"_s}}));
    EXPECT_EQ(archive->list(QString()), std::nullopt);
    EXPECT_EQ(archive->list(u"def"_s), std::nullopt);
    // A folder without a listing of its own is not inferred from the paths below it, even though
    // def/vehicle/truck is found on the next line.
    EXPECT_FALSE(archive->isFolder(u"def/vehicle"_s));
    EXPECT_TRUE(archive->isFolder(u"def/vehicle/truck"_s));
    EXPECT_EQ(archive->list(u"def/vehicle/truck"_s)->folders, (QStringList{u"daf.xd"_s, u"scania.s_2016"_s}));
    // Files need no listing either: the root has none here, and manifest.sii is still read by its
    // path.
    EXPECT_EQ(archive->read(u"manifest.sii"_s), "SiiNunit\n{\n}\n");
}

TEST_P(HashFs, KeepsOnlyPlainNamesOfAListing)
{
    // The same odd listing in each version's form: line ends of both kinds,
    // an empty line, a repeated name, names that would leave the folder.
    const bool v1 = GetParam() == ArchiveKind::HashFsV1;
    // Becomes the root's listing, byte for byte. The archive's one real file is a.sii, so b.sii
    // and the folders are known from this listing alone.
    QByteArray odd;
    if (v1) {
        // The v1 form is text with one name to a line, a leading '*' marking a folder.
        odd = "*zeta\r\nb.sii\r\n\n*alpha\nb.sii\n*..\n../up.sii\nsub/deep.sii\n.\na.sii";
    } else {
        // The v2 form has no lines: a 32-bit count, then one length byte for each name, then the
        // names run together, a leading '/' marking a folder. With 8 names the text starts at byte
        // 4 + 8 = 12, and the first length, for "/zeta", is 5.
        const QList<QByteArray> names{"/zeta", "b.sii", "/alpha", "b.sii", "/..", "../up.sii", "sub/deep.sii", "a.sii"};
        QByteArray lengths, text;
        for (const QByteArray& name : names) {
            lengths += static_cast<char>(name.size());
            text += name;
        }
        // The four zero bytes hold the place of the count, which putU32 then fills in.
        odd = QByteArray(4, 0) + lengths + text;
        putU32(odd, 0, static_cast<quint32>(names.size()));
    }
    const auto archive = openArchive(
        writeArchive(temp, u"odd.scs"_s, GetParam(), {{u"a.sii"_s, {"a"}}}, {.listingBytes = {{QString(), odd}}}));
    // "..", "../up.sii", "sub/deep.sii" and, in v1, "." and the empty line are dropped, the second
    // b.sii is merged with the first, and what is left is sorted. The marks '*' and '/' are not
    // part of the names.
    EXPECT_EQ(archive->list(QString()), (FolderListing{{u"alpha"_s, u"zeta"_s}, {u"a.sii"_s, u"b.sii"_s}}));
}

TEST_P(HashFs, ReadsStoredListings)
{
    // The listings are written uncompressed, so the reader has to take their bytes as they stand
    // instead of inflating them.
    const auto archive
        = openArchive(writeArchive(temp, u"stored.scs"_s, GetParam(), sampleFiles(), {.compressListings = false}));
    EXPECT_EQ(archive->list(u"def/vehicle"_s), (FolderListing{{u"truck"_s}, {}}));
}

INSTANTIATE_TEST_SUITE_P(Versions, HashFs, ::testing::Values(ArchiveKind::HashFsV1, ArchiveKind::HashFsV2),
                         [](const auto& info) { return info.param == ArchiveKind::HashFsV1 ? "v1" : "v2"; });

TEST(HashFsV2, ReadsSizesBeyond24Bits)
{
    // 16 MiB and a few bytes: the size's bits 24 to 27 sit in the low nibble
    // of the word whose high nibble is the compression.
    QByteArray big(16 * 1024 * 1024 + 5, 'x');
    // A distinct end, so that a reader that stops early or fills up with the repeated byte is
    // found out. The size is 16,777,221 or 0x1000005: with bits 24 to 27 lost it would read as 5.
    big.replace(big.size() - 5, 5, "tail!");
    TempFolder temp;
    const auto archive = openArchive(
        writeArchive(temp, u"big.scs"_s, ArchiveKind::HashFsV2, {{u"big.bin"_s, {big}}, {u"raw.bin"_s, {big, false}}}));
    // Written compressed and, as raw.bin, stored: the high bits of the size have to be right for
    // both.
    EXPECT_EQ(archive->read(u"big.bin"_s), big);
    EXPECT_EQ(archive->read(u"raw.bin"_s), big);
}

TEST(HashFsV2, ReadsOnlyTheHeaderTheTablesAndWhatIsAsked)
{
    // 1 MiB of fixed pseudo-random bytes. The unsigned seed wraps at 32 bits, so each run gives
    // the same sequence; the first step makes 1103527590, whose top byte is 65. Stored as it is,
    // the file is large enough that reading it by mistake would stand out in the byte count.
    const QByteArray noise = [] {
        QByteArray bytes;
        quint32 seed = 1;
        for (int i = 0; i < 1 << 20; ++i) {
            seed = seed * 1103515245 + 12345;
            bytes += static_cast<char>(seed >> 24);
        }
        return bytes;
    }();
    TempFolder temp;
    const QString path = writeArchive(temp, u"sparse.scs"_s, ArchiveKind::HashFsV2,
                                      {{u"large.bin"_s, {noise, false}}, {u"small.sii"_s, {"small", false}}});
    const QByteArray bytes = readBytes(path);
    // The header's words at 16 and 24 are the sizes of the two tables as they lie in the archive.
    // With the 49 bytes of the header they are all that opening may read.
    const quint64 tables = getU32(bytes, 16) + getU32(bytes, 24);

    // Built directly instead of through openArchive, because the test needs this class's own
    // bytesRead.
    HashFsV2Archive archive(std::make_unique<ArchiveFile>(path));
    EXPECT_EQ(archive.bytesRead(), 49 + tables);
    EXPECT_TRUE(archive.isFile(u"large.bin"_s));
    // The count has not moved: isFile is answered from the tables already in memory.
    EXPECT_EQ(archive.bytesRead(), 49 + tables);
    EXPECT_EQ(archive.read(u"small.sii"_s), "small");
    // Five more bytes, the stored length of "small"; the large neighbour stays unread.
    EXPECT_EQ(archive.bytesRead(), 49 + tables + 5);
}

TEST(ZipArchive, ReadsFolderEntriesAsFoldersAndNotAsFiles)
{
    TempFolder temp;
    const QString path = temp.file(u"folders.scs"_s);
    // zipBytes is called directly, since writeArchive passes no options on for a zip.
    writeBytes(path, zipBytes(sampleFiles(), {.folderEntries = true}));
    const auto archive = openArchive(path);
    // A folder entry must not turn up as an empty file, nor as a second copy of the folder that
    // its files' paths imply.
    EXPECT_TRUE(archive->isFolder(u"def/vehicle/truck/daf.xd/accessory/toys"_s));
    EXPECT_FALSE(archive->isFile(u"def/vehicle/truck/daf.xd/accessory/toys"_s));
    EXPECT_EQ(archive->list(u"def/vehicle/truck"_s),
              (FolderListing{{u"daf.xd"_s, u"scania.s_2016"_s}, {u"accessory_defaults.sii"_s}}));
}

} // namespace

// Older Windows zip tools write backslashes: the game reads them as
// separators, and so does the reader.
TEST(ZipArchive, ReadsNamesWrittenWithBackslashes)
{
    TempFolder temp;
    const QString path = temp.file(u"old.zip"_s);
    // Only the first member has backslashes; the plain one beside it shows that both are served
    // from the same archive.
    writeBytes(path,
               zipBytes({{u"def\\vehicle\\truck\\daf.xf\\data.sii"_s, {"data"}}, {u"manifest.sii"_s, {"manifest"}}}));
    const auto archive = openArchive(path);
    // Asked for with forward slashes. The conversion concerns the names stored in the zip: a
    // backslash in a path passed to the reader is still refused, as
    // AnswersWhatIsAFolderAndWhatIsAFile checks.
    EXPECT_EQ(archive->read(u"def/vehicle/truck/daf.xf/data.sii"_s), "data");
    EXPECT_EQ(archive->list(u"def/vehicle/truck"_s), (FolderListing{{u"daf.xf"_s}, {}}));
    EXPECT_EQ(archive->list(QString()), (FolderListing{{u"def"_s}, {u"manifest.sii"_s}}));
}

// Many siblings, many levels, folder entries before and after their files:
// every folder is listed once in its parent.
TEST(ZipArchive, BuildsEveryFolderOnceWhateverTheOrderOfTheMembers)
{
    TempFolder temp;
    TestArchiveFiles members;
    // The truck number repeats every 30 members while the accessory number does not: 300 files
    // share 30 truck folders, and each has an accessory folder to itself.
    for (int i = 0; i < 300; ++i)
        members[u"def/vehicle/truck/t%1/accessory/a%2/x.sii"_s.arg(i % 30).arg(i)] = {"x"};
    const QString path = temp.file(u"many.zip"_s);
    writeBytes(path, zipBytes(members, {.folderEntries = true}));
    const auto archive = openArchive(path);
    const std::optional<FolderListing> trucks = archive->list(u"def/vehicle/truck"_s);
    // Stops the test here if there is no listing, as the next lines dereference it.
    ASSERT_TRUE(trucks.has_value());
    EXPECT_EQ(trucks->folders.size(), 30);
    EXPECT_TRUE(trucks->files.isEmpty());
    // Members 7, 37, 67 and so on up to 277 fall to t7, which makes ten.
    EXPECT_EQ(archive->list(u"def/vehicle/truck/t7/accessory"_s)->folders.size(), 10);
    EXPECT_EQ(archive->list(QString()), (FolderListing{{u"def"_s}, {}}));
    EXPECT_EQ(archive->list(u"def"_s), (FolderListing{{u"vehicle"_s}, {}}));
}
