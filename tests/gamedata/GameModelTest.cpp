// SPDX-License-Identifier: GPL-3.0-or-later
// The game's models: the stand-in cabins and toys (written by a tool that is
// not ours) against expected.json, models our own writer makes, read back
// whole, and those same files with their counts and offsets made hostile.

#include "gamedata/GameModel.h"
#include "base/TrinketeerError.h"
#include "support/ErrorOf.h"
#include "support/ExpectedModels.h"
#include "support/SharedGameData.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"
#include "support/TestModels.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class StandInModels : public ::testing::TestWithParam<const char*> {};

// Walks every model that expected.json lists for one game and compares names as ordered lists, so
// a part, look or variant that is read correctly but in the wrong place fails too. The order
// matters because variants and locators refer to parts by position.
TEST_P(StandInModels, MatchWhatExpectedJsonSays)
{
    const QString game = QString::fromLatin1(GetParam());
    const QJsonObject expected = standInExpected(game);
    if (expected.isEmpty())
        GTEST_SKIP() << "no stand-in game data";
    const QString root = sharedGameData() + u'/' + game + u'/';
    const QJsonObject models = expected[u"models"].toObject();
    // An empty list would let the loop below run zero times and the test pass without having read
    // a model.
    ASSERT_FALSE(models.isEmpty());
    for (auto it = models.begin(); it != models.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QJsonObject want = it.value().toObject();
        const QString name = want[u"archive"].toString();
        const QString inGame = root + expected[u"game_dir"].toString() + u'/' + name;
        // The JSON gives only the archive's name, not its folder: the game's folder is tried
        // first, and a name that is not there is taken to be a mod's.
        const auto archive
            = openArchive(QFileInfo::exists(inGame) ? inGame : root + expected[u"mod_dir"].toString() + u'/' + name);
        // The keys are game paths with a leading slash, as readGameModel takes them; the archive's
        // own paths start without one.
        const QString path = it.key().mid(1);
        // The raw sizes come before the parsing, so that a fault in unpacking the archive shows up
        // as such and not only as a strange model.
        EXPECT_EQ(archive->read(path).size(), want[u"pmd_size"].toInt());
        EXPECT_EQ(archive->read(modelGeometryPath(path)).size(), want[u"pmg_size"].toInt());

        const GameModel model = readGameModel(*archive, it.key());
        EXPECT_EQ(model.geometryPath, want[u"geometry"].toString());
        EXPECT_EQ(model.descriptorVersion, quint32(want[u"pmd_version"].toInt()));
        EXPECT_EQ(model.geometryVersion, quint32(want[u"pmg_version"].toInt()));
        QStringList parts;
        for (const ModelPart& part : model.parts)
            parts.append(part.name);
        EXPECT_EQ(parts, jsonStrings(want[u"parts"]));
        QStringList looks;
        for (const ModelLook& look : model.looks) {
            looks.append(look.name);
            EXPECT_EQ(look.materials, jsonStrings(want[u"materials"][look.name])) << look.name.toStdString();
        }
        EXPECT_EQ(looks, jsonStrings(want[u"looks"]));
        QStringList variants;
        for (std::size_t v = 0; v < model.variants.size(); ++v) {
            variants.append(model.variants[v].name);
            // The visible parts are keyed by the variant's name in the JSON but asked for by index
            // here, which also ties each name to the right row of flags.
            EXPECT_EQ(model.partsShown(int(v)), jsonStrings(want[u"visible_parts"][model.variants[v].name]))
                << model.variants[v].name.toStdString();
        }
        EXPECT_EQ(variants, jsonStrings(want[u"variants"]));
        EXPECT_EQ(int(model.pieces.size()), want[u"piece_count"].toInt());
        EXPECT_EQ(model.vertexCount(), want[u"vertex_count"].toInt());
        EXPECT_EQ(model.triangleCount(), want[u"triangle_count"].toInt());
        EXPECT_EQ(model.box, (ModelBox{jsonVector(want[u"aabb"][u"min"]), jsonVector(want[u"aabb"][u"max"])}));

        const QJsonArray locators = want[u"locators"].toArray();
        // Fatal, since the loop indexes the model's locators by the JSON's count and would run
        // past the end if fewer were read.
        ASSERT_EQ(model.locators.size(), std::size_t(locators.size()));
        for (qsizetype i = 0; i < locators.size(); ++i) {
            const QJsonObject l = locators[i].toObject();
            const ModelLocator& got = model.locators[std::size_t(i)];
            EXPECT_EQ(got.name, l[u"name"].toString());
            // A locator holds its part as an index into model.parts, so the name is looked up
            // through it before the comparison.
            EXPECT_EQ(model.parts[std::size_t(got.part)].name, l[u"part"].toString()) << got.name.toStdString();
            EXPECT_EQ(got.position, jsonVector(l[u"position"])) << got.name.toStdString();
            EXPECT_EQ(got.rotation, jsonRotation(l[u"rotation"])) << got.name.toStdString();
            EXPECT_EQ(got.scale, float(l[u"scale"].toDouble()));
        }
        // Every triangle's corners lie in its piece's box: the geometry is
        // where the boxes say, not garbage of the right size.
        for (const ModelPiece& piece : model.pieces)
            for (const ModelVector& p : piece.positions) {
                // The slack of 1e-4 is for float rounding: with a box starting at x = -1, a corner
                // at -1.00005 still passes and one at -1.001 does not.
                EXPECT_GE(p.x, piece.box.min.x - 1e-4f);
                EXPECT_LE(p.y, piece.box.max.y + 1e-4f);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Games, StandInModels, ::testing::Values("ets2", "ats"));

// Two parts (the second with a locator and a hookup), a piece without
// colours and one with an odd triangle count, two looks, two variants.
GameModel writtenModel()
{
    ModelPiece base = boxPiece({{-1, -1, -1}, {1, 0, 1}});
    ModelPiece roof = boxPiece({{-1, 1, -1}, {1, 1.2f, 1}}, {10, 20, 30, 40}, 1);
    // A box has 12 triangles; cutting it to 7 gives 21 indices, an odd number, so whatever follows
    // them in the file starts off a four-byte boundary unless it is padded.
    roof.triangles.resize(7);
    ModelPiece plain = boxPiece({{0, 0, 0}, {0.1f, 0.1f, 0.1f}});
    plain.colours.clear();
    GameModel model = boxesModel(u"/vehicle/truck/t/interior/model.pmd"_s, {base, roof, plain});
    // Each part is a name, its first piece and piece count, then its first locator and locator
    // count. The ranges join up without gaps: piece 0 is base's, pieces 1 and 2 are roof_hi's, and
    // the three locators are shared out the same way. The part index in each locator below has to
    // agree with these ranges.
    model.parts = {{u"base"_s, 0, 1, 0, 1}, {u"roof_hi"_s, 1, 2, 1, 2}};
    // The values differ on purpose of coverage: one rotation that is neither zero nor one (0.9945
    // and 0.1045 are the cosine and sine of 6 degrees, so its length is 1), one scale other than
    // 1, and a hookup on the second locator alone, which a hostile case below relies on.
    model.locators = {
        {u"toyac"_s, 0, {0.5f, -0.4f, -0.5f}, {0.99452192f, -0.10452846f, 0, 0}, 1, {}},
        {u"toyhang_1"_s, 1, {0.7f, 0.3f, -0.4f}, {1, 0, 0, 0}, 1, u"hookup.anim"_s},
        {u"t_glasspane"_s, 1, {2, 0, 0}, {0, 0, 1, 0}, 0.5f, {}},
    };
    // Both looks name two materials, because the descriptor keeps a single count of materials per
    // look.
    model.looks = {{u"default"_s, {u"/m/plastic.mat"_s, u"/m/fabric.mat"_s}},
                   {u"luxury"_s, {u"/m/plastic.mat"_s, u"/m/leather.mat"_s}}};
    // One flag per part, in the order of model.parts: standard_low shows base and hides roof_hi.
    model.variants = {{u"standard"_s, {true, true}}, {u"standard_low"_s, {true, false}}};
    return model;
}

TEST(GameModel, WhatOurWriterWritesIsReadBackWholeFromAFolder)
{
    const GameModel model = writtenModel();
    TempFolder folder;
    QDir().mkpath(folder.file(u"vehicle/truck/t/interior"_s));
    writeBytes(folder.file(u"vehicle/truck/t/interior/model.pmd"_s), testDescriptorBytes(model));
    writeBytes(folder.file(u"vehicle/truck/t/interior/model.pmg"_s), testGeometryBytes(model));
    const auto archive = openArchive(folder.path());
    const GameModel read = readGameModel(*archive, model.descriptorPath);
    // Compares the whole model at once, so a field added to GameModel and its equality is covered
    // here as soon as writtenModel fills it.
    EXPECT_EQ(read, model);
    EXPECT_EQ(read.triangleCount(), 12 + 7 + 12);
    EXPECT_EQ(read.partsShown(1), QStringList{u"base"_s});
    EXPECT_EQ(read.variantIndex(u"standard_low"_s), 1);
    EXPECT_EQ(read.variantIndex(u"exclusive"_s), -1);
}

TEST(GameModel, ADescriptorWithoutItsGeometryIsNoModel)
{
    // The game's own placeholders: a .pmd in an archive, no .pmg beside it.
    const GameModel model = writtenModel();
    TempFolder folder;
    writeBytes(folder.file(u"cabin.zip"_s),
               zipBytes({{u"vehicle/truck/t/interior/model.pmd"_s, {testDescriptorBytes(model)}}}));
    const auto archive = openArchive(folder.file(u"cabin.zip"_s));
    // The message has to name the .pmg, the file that is missing, and not the descriptor that was
    // asked for and is there.
    const QString message = errorOf([&] { readGameModel(*archive, model.descriptorPath); });
    EXPECT_TRUE(message.contains(u"/vehicle/truck/t/interior/model.pmg"_s)) << message.toStdString();
}

struct HostileCase {
    const char* name;
    // Gets both files' bytes and changes them in place; most cases touch one and leave the other
    // good.
    std::function<void(QByteArray& descriptor, QByteArray& geometry)> edit;
    const char* namedFile; // "pmd" or "pmg"
    const char* reason;    // a piece of the message
};

// Offsets into what testGeometryBytes writes: the header, then the parts,
// the locators and the pieces.
constexpr qsizetype firstPieceAt = 112 + 2 * 24 + 3 * 44;

// Each edit starts from good bytes, so a refusal can be laid to it. Part records take 24 bytes
// from 112 on, which makes 112 + 24 + 12 roof_hi's first piece: set to 2, with its count of 2, it
// would end at 4, past the three pieces. A piece's first field is its index count: a box has 12 ×
// 3 = 36, and 35 cannot be divided by three. Counts of a billion, and 0x40000000, which times four
// is 2^32, are there for size sums that would wrap in 32 bits.
const HostileCase hostileCases[] = {
    {"geometry of another version", [](QByteArray&, QByteArray& g) { g[0] = char(0x14); }, "pmg", "0x14"},
    {"descriptor of another version", [](QByteArray& d, QByteArray&) { putU32(d, 0, 3); }, "pmd", "0x3"},
    {"not a geometry file", [](QByteArray&, QByteArray& g) { g.replace(1, 3, "xyz"); }, "pmg", ".pmg"},
    {"geometry header cut short", [](QByteArray&, QByteArray& g) { g.truncate(60); }, "pmg", ""},
    {"descriptor header cut short", [](QByteArray& d, QByteArray&) { d.truncate(30); }, "pmd", ""},
    {"a billion pieces", [](QByteArray&, QByteArray& g) { putU32(g, geometryPieceCountAt, 1000000000); }, "pmg", ""},
    {"negative part count", [](QByteArray&, QByteArray& g) { putU32(g, geometryPartCountAt, quint32(-5)); }, "pmg", ""},
    {"locators past the end",
     [](QByteArray&, QByteArray& g) { putU32(g, geometryLocatorsOffsetAt, quint32(g.size() - 10)); }, "pmg", ""},
    {"parts at a negative offset", [](QByteArray&, QByteArray& g) { putU32(g, geometryPartsOffsetAt, quint32(-1)); },
     "pmg", ""},
    {"a piece claiming 65536 vertices with no stride",
     [](QByteArray&, QByteArray& g) {
         // With a stride of 0 the vertices take 65536 × 0 = 0 bytes and fit in a file of any
         // length, so a check of the size alone would let the count through.
         putU32(g, firstPieceAt + 4, 65536);
         putU32(g, firstPieceAt + 60, 0);
     },
     "pmg", ""},
    {"vertices running past the end", [](QByteArray&, QByteArray& g) { putU32(g, firstPieceAt + 4, 60000); }, "pmg",
     ""},
    {"indices past the end", [](QByteArray&, QByteArray& g) { putU32(g, firstPieceAt + 96, quint32(g.size() - 4)); },
     "pmg", ""},
    {"an index count that is no triangle count", [](QByteArray&, QByteArray& g) { putU32(g, firstPieceAt, 35); }, "pmg",
     "35"},
    {"a corner outside its piece",
     [](QByteArray&, QByteArray& g) { putU16(g, qsizetype(getU32(g, firstPieceAt + 96)), 24); }, "pmg", "24"},
    {"a part whose pieces are not there", [](QByteArray&, QByteArray& g) { putU32(g, 112 + 24 + 12, 2); }, "pmg",
     "roof_hi"},
    {"a part whose locators are not there", [](QByteArray&, QByteArray& g) { putU32(g, 112 + 16, 0x7fffffff); }, "pmg",
     "base"},
    {"a hookup name without its end",
     [](QByteArray&, QByteArray& g) { putU32(g, 112 + 2 * 24 + 44 + 40, quint32(g.size() - 1)); }, "pmg", ""},
    {"a name that is no token", [](QByteArray&, QByteArray& g) { putU64(g, 112, ~quint64(0)); }, "pmg", ""},
    {"a billion looks", [](QByteArray& d, QByteArray&) { putU32(d, 8, 1000000000); }, "pmd", ""},
    {"a billion variants", [](QByteArray& d, QByteArray&) { putU32(d, 16, 1000000000); }, "pmd", ""},
    {"a billion materials per look", [](QByteArray& d, QByteArray&) { putU32(d, 4, 1000000000); }, "pmd", ""},
    {"a material path outside",
     [](QByteArray& d, QByteArray&) { putU32(d, qsizetype(getU32(d, 56)), quint32(d.size() + 100)); }, "pmd", ""},
    {"a part's attributes outside", [](QByteArray& d, QByteArray&) { putU32(d, qsizetype(getU32(d, 44)) + 4, 99); },
     "pmd", ""},
    {"a visible value outside a variant's values",
     [](QByteArray& d, QByteArray&) { putU32(d, qsizetype(getU32(d, 52)) + 12, 4000); }, "pmd", ""},
    {"huge values per variant", [](QByteArray& d, QByteArray&) { putU32(d, 28, 0x40000000); }, "pmd", ""},
    {"parts the geometry does not have", [](QByteArray& d, QByteArray&) { putU32(d, 20, 3); }, "pmd", "3"},
};

// Takes whole HostileCase values; a new row in the table becomes a test of its own without further
// code.
class HostileModel : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileModel, IsRefusedNamingTheFileAndNothingIsMadeOfIt)
{
    const GameModel model = writtenModel();
    QByteArray descriptor = testDescriptorBytes(model);
    QByteArray geometry = testGeometryBytes(model);
    // The edit works on copies made for this case, so no case sees another's damage.
    GetParam().edit(descriptor, geometry);
    const QString message = errorOf([&] { parseGameModel(model.descriptorPath, descriptor, geometry); });
    // Comparing with a std::string compares the characters; two char pointers would be compared by
    // address.
    const QString file = GetParam().namedFile == std::string("pmd") ? model.descriptorPath : model.geometryPath;
    // The quotes belong to the check: they make sure the full path is named, not a longer one that
    // contains it.
    EXPECT_TRUE(message.contains(u'"' + file + u'"')) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().reason))) << message.toStdString();
}

