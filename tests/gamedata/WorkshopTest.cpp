// SPDX-License-Identifier: GPL-3.0-or-later
// Steam Workshop items: versions.sii, the package for the game's version,
// the parts of a package that the game mounts, and the game's version.
#include "gamedata/Workshop.h"

#include "support/CaseNames.h"
#include "support/TestArchives.h"
#include "support/TestFiles.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One package of each sort: an informational one for 1.40 to 1.49, one for 1.50 and 1.51, and
// "latest", which lists no versions and so is the universal one. The tests below pick their
// version numbers to land on one of the three.
const QByteArray Versions = "SiiNunit\n{\n"
                            "package_version_info : .info\n{\n package_name: \"upgrade_info\"\n informational: true\n"
                            " compatible_versions[]: \"1.4?.*\"\n}\n"
                            "package_version_info : .old\n{\n package_name: \"content_150\"\n"
                            " compatible_versions[]: \"1.50.*\"\n compatible_versions[]: \"1.51.*\"\n}\n"
                            "package_version_info : .univ\n{\n package_name: \"latest\"\n}\n"
                            "}\n";

// Keeps the order of the sources, so the tests can compare whole lists.
QStringList names(const WorkshopItem& item)
{
    QStringList result;
    for (const ArchiveSource& source : item.sources)
        result.append(source.name);
    return result;
}

} // namespace

TEST(Workshop, VersionsSiiNamesEachPackageAndItsVersions)
{
    // Packages come back in file order as name, version patterns and informational flag. The flag
    // is false where the unit does not give it, and a unit without compatible_versions is kept
    // with an empty list.
    EXPECT_EQ(readPackageVersions(Versions),
              (std::vector<PackageVersion>{
                  {QStringLiteral("upgrade_info"), {QStringLiteral("1.4?.*")}, true},
                  {QStringLiteral("content_150"), {QStringLiteral("1.50.*"), QStringLiteral("1.51.*")}, false},
                  {QStringLiteral("latest"), {}, false}}));
    // The first guides named the package with "package" (or "folder").
    const std::vector<PackageVersion> older
        = readPackageVersions("SiiNunit\n{\npackage_version_info : .a\n{\n package: \"a\"\n}\n"
                              "package_version_info : .b\n{\n folder: \"b\"\n}\n}\n");
    // The elements are indexed next, so a wrong count must stop the test.
    ASSERT_EQ(older.size(), 2u);
    EXPECT_EQ(older[0].packageName, QStringLiteral("a"));
    EXPECT_EQ(older[1].packageName, QStringLiteral("b"));
}

struct VersionCase {
    // Describes the row for the reader and is also what a failure prints.
    const char* label;
    const char* pattern;
    const char* version;
    bool matches;
};

// googletest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.label;
}

