// SPDX-License-Identifier: GPL-3.0-or-later
// Which files an earlier run wrote something still uses: the accessory as it
// is now, or any definition file of the mod, through its icon's files and
// its name's key.
#include "mod/FilesInUse.h"

#include "definition/IconFiles.h"
#include "definition/LocalizedNames.h"
#include "definition/SiiText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A mod where a run of "duck" wrote two definitions, an icon and a locale
// file, all of them candidates; the accessory is "goose" now.
struct UsedMod {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("mod"));
    AccessoryDefinition duck;
    AccessoryDefinition now;
    QStringList candidates;

    UsedMod()
    {
        duck.rootFolder = base;
        duck.accType = QStringLiteral("toyhang");
        duck.accName = QStringLiteral("duck");
        duck.menuName = QStringLiteral("Duck");
        duck.menuIcon = QStringLiteral("duck_icon");
        duck.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Ente"));
        now = duck;
        now.accName = QStringLiteral("goose");
        now.menuIcon = QStringLiteral("goose_icon");
        now.localizedNames.clear();
        for (const QString& truck : {QStringLiteral("daf.xf"), QStringLiteral("scania.r")})
            candidates.append(write(definitionIn(truck, QStringLiteral("duck")), siiText(duck, truck)));
        candidates.append(write(icon(".mat"), iconMaterialText(duck.menuIcon)));
        candidates.append(write(icon(".tobj"), iconTextureObject(duck.menuIcon)));
        candidates.append(write(icon(".dds"), "pixels"));
        candidates.append(
            write(localeFileGamePath(duck, QStringLiteral("de_de")), localeFileText(nameKey(duck), "Ente")));
    }

    static QString definitionIn(const QString& truck, const QString& name)
    {
        return QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/%2.sii").arg(truck, name);
    }
    static QString icon(const char* suffix)
    {
        return QStringLiteral("material/ui/accessory/duck_icon") + QLatin1String(suffix);
    }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        writeBytes(base + u'/' + name, bytes);
        return base + u'/' + name;
    }
    // A definition of another accessory, which no run of this project wrote.
    void swan(const QByteArray& body) const
    {
        write(definitionIn(QStringLiteral("daf.xf"), QStringLiteral("swan")),
              "SiiNunit\r\n{\r\naccessory_addon_int_data : swan.daf.xf.toyhang\r\n{\r\n" + body + "\r\n}\r\n}\r\n");
    }
};

} // namespace

TEST(FilesInUse, AFileIsUsedWhileTheAccessoryOrAnyDefinitionNamesIt)
{
    struct Case {
        const char* label;
        std::function<void(UsedMod&)> arrange;
        QList<int> used; // indexes into the candidates: 0, 1 definitions, 2-4 icon, 5 locale
    };
    const Case cases[] = {
        {"nothing names them", [](UsedMod&) {}, {}},
        {"the accessory keeps the icon's name", [](UsedMod& m) { m.now.menuIcon = m.duck.menuIcon; }, {2, 3, 4}},
        {"another definition names the icon", [](UsedMod& m) { m.swan("icon: \"duck_icon\""); }, {2, 3, 4}},
        {"a hand-made material leads to the texture object, that to the texture",
         [](UsedMod& m) {
             m.swan("icon: swan_icon");
             m.write(QStringLiteral("material/ui/accessory/swan_icon.mat"),
                     "material : \"ui\" {\n\ttexture : \"/material/ui/accessory/DUCK_ICON.tobj\"\n}\n");
         },
         {3, 4}},
        {"another definition names the key", [](UsedMod& m) { m.swan("name: \"@@duck_x_toyhang@@\""); }, {5}},
        {"a definition kept in use names its files in turn",
         [](UsedMod& m) { m.swan("name: \"Swan\"\r\n@include \"../toyhang/duck.sii\""); },
         {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UsedMod m;
        ASSERT_EQ(nameKey(m.duck), QStringLiteral("duck_x_toyhang"));
        c.arrange(m);
        QStringList unused;
        for (int i = 0; i < m.candidates.size(); ++i) {
            if (!c.used.contains(i))
                unused.append(m.candidates[i]);
        }
        EXPECT_EQ(unusedFiles(m.base, m.candidates, m.now), unused);
    }
}
