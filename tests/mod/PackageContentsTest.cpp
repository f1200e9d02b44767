// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackageContents.h"

#include "ModTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks which files below a base folder are taken into a package, and under which name and reason
// the others are left out. The table test writes one file for each row, collects the folder once
// through ownContents() and holds the result against the rows, then against their number, so that
// an unexpected entry fails too. The link test does the same with symbolic links and is not built
// on Windows. The helpers turn the contents into plain strings, so that a failed comparison shows
// words instead of enum numbers.
const char* reasonName(SkipReason reason)
{
    // Without a default, a compiler that checks switches can point out a reason added later; until
    // then it reads "?", which matches no row.
    switch (reason) {
    case SkipReason::Hidden:
        return "hidden";
    case SkipReason::ProjectFile:
        return "project";
    case SkipReason::Archive:
        return "archive";
    case SkipReason::RootFile:
        return "root file";
    case SkipReason::NotAFile:
        return "not a file";
    case SkipReason::LinkLoop:
        return "link loop";
    case SkipReason::BlankTruck:
        return "blank truck";
    }
    return "?";
}

QMap<QString, QString> skippedByName(const PackageContents& contents)
{
    // Keyed by name, so the order of skipping is lost and a name skipped twice would count once.
    QMap<QString, QString> skipped;
    for (const SkippedItem& item : contents.skipped)
        skipped.insert(item.name, QString::fromLatin1(reasonName(item.reason)));
    return skipped;
}

QStringList packedNames(const PackageContents& contents)
{
    QStringList names;
    // Root files come first, then the rest; the link test compares the list in this order.
    for (const PackedFile& file : contents.rootFiles + contents.files)
        names.append(file.name);
    return names;
}

} // namespace

TEST(PackageContents, TakesEveryFolderButLeavesOutWhatTheGameMustNotGet)
{
    // Each row sets either packedAs or skippedAs, never both, and a reason only with skippedAs. A
    // skipped folder is named with a closing slash and stands for everything below it:
    // .git/objects/ab gives just ".git/".
    struct Case {
        const char* file;             // created below the base folder
        const char* packedAs;         // its name in the archive, or nullptr
        const char* skippedAs;        // the skipped entry it gives, or nullptr
        const char* reason = nullptr; // of that entry
    };
    const Case cases[] = {
        {"def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii", "def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii",
         nullptr},
        {"model/duck/duck.pmd", "model/duck/duck.pmd", nullptr},
        {"material/ui/accessory/duck_icon.mat", "material/ui/accessory/duck_icon.mat", nullptr},
        {"locale/ja_jp/local.duck.sii", "locale/ja_jp/local.duck.sii", nullptr},
        {"model/manifest.sii", "model/manifest.sii", nullptr},   // only the root's is the mod's own
        {"Model Files/A b.txt", "Model Files/A b.txt", nullptr}, // packed; the checks warn
        {"model/日本語.txt", "model/日本語.txt", nullptr},
        {"model/duck/.DS_Store", nullptr, "model/duck/.DS_Store", "hidden"},
        {".git/objects/ab", nullptr, ".git/", "hidden"},
        {"model/.cache/a/b.bin", nullptr, "model/.cache/", "hidden"},
        {".hidden", nullptr, ".hidden", "hidden"},
        {"duck.trnprj", nullptr, "duck.trnprj", "project"},
        {"model/old/Duck.TRNPRJ", nullptr, "model/old/Duck.TRNPRJ", "project"},
        {"duck.scs", nullptr, "duck.scs", "archive"},
        {"backup/duck.zip", nullptr, "backup/duck.zip", "archive"},
        {"material/x.7z", nullptr, "material/x.7z", "archive"},
        {"material/x.RAR", nullptr, "material/x.RAR", "archive"},
        {"readme.txt", nullptr, "readme.txt", "root file"},
        {"duck.pmd", nullptr, "duck.pmd", "root file"},
        {"mod_description.ja.txt", nullptr, "mod_description.ja.txt", "root file"},
        // The mod's own root files, and the description's translations.
        {"manifest.sii", "manifest.sii", nullptr},
        {"mod_icon.jpg", "mod_icon.jpg", nullptr},
        {"mod_description.txt", "mod_description.txt", nullptr},
        {"mod_description.ja_jp.txt", "mod_description.ja_jp.txt", nullptr},
        // A blank line of the truck list puts "accessory" where a truck goes.
        {"def/vehicle/truck/accessory/toyhang/duck.sii", nullptr, "def/vehicle/truck/accessory/", "blank truck"},
    };

    ModWorkspace ws;
    QDir().mkpath(ws.path(QStringLiteral("empty/deeper"))); // gives nothing: no folder entries
    // Each file holds its own relative name, which gives it a known size for the check at the end.
    // The first row writes over the definition file the workspace made, so that file is not an
    // extra one.
    for (const Case& c : cases)
        ws.add(QString::fromUtf8(c.file), QByteArray(c.file));

    const PackageContents contents = ownContents(ws.base);
    const QStringList packed = packedNames(contents);
    const QMap<QString, QString> skipped = skippedByName(contents);
    qsizetype expectedPacked = 0;
    qsizetype expectedSkipped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.packedAs) {
            ++expectedPacked;
            EXPECT_TRUE(packed.contains(QString::fromUtf8(c.packedAs)));
        }
        if (c.skippedAs) {
            ++expectedSkipped;
            // value() gives an empty string for a name that was not skipped, and no reason is
            // empty, so a missing entry fails here as well.
            EXPECT_EQ(skipped.value(QString::fromUtf8(c.skippedAs)), QString::fromLatin1(c.reason));
        }
    }
    // The loop finds only what is missing; the counts find what is too much. Of the 25 rows, 11
    // are packed and 14 skipped, so an entry for the empty folders would make one of these fail.
    EXPECT_EQ(packed.size(), expectedPacked) << packed.join(u' ').toStdString();
    EXPECT_EQ(skipped.size(), expectedSkipped);

    // Each part is sorted by itself, not the two together: manifest.sii in the root part comes
    // before def/ in the other. The order goes by character code, so "Model Files/" stands before
    // "def/".
    for (const QList<PackedFile>* part : {&contents.rootFiles, &contents.files}) {
        QStringList names;
        for (const PackedFile& file : *part)
            names.append(file.name);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
    }
    // What leaves a file out: the file itself or a folder above it.
    ASSERT_NE(contents.leavingOut(QStringLiteral(".git/objects/ab")), nullptr);
    EXPECT_EQ(contents.leavingOut(QStringLiteral(".git/objects/ab"))->name, QStringLiteral(".git/"));
    EXPECT_EQ(contents.leavingOut(QStringLiteral("model/duck/duck.pmd")), nullptr);
    // The entry is ".git/" with its slash, so a name that merely begins with the same letters is
    // not below it.
    EXPECT_EQ(contents.leavingOut(QStringLiteral(".gitx")), nullptr);
    for (const PackedFile& file : contents.rootFiles + contents.files) {
        EXPECT_EQ(file.path, ws.path(file.name));
        // Sizes are in bytes, hence the UTF-8 form: model/日本語.txt has 13 characters but 6 + 9 + 4
        // = 19 bytes.
        EXPECT_EQ(file.size, file.name.toUtf8().size()) << file.name.toStdString();
    }
}

