// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/GameMount.h"
#include "base/TrinketeerError.h"
#include "support/ErrorOf.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Tests how a game folder and an optional mod folder become one ordered list of open archives.
// gameMountOrder is checked on bare names; mountGame is run on folders built in a temporary
// directory, and its result is read as archive names, origins and warnings, with the names
// flattened into one list so that a wrong order shows at a glance. The tests also draw the line
// between the two kinds of failure: one unreadable archive among good ones is skipped with a
// warning, while a missing folder or a game with no archive that opens is an error.
QStringList names(const GameMount& mount)
{
    QStringList result;
    for (const MountedArchive& mounted : mount.archives)
        result.append(mounted.name);
    return result;
}

} // namespace

// The base archives follow a fixed sequence, not the alphabet: base_map and base_vehicle come
// before base_share, and base_cfg only after locale. Unknown names such as zzz_extra come after
// them, and the DLCs last, by name. Case plays no part in recognising a name, as Base.scs and
// DLC_Alpha.scs show, but the original spelling is what comes back.
TEST(GameMount, OrdersBaseArchivesThenOthersThenDlcs)
{
    const QStringList shuffled{
        QStringLiteral("dlc_toys.scs"), QStringLiteral("base_cfg.scs"),   QStringLiteral("zzz_extra.scs"),
        QStringLiteral("locale.scs"),   QStringLiteral("DLC_Alpha.scs"),  QStringLiteral("core.scs"),
        QStringLiteral("def.scs"),      QStringLiteral("base_share.scs"), QStringLiteral("base_vehicle.scs"),
        QStringLiteral("effect.scs"),   QStringLiteral("base_map.scs"),   QStringLiteral("Base.scs"),
        QStringLiteral("version.scs"),  QStringLiteral("dlc_north.scs"),  QStringLiteral("dlc_daf_2021.scs")};
    EXPECT_EQ(
        gameMountOrder(shuffled),
        (QStringList{QStringLiteral("version.scs"), QStringLiteral("Base.scs"), QStringLiteral("base_map.scs"),
                     QStringLiteral("base_vehicle.scs"), QStringLiteral("base_share.scs"), QStringLiteral("def.scs"),
                     QStringLiteral("core.scs"), QStringLiteral("locale.scs"), QStringLiteral("base_cfg.scs"),
                     QStringLiteral("effect.scs"), QStringLiteral("zzz_extra.scs"), QStringLiteral("DLC_Alpha.scs"),
                     QStringLiteral("dlc_daf_2021.scs"), QStringLiteral("dlc_north.scs"),
                     QStringLiteral("dlc_toys.scs")}));
}

