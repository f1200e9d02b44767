// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SampleMod.h"

#include "mod/ModSiiReader.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Builds a small mod in memory as a map from relative path to file bytes, and helps tests put it
// on disk and compare definition files by content. The helpers at the top produce text that
// sampleModFiles() varies on purpose in line ends, indentation, key order and unit kinds. The
// lists of trucks and definitions are written by hand beside that map, so a change to its files
// has to be followed there too. writeModFolder() takes such a map, while unitDifference() works on
// the bytes of two files and needs no folder.
QByteArray crlf(QByteArray text)
{
    // The text must come in with bare LF: a CR LF already there would turn into CR CR LF.
    return text.replace("\n", "\r\n");
}

// %1 is the truck, which the unit name inside the file repeats. Plain Latin-1, so callers wrap it
// in a QString before arg().
const char* const DuckPath = "def/vehicle/truck/%1/accessory/toyhang/duck.sii";

// A hanging toy: LF, tabs; per truck its own model.
QByteArray duck(const QString& truck, const QString& model)
{
    // Both values go in with one arg() call, so a %1 or %2 inside a value would stay as it is. For
    // daf.xf the unit is named duck.daf.xf.toyhang.
    return QStringLiteral("SiiNunit\n{\n"
                          "accessory_addon_int_data : duck.%1.toyhang\n{\n"
                          "\tname: \"@@duck_toy@@\"\n"
                          "\tprice: 120\n"
                          "\tunlock: 0\n"
                          "\ticon: \"duck\"\n"
                          "\tpart_type: aftermarket\n"
                          "\tinterior_model: \"%2\"\n"
                          "\tdata[]: .tag.phys_data\n"
                          "}\n"
                          "physics_toy_data : .tag.phys_data\n{\n"
                          "\tphys_model: \"/model/duck/duck.pmd\"\n"
                          "\ttoy_type: \"TT_rope\"\n"
                          "\ttoy_mass: 0.2\n"
                          "\trope_length: 0.15\n"
                          "\tlocator_hook_offset: (0.0, -0.008f, 0.0)\n"
                          "}\n}\n")
        .arg(truck, model)
        .toUtf8();
}

// One key and its text, paired by position in key[] and val[]. The value is read as UTF-8, so a
// translation may hold any letter; the key is Latin-1 only.
QByteArray localeFile(const char* key, const char* value)
{
    return QStringLiteral("SiiNunit\n{\nlocalization_db : .localization\n{\n\tkey[]: \"%1\"\n\tval[]: \"%2\"\n}\n}\n")
        .arg(QLatin1String(key), QString::fromUtf8(value))
        .toUtf8();
}

} // namespace

// Each truck that has a definition in the sample, in alphabetical order. man.tgx has no duck and
// volvo.fh.2024 has nothing but the duck.
QStringList sampleModTrucks()
{
    return {QStringLiteral("daf.xf"), QStringLiteral("man.tgx"), QStringLiteral("scania.r"),
            QStringLiteral("volvo.fh.2024")};
}

