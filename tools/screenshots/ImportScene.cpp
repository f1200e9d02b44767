// SPDX-License-Identifier: GPL-3.0-or-later
// ファイル → MODを読み込む…: the report a hand-written mod's import ends with.
#include "Scene.h"
#include "app/FileDialog.h"
#include "app/ImportModDialog.h"
#include "app/MainWindow.h"
#include "base/MakeFolders.h"
#include "base/SafeFile.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>

namespace {

// The path is relative to the folder and joined with one slash, so it must not start with one.
// Parent folders are made before the write, because the mod's paths lie several levels deep.
void put(const QString& folder, const QString& path, const QByteArray& bytes)
{
    const QString file = folder + u'/' + path;
    makeFolders(QFileInfo(file).absolutePath());
    replaceFile(file, bytes);
}

// A mod written by hand: two toys on three trucks, one model of its own,
// names through its locale files, a hookup and a manifest.
void writeHandMadeMod(const QString& folder)
{
    // Three trucks with two toys each give six definition files, one accessory in each.
    const char* trucks[] = {"daf.xf", "scania.r_2016", "volvo.fh16_2012"};
    for (const char* truck : trucks) {
        const QString id = QString::fromLatin1(truck);
        for (const char* toy : {"goose", "frog"}) {
            const QString name = QString::fromLatin1(toy);
            // The goose gets a different interior model on one truck, so the mod has one toy whose
            // model depends on the truck. The other five files use the toy's own name.
            const QString model = id == u"volvo.fh16_2012" && name == u"goose" ? QStringLiteral("goose_volvo") : name;
            // Goose on daf.xf becomes def/vehicle/truck/daf.xf/accessory/toyhang/goose.sii with
            // the unit goose.daf.xf.toyhang. Only the interior model takes %3; the physics model
            // keeps the toy's name, also for goose_volvo.
            put(folder, QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/%2.sii").arg(id, name),
                QStringLiteral("SiiNunit\n{\naccessory_addon_int_data : %2.%1.toyhang\n{\n"
                               "    name: \"@@%2_toy@@\"   # see locale\n    price: 150\n    unlock: 0\n"
                               "    icon: \"%2\"\n    part_type: aftermarket\n"
                               "    interior_model: \"/vehicle/truck/upgrade/toyhang/%3.pmd\"\n"
                               "    data[]: .tag.phys_data\n}\n"
                               "physics_toy_data : .tag.phys_data\n{\n    phys_model: \"/model/%2.pmd\"\n"
                               "    toy_type: \"TT_rope\"\n    toy_mass: 0.3\n    rope_length: 0.12\n}\n}")
                    .arg(id, name, model)
                    .toUtf8());
        }
    }
    // Unlike the six files above, this one holds two accessory units, a and b, for a single truck,
    // both with empty bodies.
    put(folder, QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/both.sii"),
        "SiiNunit\n{\naccessory_addon_int_data : a.daf.xf.toyhang\n{\n}\n"
        "accessory_addon_int_data : b.daf.xf.toyhang\n{\n}\n}\n");
    put(folder, QStringLiteral("def/vehicle/addon_hookup_storage.toys.sii"),
        "SiiNunit\n{\n@include \"addon_hookups/toys.sui\"\n}\n");
    // The keys must match the names between @@ in the definitions: goose_toy and frog_toy. Each
    // val[] belongs to the key[] just before it.
    for (const char* language : {"en_us", "de_de"}) {
        // Wrapping the pointer in QByteArray compares the text; comparing two char pointers would
        // compare addresses.
        const bool german = QByteArray(language) == "de_de";
        put(folder, QStringLiteral("locale/%1/local_module.toys.sii").arg(QLatin1String(language)),
            QStringLiteral("SiiNunit\n{\nlocalization_db : .localization\n{\n"
                           "\tkey[]: \"goose_toy\"\n\tval[]: \"%1\"\n\tkey[]: \"frog_toy\"\n\tval[]: \"%2\"\n}\n}\n")
                .arg(german ? QStringLiteral("Gans") : QStringLiteral("Goose"),
                     german ? QStringLiteral("Frosch") : QStringLiteral("Frog"))
                .toUtf8());
    }
    put(folder, QStringLiteral("manifest.sii"),
        "SiiNunit\n{\nmod_package : .package_name\n{\n\tpackage_version: \"1.4\"\n"
        "\tdisplay_name: \"Pond toys\"\n\tauthor: \"Mia\"\n\tcategory[]: \"interior\"\n}\n}\n");
}

} // namespace

SCENE(import_report)
{
    const StandIn& s = standIn();
    const QString mod = s.home + QStringLiteral("/mods/pond_toys");
    writeHandMadeMod(mod);
    const auto window = windowWithProject();

    // The pickers answer from their queue: a scene opens no file dialog.
    FileDialog::enableTestMode();
    // The order counts: the mod's folder is answered first, the path of the new project second.
    FileDialog::setNextResult({mod});
    FileDialog::setNextResult({s.home + QStringLiteral("/Documents/pond_toys.trnprj")});
    // The import's own dialog is answered; the report that follows is pictured.
    const QImage picture
        = grabModal([&window] { childOf<QAction>(window.get(), "importModAction")->trigger(); }, {},
                    [](QWidget* box) {
                        // A box of another type is not answered here, so grabModal takes it as the
                        // one to picture.
                        auto* dialog = qobject_cast<ImportModDialog*>(box);
                        if (!dialog)
                            return false;
                        // The folder has to be chosen before Ok, which accepts the dialog with it.
                        childOf<QPushButton>(dialog, "chooseModFolderButton")->click();
                        childOf<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
                        // Returning true keeps grabModal polling, so a later tick can find the
                        // report.
                        return true;
                    });
    FileDialog::disableTestMode();
    return picture;
}