TEST(GameMount, MountsTheGameThenTheModsAndSkipsWhatCannotBeRead)
{
    TempFolder temp;
    const QString game = temp.file(QStringLiteral("game"));
    const QString mods = temp.file(QStringLiteral("mod"));
    // One small valid archive serves for all the good files, as only their names and places matter
    // here.
    const QByteArray one = hashFsV2Bytes({{QStringLiteral("version.sii"), {"SiiNunit\n{\n}\n"}}});
    for (const char* name : {"dlc_b.scs", "def.scs", "extra.scs", "dlc_a.scs", "version.scs"})
        writeBytes(QDir(game).filePath(QString::fromLatin1(name)), one);
    // The length is given because the bytes contain a zero, at which a plain string literal would
    // end. Signature and version are there, the rest of the header is not.
    writeBytes(QDir(game).filePath(QStringLiteral("base.scs")), QByteArray("SCS#\x02\x00", 6)); // truncated
    writeBytes(QDir(game).filePath(QStringLiteral("readme.txt")), "not an archive");
    // A subfolder of the game is not mounted and causes no warning, unlike a subfolder of the mod
    // folder, which counts as a package.
    QDir().mkpath(QDir(game).filePath(QStringLiteral("bin/linux_x64")));
    writeBytes(QDir(mods).filePath(QStringLiteral("b_pack.scs")), one);
    writeBytes(QDir(mods).filePath(QStringLiteral("a_pack.zip")), zipBytes({{QStringLiteral("manifest.sii"), {"x"}}}));
    writeBytes(QDir(mods).filePath(QStringLiteral("unpacked/manifest.sii")), "SiiNunit\n{\n}\n");
    // Has the same content as the unpacked package, so only the dot in front of its name can be
    // why it is left out.
    writeBytes(QDir(mods).filePath(QStringLiteral(".hidden/manifest.sii")), "SiiNunit\n{\n}\n");
    writeBytes(QDir(mods).filePath(QStringLiteral("notes.txt")), "mine");
    // Starts with the signature of a zip file but has no directory of entries, so it is recognised
    // and then fails to open.
    writeBytes(QDir(mods).filePath(QStringLiteral("broken.scs")), "PK\x03\x04 and nothing else");

    const GameMount mount = mountGame(game, mods);
    EXPECT_EQ(names(mount),
              (QStringList{QStringLiteral("version.scs"), QStringLiteral("def.scs"), QStringLiteral("extra.scs"),
                           QStringLiteral("dlc_a.scs"), QStringLiteral("dlc_b.scs"), QStringLiteral("a_pack.zip"),
                           QStringLiteral("b_pack.scs"), QStringLiteral("unpacked")}));
    // Goes in step with the names above: three of the game's, two DLCs, three mods. An archive in
    // the game folder counts as a DLC by its dlc_ name.
    std::vector<ArchiveOrigin> origins;
    for (const MountedArchive& mounted : mount.archives)
        origins.push_back(mounted.origin);
    EXPECT_EQ(
        origins,
        (std::vector<ArchiveOrigin>{ArchiveOrigin::Game, ArchiveOrigin::Game, ArchiveOrigin::Game, ArchiveOrigin::Dlc,
                                    ArchiveOrigin::Dlc, ArchiveOrigin::Mod, ArchiveOrigin::Mod, ArchiveOrigin::Mod}));
    // Fatal because both entries are indexed below. The count also shows that readme.txt,
    // notes.txt and the hidden folder are passed over in silence: only files that look like
    // archives and fail are reported.
    ASSERT_EQ(mount.warnings.size(), 2) << mount.warnings.join(u'\n').toStdString();
    // The messages give paths as the platform writes them, so the expected path has to be
    // converted too, or the test would fail on Windows. The game's warning comes before the mod's.
    EXPECT_TRUE(mount.warnings[0].contains(QDir::toNativeSeparators(QDir(game).filePath(QStringLiteral("base.scs")))))
        << mount.warnings[0].toStdString();
    EXPECT_TRUE(mount.warnings[1].contains(QDir::toNativeSeparators(QDir(mods).filePath(QStringLiteral("broken.scs")))))
        << mount.warnings[1].toStdString();
    for (const QString& warning : mount.warnings)
        EXPECT_TRUE(warning.endsWith(QString::fromUtf8(" (このアーカイブは読み飛ばしました)")))
            << warning.toStdString();
}

TEST(GameMount, RefusesAGameItCannotRead)
{
    TempFolder temp;
    const QString empty = temp.file(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const QString broken = temp.file(QStringLiteral("broken"));
    writeBytes(QDir(broken).filePath(QStringLiteral("def.scs")), "SCS#\x09\x00 of no known version");
    // Only a path: unlike the empty folder, it is not created.
    const QString missing = temp.file(QStringLiteral("missing"));

    struct Case {
        const char* label;
        QString game;
        QString mods;
        QString named; // the folder the message must name
    };
    // The first three cases give no mod folder. In the last one the game cannot be opened either,
    // yet the message must name the mod folder, so its absence may not be hidden behind the game's
    // own error.
    for (const Case& c :
         {Case{"no such game folder", missing, {}, missing}, Case{"no archive in it", empty, {}, empty},
          Case{"no archive that opens", broken, {}, broken}, Case{"no such mod folder", broken, missing, missing}}) {
        const QString message = errorOf([&] { mountGame(c.game, c.mods); });
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.named))) << c.label << ": " << message.toStdString();
    }
    // When no archive opens, the folder alone would not help the user; the message also has to
    // carry the name of each archive that failed.
    EXPECT_TRUE(errorOf([&] { mountGame(broken); }).contains(QStringLiteral("def.scs")))
        << "the reason for each archive is given";
}