// Paths are relative to the mod's root and use forward slashes.
TestArchiveFiles sampleModFiles()
{
    TestArchiveFiles files;
    // Assigns by path, so a second put() with the same path replaces the first file instead of
    // adding one.
    auto put = [&files](const QString& path, const QByteArray& bytes) { files[path] = {bytes}; };
    const QString standard = QStringLiteral("/vehicle/truck/upgrade/toyhang/duck.pmd");
    // This duck and the scania.r one differ only in the truck within the unit name. The volvo one
    // further down holds the same values in another layout, apart from its interior model.
    put(QString::fromLatin1(DuckPath).arg(u"daf.xf"), duck(QStringLiteral("daf.xf"), standard));
    put(QString::fromLatin1(DuckPath).arg(u"scania.r"), duck(QStringLiteral("scania.r"), standard));
    // CR LF, a byte-order mark, keys indented with spaces, inline comments,
    // the header over two lines, no final line break; the model its own.
    put(QString::fromLatin1(DuckPath).arg(u"volvo.fh.2024"),
        crlf("\xEF\xBB\xBFSiiNunit\n{\n"
             "accessory_addon_int_data :\n    duck.volvo.fh.2024.toyhang\n{\n"
             "    name: \"@@duck_toy@@\"   # the key of the mod's locale files\n"
             "    price: 120\n"
             "    unlock: 0  // free\n"
             "    icon: \"duck\"\n"
             "    part_type: aftermarket\n"
             "    interior_model: \"/vehicle/truck/upgrade/toyhang/duck_volvo.pmd\"\n"
             "#   interior_model: \"/old.pmd\"\n"
             "    data[]: .tag.phys_data\n"
             "}\n"
             "physics_toy_data : .tag.phys_data\n{\n"
             "    phys_model: \"/model/duck/duck.pmd\"\n"
             "    toy_type: \"TT_rope\"\n"
             "    toy_mass: 0.2\n"
             "    rope_length: 0.15\n"
             "    locator_hook_offset: (0.0, -0.008f, 0.0)\n"
             "}\n}"));

    // A flag: the patch kind and its sub-unit, no unlock; the keys in an
    // order of the modder's own, coll lacking on one truck.
    for (const char* truck : {"daf.xf", "man.tgx"}) {
        // Wrapped in QByteArray to compare the characters; two const char* would compare
        // addresses.
        const bool coll = QByteArray(truck) == "daf.xf";
        // The coll line brings its own tab and line break, so on man.tgx, where %2 is empty, no
        // blank line is left. crlf() runs after the values are filled in, so that line gets its CR
        // as well.
        put(QStringLiteral("def/vehicle/truck/%1/accessory/flag_l/flag.sii").arg(QLatin1String(truck)),
            crlf(QStringLiteral("SiiNunit\n{\n"
                                "accessory_addon_patch_data : eu_flag.%1.flag_l\n{\n"
                                "\tname: \"@@flag_eu@@\"\n"
                                "\ticon: \"flag_eu\"\n"
                                "\tprice: 300\n"
                                "\tpart_type: aftermarket\n"
                                "\texterior_model: \"/model/flag/flag.pmd\"\n"
                                "\tinterior_model: \"/model/flag/flag_in.pmd\"\n"
                                "%2"
                                "\tdata: .patch.phys_data\n"
                                "}\n"
                                "physics_patch_data : .patch.phys_data\n{\n"
                                "\tmaterial: \"/material/flag.mat\"\n"
                                "\tarea_density: 0.2\n"
                                "\tlinear_stiffness: 40\n"
                                "\tx_res: 8\n"
                                "\ty_res: 6\n"
                                "}\n}\n")
                     .arg(QLatin1String(truck), coll ? QStringLiteral("\tcoll: \"/model/flag/flag.pmc\"\n") : QString())
                     .toUtf8()));
    }

    // A screen, with a key we do not know and a value that is not its form.
    put(QStringLiteral("def/vehicle/truck/man.tgx/accessory/hud/screen.sii"),
        "SiiNunit\n{\n"
        "accessory_addon_int_ui_data : scr.man.tgx.hud\n{\n"
        "\tname: \"Screen\"\n"
        "\tprice: 900\n"
        "\tunlock: 75\n"
        "\ticon: \"screen\"\n"
        "\tpart_type: aftermarket\n"
        "\tinterior_model: \"/model/screen.pmd\"\n"
        "\tui_path: \"/ui/screen.sii\"\n"
        "\tui_drawable_texture_path: \"/ui/screen.tobj\"\n"
        "\tui_drawable_size: (512, 256)\n"
        "\tvariant: wide\n"
        "\tbrightness: 0.8\n"
        "}\n}\n");

    // Outside and in, on two trucks: suitable_for[], a look, a key twice,
    // and on one truck a unit name whose truck part has a typo.
    for (const char* truck : {"man.tgx", "scania.r"}) {
        // On man.tgx the unit becomes sticker.tgx_euto6.badge, while the folder and both
        // suitable_for[] lines still say man.tgx. On scania.r all of them agree.
        const bool typo = QByteArray(truck) == "man.tgx";
        put(QStringLiteral("def/vehicle/truck/%1/accessory/badge/sticker.sii").arg(QLatin1String(truck)),
            QStringLiteral("SiiNunit\n{\n"
                           "accessory_addon_data : sticker.%1.badge\n{\n"
                           "\tname: \"Sticker\"\n"
                           "\tprice: 50\n"
                           "\tunlock: 2\n"
                           "\ticon: \"sticker\"\n"
                           "\tpart_type: aftermarket\n"
                           "\tinterior_model: \"\"\n"
                           "\texterior_model: \"/model/sticker.pmd\"\n"
                           "\tlook: red\n"
                           "\tsuitable_for[]: \"normal.%2.cabin\"\n"
                           "\tsuitable_for[]: \"xl_cab.%2.cabin\"\n"
                           "\tlook: blue\n"
                           "}\n}\n")
                .arg(typo ? QStringLiteral("tgx_euto6") : QLatin1String(truck), QLatin1String(truck))
                .toUtf8());
    }

    // The mod's names, in two languages.
    put(QStringLiteral("locale/en_us/local_module.ducks.sii"), localeFile("duck_toy", "Duck") + QByteArray());
    // The same key as in the en_us file, which is what makes it a translation of the duck's name.
    put(QStringLiteral("locale/de_de/local_module.ducks.sii"), localeFile("duck_toy", "Ente"));
    // English only: flag_eu has no German text, unlike duck_toy.
    put(QStringLiteral("locale/en_us/local_module.flags.sii"), localeFile("flag_eu", "EU flag"));

    // What is not carried.
    put(QStringLiteral("def/vehicle/addon_hookup_storage.ducks.sii"),
        "SiiNunit\n{\n@include \"addon_hookups/ducks.sui\"\n}\n");
    // The target of the @include above, whose path is relative to the including file's folder,
    // def/vehicle. As an included fragment it has no SiiNunit header or outer braces.
    put(QStringLiteral("def/vehicle/addon_hookups/ducks.sui"),
        "accessory_hookup_int_data : duck_h.toyhang\n{\n\tname: \"Duck\"\n}\n");
    // Two accessory units in one file, where the definitions listed in sampleModDefinitions() have
    // one each.
    put(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/pair.sii"),
        "SiiNunit\n{\n"
        "accessory_addon_int_data : a.daf.xf.toyhang\n{\n\tname: \"A\"\n}\n"
        "accessory_addon_int_data : b.daf.xf.toyhang\n{\n\tname: \"B\"\n}\n}\n");
    // The length is given because the bytes end in zeros: without it the literal would stop after
    // five bytes instead of eight.
    put(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/packed.sii"), QByteArray("BSII\x02\0\0\0", 8));
    // A name a run would not write again: it writes <name>.sii.
    put(QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/SHOUT.SII"),
        duck(QStringLiteral("daf.xf"), standard));

    // icon and description_file name the two files put next, so a rename has to be made in both
    // places.
    put(QStringLiteral("manifest.sii"),
        "SiiNunit\n{\nmod_package : .package_name\n{\n"
        "\tpackage_version: \"2.1\"\n"
        "\tdisplay_name: \"Duck charms\"\n"
        "\tauthor: \"Mia\"\n"
        "\tcategory[]: \"interior\"\n"
        "\ticon: \"duck_icon.jpg\"\n"
        "\tdescription_file: \"mod_description.txt\"\n"
        "}\n}\n");
    // Plain text under a picture's name: it can be copied and compared, but not decoded as an
    // image.
    put(QStringLiteral("duck_icon.jpg"), "not really a picture");
    put(QStringLiteral("mod_description.txt"), "Ducks for\r\nevery cabin\r\n");
    // The manifest does not name this one; only the de_de in its file name ties it to
    // mod_description.txt.
    put(QStringLiteral("mod_description.de_de.txt"), "Enten\r\n");
    return files;
}

// Eight paths sorted by full path. Three more files lie below the truck folders and are left out
// on purpose: pair.sii, packed.sii and SHOUT.SII.
QStringList sampleModDefinitions()
{
    return {
        QStringLiteral("def/vehicle/truck/daf.xf/accessory/flag_l/flag.sii"),
        QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"),
        QStringLiteral("def/vehicle/truck/man.tgx/accessory/badge/sticker.sii"),
        QStringLiteral("def/vehicle/truck/man.tgx/accessory/flag_l/flag.sii"),
        QStringLiteral("def/vehicle/truck/man.tgx/accessory/hud/screen.sii"),
        QStringLiteral("def/vehicle/truck/scania.r/accessory/badge/sticker.sii"),
        QStringLiteral("def/vehicle/truck/scania.r/accessory/toyhang/duck.sii"),
        QStringLiteral("def/vehicle/truck/volvo.fh.2024/accessory/toyhang/duck.sii"),
    };
}

// Files already in the folder stay unless the map has the same path.
void writeModFolder(const QString& folder, const TestArchiveFiles& files)
{
    for (const auto& [path, file] : files) {
        // The map's paths must be relative: filePath() returns an absolute one unchanged, which
        // would write outside the folder.
        const QString target = QDir(folder).filePath(path);
        // Parent folders come first, since opening a file for writing does not create them.
        QDir().mkpath(QFileInfo(target).absolutePath());
        writeBytes(target, file.bytes);
    }
}

// Empty when both files hold the same units and includes, otherwise both listings for the failure
// message. The order of units and of keys counts, and so does a repeated key.
QString unitDifference(const QByteArray& original, const QByteArray& written)
{
    const ModSiiFile a = readModSii(original);
    const ModSiiFile b = readModSii(written);
    // Checked before comparing, so two files that are not text never pass as equal, even with
    // identical bytes.
    if (!a.isText || !b.isText)
        return QStringLiteral("not SII text");
    // Flattens a file to one line per unit, key and include. What is not put in these lines, such
    // as comments or the kind of line break, is not compared by itself.
    auto shown = [](const ModSiiFile& file) {
        QStringList lines;
        for (const ModSiiUnit& unit : file.units) {
            lines.append(unit.className + QStringLiteral(" : ") + unit.name);
            for (const ModSiiLine& line : unit.lines)
                lines.append(QStringLiteral("  ") + line.key + QStringLiteral(": ") + line.value);
        }
        // Includes are listed after all units, so a move of one between units does not show as a
        // difference.
        for (const ModSiiInclude& include : file.includes)
            lines.append(QStringLiteral("@include ") + include.value);
        return lines;
    };
    const QStringList before = shown(a);
    const QStringList after = shown(b);
    if (before == after)
        return {};
    // Filled in by one arg() call, so a %2 within the first listing is not taken for the
    // placeholder.
    return QStringLiteral("was:\n%1\nnow:\n%2").arg(before.join(u'\n'), after.join(u'\n'));
}