#ifndef Q_OS_WIN
TEST(PackageContents, FollowsLinksButNotInCircles)
{
    ModWorkspace ws;
    // This folder lies beside the base folder, so its texture can get into the package only
    // through a link.
    const QString shared = ws.temp.file(QStringLiteral("shared"));
    QDir().mkpath(shared);
    writeBytes(shared + QStringLiteral("/texture.dds"), "dds");
    QDir().mkpath(ws.path(QStringLiteral("model")));
    ASSERT_TRUE(QFile::link(shared, ws.path(QStringLiteral("model/shared"))));
    // The link points to the folder it lies in, so following it would lead to model/again/again
    // and on without end.
    ASSERT_TRUE(QFile::link(ws.path(QStringLiteral("model")), ws.path(QStringLiteral("model/again"))));
    ASSERT_TRUE(QFile::link(ws.path(QStringLiteral("nowhere")), ws.path(QStringLiteral("model/broken"))));
    ASSERT_TRUE(QFile::link(shared + QStringLiteral("/texture.dds"), ws.path(QStringLiteral("model/linked.dds"))));

    const PackageContents contents = ownContents(ws.base);
    EXPECT_EQ(
        packedNames(contents),
        QStringList({DuckDefinition, QStringLiteral("model/linked.dds"), QStringLiteral("model/shared/texture.dds")}));
    // Packed files carry the name of the link, not of its target, so the one texture is packed
    // twice. The circular link is skipped as a folder, with a slash; the broken one leads nowhere
    // and is named like a file.
    EXPECT_EQ(skippedByName(contents),
              (QMap<QString, QString>{{QStringLiteral("model/again/"), QStringLiteral("link loop")},
                                      {QStringLiteral("model/broken"), QStringLiteral("not a file")}}));
}
#endif