TEST(GameMount, EveryModPackageMountsItsBaseAndOwnedDlcParts)
{
    // One package of each kind, each keeping its data in base and DLC parts:
    // the game's own dlc_toys is owned, dlc_north is not.
    TempFolder temp;
    const QString game = temp.file(QStringLiteral("game"));
    const QString mods = temp.file(QStringLiteral("mod"));
    const QByteArray one = hashFsV2Bytes({{QStringLiteral("version.sii"), {"SiiNunit\n{\n}\n"}}});
    // The DLCs in the game folder decide what is owned: dlc_toys.scs is here, so dlc_toys parts
    // are mounted, and without a dlc_north.scs the dlc_north parts are dropped with no warning.
    for (const char* name : {"base.scs", "dlc_toys.scs"})
        writeBytes(QDir(game).filePath(QString::fromLatin1(name)), one);
    // The same files go into all three packages, so a difference between the results can only come
    // from the kind of package.
    const TestArchiveFiles parts{{QStringLiteral("manifest.sii"), {"m"}},
                                 {QStringLiteral("base/def/a.sii"), {"a"}},
                                 {QStringLiteral("dlc_toys/def/t.sii"), {"t"}},
                                 {QStringLiteral("dlc_north/def/n.sii"), {"n"}}};
    writeBytes(QDir(mods).filePath(QStringLiteral("hashfs.scs")), hashFsV2Bytes(parts));
    writeBytes(QDir(mods).filePath(QStringLiteral("zipped.zip")), zipBytes(parts));
    for (const auto& [path, file] : parts)
        writeBytes(QDir(mods).filePath(QStringLiteral("unpacked/") + path), file.bytes);
    // A folder package may keep a part as an archive beside them; one that
    // cannot be read is told with the package's name.
    writeBytes(QDir(mods).filePath(QStringLiteral("unpacked/dlc_toys.zip")),
               zipBytes({{QStringLiteral("def/z.sii"), {"z"}}}));
    // Stands beside a good base folder in the same package, so the failure must cost this one part
    // and not the package or its base folder.
    writeBytes(QDir(mods).filePath(QStringLiteral("unpacked/base.scs")), "SCS#\x02 broken");

    const GameMount mount = mountGame(game, mods);
    // A part is named after its package, a slash and the part. Each package comes first itself,
    // followed by base and then the DLC parts, before the next package by name; an archive that
    // holds a part follows the folder of the same part.
    EXPECT_EQ(
        names(mount),
        (QStringList{QStringLiteral("base.scs"), QStringLiteral("dlc_toys.scs"), QStringLiteral("hashfs.scs"),
                     QStringLiteral("hashfs.scs/base"), QStringLiteral("hashfs.scs/dlc_toys"),
                     QStringLiteral("unpacked"), QStringLiteral("unpacked/base"), QStringLiteral("unpacked/dlc_toys"),
                     QStringLiteral("unpacked/dlc_toys.zip"), QStringLiteral("zipped.zip"),
                     QStringLiteral("zipped.zip/base"), QStringLiteral("zipped.zip/dlc_toys")}));
    for (const MountedArchive& mounted : mount.archives) {
        SCOPED_TRACE(mounted.name.toStdString());
        // Inside a part, paths start at the part's own root: what the package stores as
        // base/def/a.sii is read as def/a.sii, just as from an archive of the game.
        if (mounted.name.endsWith(u"/base"))
            EXPECT_EQ(mounted.archive->read(QStringLiteral("def/a.sii")), QByteArray("a"));
        if (mounted.name.endsWith(u"/dlc_toys"))
            EXPECT_EQ(mounted.archive->read(QStringLiteral("def/t.sii")), QByteArray("t"));
        // Only parts have a slash in their names. They count as mods even when named after a DLC
        // of the game, since the package they come from decides.
        if (mounted.name.contains(u'/'))
            EXPECT_EQ(mounted.origin, ArchiveOrigin::Mod);
    }
    ASSERT_EQ(mount.warnings.size(), 1);
    EXPECT_TRUE(mount.warnings.first().contains(QStringLiteral("unpacked")));
    // The full path tells which file inside the package failed; the package's name alone would
    // not.
    EXPECT_TRUE(mount.warnings.first().contains(
        QDir::toNativeSeparators(QDir(mods).filePath(QStringLiteral("unpacked/base.scs")))))
        << mount.warnings.first().toStdString();
}
