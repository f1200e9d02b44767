// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ModManifest.h"

#include <gtest/gtest.h>

namespace {

// Compares manifests and description files byte for byte with texts spelled out here, and checks
// that packing knows its own manifests again. modManifest joins the details with the definition,
// the caller may then set the icon and description flags, and manifestText turns the result into
// bytes. isWrittenByTrinketeer has to accept such bytes whatever their values and turn down near
// copies. A change of layout therefore has to be made in both expected texts as well.
AccessoryDefinition duckDefinition()
{
    AccessoryDefinition def;
    def.accName = QStringLiteral("duck");
    def.menuName = QStringLiteral("Duck charm");
    return def;
}

// The third category is one more than the manifest takes, so "sound" is absent from
// fullManifestBytes. The icon's path is absent too: the manifest names the file at the mod's root
// instead.
ModDetails fullDetails()
{
    ModDetails mod;
    mod.displayName = QStringLiteral("アヒルのお守り");
    mod.author = QStringLiteral("Mia");
    mod.version = QStringLiteral("2.1");
    mod.categories = {QStringLiteral("interior"), QStringLiteral("truck"), QStringLiteral("sound")};
    mod.icon = QStringLiteral("/pictures/duck.png");
    mod.description = {QStringLiteral("A duck."), QString(), QStringLiteral("Quack!")};
    mod.compatibleVersions = {QStringLiteral("1.53.*"), QStringLiteral("1.54.*")};
    mod.dlcDependencies = {QStringLiteral("dlc_toys")};
    return mod;
}

QByteArray fullManifestBytes()
{
    return QStringLiteral("SiiNunit\r\n"
                          "{\r\n"
                          "mod_package : .package_name\r\n"
                          "{\r\n"
                          "\tpackage_version: \"2.1\"\r\n"
                          "\tdisplay_name: \"アヒルのお守り\"\r\n"
                          "\tauthor: \"Mia\"\r\n"
                          "\tcategory[]: \"interior\"\r\n"
                          "\tcategory[]: \"truck\"\r\n"
                          "\ticon: \"mod_icon.jpg\"\r\n"
                          "\tdescription_file: \"mod_description.txt\"\r\n"
                          "\tcompatible_versions[]: \"1.53.*\"\r\n"
                          "\tcompatible_versions[]: \"1.54.*\"\r\n"
                          "\tdlc_dependencies[]: \"dlc_toys\"\r\n"
                          "}\r\n"
                          "}\r\n")
        .toUtf8();
}

// With no details, the version 1.0 and the category interior are filled in and the display name is
// the definition's menu name. The other keys have no default, and their lines are left out
// altogether.
QByteArray emptyManifestBytes()
{
    return "SiiNunit\r\n"
           "{\r\n"
           "mod_package : .package_name\r\n"
           "{\r\n"
           "\tpackage_version: \"1.0\"\r\n"
           "\tdisplay_name: \"Duck charm\"\r\n"
           "\tcategory[]: \"interior\"\r\n"
           "}\r\n"
           "}\r\n";
}

} // namespace

TEST(ModManifest, FullDetailsGiveEveryLineInTheGamesLayout)
{
    ModManifest manifest = modManifest(fullDetails(), duckDefinition());
    // The flags decide whether the lines for mod_icon.jpg and mod_description.txt are written.
    manifest.icon = true;
    manifest.description = true;
    EXPECT_EQ(manifestText(manifest), fullManifestBytes());
}

TEST(ModManifest, EmptyDetailsTakeTheProjectsDefaults)
{
    const ModManifest manifest = modManifest(ModDetails{}, duckDefinition());
    EXPECT_EQ(manifestText(manifest), emptyManifestBytes());
}

TEST(ModManifest, DescriptionLinesEndInCrLfWithoutAByteOrderMark)
{
    // The empty line in the middle survives as a bare CR LF, and the last line gets an ending too.
    // No lines at all give no bytes, not a single line ending.
    EXPECT_EQ(descriptionText(fullDetails().description), QByteArray("A duck.\r\n\r\nQuack!\r\n"));
    EXPECT_EQ(descriptionText({QStringLiteral("日本語")}), QByteArray("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\r\n"));
    EXPECT_EQ(descriptionText({}), QByteArray());
}

TEST(ModManifest, OnlyAManifestThatPackingWroteIsTakenForOurs)
{
    const QByteArray full = fullManifestBytes();
    const QByteArray empty = emptyManifestBytes();
    // Written for other details than today's: still ours.
    EXPECT_TRUE(isWrittenByTrinketeer(full));
    EXPECT_TRUE(isWrittenByTrinketeer(empty));
    // An icon line without a description line, and a name found in neither text above: optional
    // lines may come and go singly.
    ModManifest other = modManifest(ModDetails{}, duckDefinition());
    other.displayName = QStringLiteral("Another name");
    other.icon = true;
    EXPECT_TRUE(isWrittenByTrinketeer(manifestText(other)));

    // Apart from the empty one, each entry changes one thing in a text accepted just above, so
    // only that change can explain the refusal. QByteArray(empty) makes a copy because replace()
    // edits in place. The icon entry starts from full, as empty has no icon line to change.
    const struct {
        const char* label;
        QByteArray bytes;
    } handWritten[] = {
        {"line feeds only", QByteArray(empty).replace("\r\n", "\n")},
        {"a byte-order mark", "\xef\xbb\xbf" + empty},
        {"a comment", QByteArray(empty).replace("{\r\n\t", "{\r\n\t# mine\r\n\t")},
        {"spaces for the tab", QByteArray(empty).replace('\t', "    ")},
        {"another icon", QByteArray(full).replace("mod_icon.jpg", "icon.jpg")},
        {"a key we never write", QByteArray(empty).replace("}\r\n}", "\tfoo: \"1\"\r\n}\r\n}")},
        {"the lines in another order",
         QByteArray(empty).replace("\tpackage_version: \"1.0\"\r\n\tdisplay_name: \"Duck charm\"\r\n",
                                   "\tdisplay_name: \"Duck charm\"\r\n\tpackage_version: \"1.0\"\r\n")},
        {"no category", QByteArray(empty).replace("\tcategory[]: \"interior\"\r\n", "")},
        {"another unit name", QByteArray(empty).replace(".package_name", ".duck")},
        {"not UTF-8", QByteArray(empty).replace("Duck", "\xff\xfe")},
        {"empty", QByteArray()},
    };
    for (const auto& c : handWritten)
        EXPECT_FALSE(isWrittenByTrinketeer(c.bytes)) << c.label;
}