class VersionPatterns : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionPatterns, CoverTheVersionsTheySay)
{
    // Both strings are plain ASCII, so reading them as Latin-1 changes nothing.
    EXPECT_EQ(versionMatches(QString::fromLatin1(GetParam().pattern), QString::fromLatin1(GetParam().version)),
              GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionPatterns,
                         ::testing::Values(VersionCase{"a star covers the rest", "1.53.*", "1.53.3.14s", true},
                                           VersionCase{"a star after a dot", "1.53.*", "1.530.1", false},
                                           VersionCase{"a question mark is one character", "1.5?.*", "1.53.0.1", true},
                                           VersionCase{"and not none", "1.5?.*", "1.6.0", false},
                                           VersionCase{"a plain prefix covers its versions", "1.53", "1.53.3.14s",
                                                       true},
                                           VersionCase{"and not a shorter one", "1.53", "1.5", false},
                                           VersionCase{"a star alone", "*", "1.53.3.14s", true},
                                           VersionCase{"blanks around", " 1.53.* ", "1.53.1", true},
                                           VersionCase{"an empty pattern", "", "1.53.1", false},
                                           VersionCase{"an unknown version", "1.53.*", "", false}),
                         ByLabel());

TEST(Workshop, ThePackageForTheVersionElseTheUniversalOne)
{
    const std::vector<PackageVersion> packages = readPackageVersions(Versions);
    const auto chosen = [&](const char* version) {
        // No package becomes "(none)", which is not the name of any package in the list, so both
        // outcomes can be compared as strings.
        const std::optional<PackageVersion> package = choosePackage(packages, QString::fromLatin1(version));
        return package ? package->packageName : QStringLiteral("(none)");
    };
    EXPECT_EQ(chosen("1.51.2.0"), QStringLiteral("content_150"));
    EXPECT_EQ(chosen("1.45.0"), QStringLiteral("upgrade_info"));
    EXPECT_EQ(chosen("1.53.3.14s"), QStringLiteral("latest"));
    EXPECT_EQ(chosen(""), QStringLiteral("latest")) << "an unknown version takes the universal package";
    // With content_150 as the only package there is no universal one to fall back on.
    EXPECT_EQ(choosePackage({packages[1]}, QStringLiteral("1.53.0")), std::nullopt);
}

TEST(Workshop, AnItemMountsThePackageOfTheVersionWithItsBaseAndOwnedDlcParts)
{
    TempFolder temp;
    // The last folder, 3001, is the item's id and becomes the first part of every name below.
    const QString item = temp.file(QStringLiteral("content/227300/3001"));
    writeBytes(item + QStringLiteral("/versions.sii"), Versions);
    writeBytes(item + QStringLiteral("/content_150.zip"), zipBytes({{QStringLiteral("manifest.sii"), {"x"}}}));
    writeBytes(item + QStringLiteral("/latest/manifest.sii"), "x");
    // "latest" is an unpacked folder holding one part of each kind: base as a folder, one DLC part
    // as a zip, another as a folder, and a text file that must not be mounted.
    writeBytes(item + QStringLiteral("/latest/base/def/a.sii"), "x");
    writeBytes(item + QStringLiteral("/latest/dlc_toys.zip"), zipBytes({{QStringLiteral("def/b.sii"), {"x"}}}));
    writeBytes(item + QStringLiteral("/latest/dlc_north/def/c.sii"), "x");
    writeBytes(item + QStringLiteral("/latest/notes.txt"), "x");
    const QByteArray gameArchive = hashFsV2Bytes({{QStringLiteral("version.sii"), {"SiiNunit\n{\n}\n"}}});
    writeBytes(temp.file(QStringLiteral("game/base.scs")), gameArchive);
    // This archive's name is what makes dlc_toys owned. There is no dlc_north.scs, so that part
    // has to stay out. The content does not matter, and both game archives share it.
    writeBytes(temp.file(QStringLiteral("game/dlc_toys.scs")), gameArchive);

    WorkshopItem read = workshopItem(item, QStringLiteral("1.53.3.14s"));
    EXPECT_EQ(read.warning, QString());
    // workshopItem gives one source for the whole package; its parts are found only when it is
    // mounted.
    EXPECT_EQ(names(read), QStringList{QStringLiteral("3001/latest")});
    EXPECT_EQ(read.sources.at(0).path, item + QStringLiteral("/latest"));
    EXPECT_EQ(read.sources.at(0).origin, ArchiveOrigin::Workshop);
    // Mounted after the game, as any mod package is.
    GameMount mount = mountGame(temp.file(QStringLiteral("game")));
    // The one source grows into three archives: the package itself, its base, then the owned DLC
    // part. They are appended after the two of the game, and the order is part of what is checked.
    mountSources(mount, read.sources);
    QStringList mounted;
    for (const MountedArchive& archive : mount.archives)
        mounted.append(archive.name);
    EXPECT_EQ(mounted,
              (QStringList{QStringLiteral("base.scs"), QStringLiteral("dlc_toys.scs"), QStringLiteral("3001/latest"),
                           QStringLiteral("3001/latest/base"), QStringLiteral("3001/latest/dlc_toys.zip")}))
        << "dlc_north is not owned";
    // The parts take over the origin of their source, checked on the last one mounted.
    EXPECT_EQ(mount.archives.back().origin, ArchiveOrigin::Workshop);

    // A zip package is named without its extension.
    read = workshopItem(item, QStringLiteral("1.50.1"));
    // versions.sii says "content_150" but the file on disk is content_150.zip, and the source's
    // name keeps the extension.
    EXPECT_EQ(names(read), QStringList{QStringLiteral("3001/content_150.zip")});

    // An informational package, or none for the version: nothing, and why.
    read = workshopItem(item, QStringLiteral("1.45.0"));
    EXPECT_TRUE(read.sources.empty());
    // The warning has to name both the version and the item's folder, the latter with the
    // platform's own separators.
    EXPECT_TRUE(read.warning.contains(QStringLiteral("1.45.0"))) << read.warning.toStdString();
    EXPECT_TRUE(read.warning.contains(QDir::toNativeSeparators(item))) << read.warning.toStdString();
}

TEST(Workshop, ItemsThatAreNotWhatTheUploaderWritesAreReadTolerantly)
{
    TempFolder temp;
    // No versions.sii: the item is one package.
    const QString plain = temp.file(QStringLiteral("4001"));
    writeBytes(plain + QStringLiteral("/def/a.sii"), "x");
    WorkshopItem read = workshopItem(plain, QStringLiteral("1.53.0"));
    // With no package to choose, the name is the bare id, without a second part.
    EXPECT_EQ(names(read), QStringList{QStringLiteral("4001")});
    EXPECT_EQ(read.warning, QString());

    struct Case {
        const char* label;
        QByteArray versions;
        const char* warned; // part of the warning
    };
    // Each row must give no sources and a warning that names its cause: the package, the file, or
    // the version that nothing fits. The binary header gives its length because a literal would be
    // cut at its first zero.
    const Case cases[] = {
        {"a package that is not there", "SiiNunit\n{\npackage_version_info : .a\n{\n package_name: \"gone\"\n}\n}\n",
         "\"gone\""},
        {"a package name that leaves the item",
         "SiiNunit\n{\npackage_version_info : .a\n{\n package_name: \"../x\"\n}\n}\n", "\"../x\""},
        {"a binary versions.sii", QByteArray("BSII\x02\x00\x00\x00", 8), "versions.sii"},
        {"no package at all", "SiiNunit\n{\n}\n", "1.53.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The label doubles as the folder name, so every row has an item of its own.
        const QString item = temp.file(QString::fromLatin1(c.label));
        writeBytes(item + QStringLiteral("/versions.sii"), c.versions);
        // Puts a real folder where "../x" leads from the item, so that row can only pass if the
        // name is turned down for leaving the item and not because nothing is there.
        writeBytes(temp.file(QStringLiteral("x/def/a.sii")), "outside");
        read = workshopItem(item, QStringLiteral("1.53.0"));
        EXPECT_TRUE(read.sources.empty());
        EXPECT_TRUE(read.warning.contains(QString::fromLatin1(c.warned))) << read.warning.toStdString();
    }
}

TEST(Workshop, TheGamesVersionComesFromItsVersionSii)
{
    TempFolder temp;
    // Only version.scs holds a version.sii; base.scs has an unrelated file, so the version can
    // come from one archive alone.
    writeBytes(temp.file(QStringLiteral("game/version.scs")),
               hashFsV2Bytes({{QStringLiteral("version.sii"),
                               {"SiiNunit\n{\nversion_info : .version\n{\n\tversion: \"1.53.3.14s\"\n}\n}\n"}}}));
    writeBytes(temp.file(QStringLiteral("game/base.scs")), hashFsV2Bytes({{QStringLiteral("x.sii"), {"x"}}}));
    GameMount mount = mountGame(temp.file(QStringLiteral("game")));
    EXPECT_EQ(readGameVersion(mount), QStringLiteral("1.53.3.14s"));

    // Relies on version.scs being mounted first. If the mount order changed, this would remove
    // base.scs and the version would still be found. Without the archive the result is an empty
    // string, not an error.
    mount.archives.erase(mount.archives.begin()); // version.scs
    EXPECT_EQ(readGameVersion(mount), QString());
}