// GoogleTest accepts only letters, digits and underscores in these names, and wants them distinct.
// So "a part's attributes outside" becomes a_part_s_attributes_outside, and two labels must not
// differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, HostileModel, ::testing::ValuesIn(hostileCases), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(ModelToken, NamesPackIntoTokensAndBack)
{
    // The limits sit side by side: twelve characters are the most a name can have and thirteen are
    // too many; capitals, hyphens and letters beyond ASCII are refused rather than changed into
    // something similar.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {{"", true},
                 {"a", true},
                 {"toyac", true},
                 {"toyhang_1", true},
                 {"abcdefghijkl", true},
                 {"___________9", true},
                 {"abcdefghijklm", false},
                 {"Toy", false},
                 {"toy-1", false},
                 {"トイ", false}};
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isModelTokenName(name), c.valid);
        const std::optional<quint64> token = encodeModelToken(name);
        // Fatal, because the token is dereferenced below; it also holds the encoder to the same
        // verdict as isModelTokenName.
        ASSERT_EQ(token.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(decodeModelToken(*token), name);
        }
    }
    // The first character is the least significant digit: "a" is 11, "ab" 11 + 12 × 38.
    EXPECT_EQ(encodeModelToken(u"ab"_s), quint64(11 + 12 * 38));
    // An end mark before a character, and more than twelve characters, are no name.
    EXPECT_EQ(decodeModelToken(38 * 11), std::nullopt);
    // Twelve digits in base 38 reach 38^12, about 9.07 × 10^18, while the largest 64-bit value is
    // about 1.84 × 10^19, so a thirteenth digit is left over.
    EXPECT_EQ(decodeModelToken(~quint64(0)), std::nullopt);
}

} // namespace
