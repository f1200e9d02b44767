// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-cli generate and the record of written files: what --remove-stale
// may take away after a rename, and what it must leave to the files' other
// users (the accessory itself, another project, the copy's original).
#include "CliRunner.h"

#include "definition/DefinitionPaths.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A base folder "mod" with projects beside it, one picture they may share,
// and a list of two trucks.
struct RecordWorkspace {
    TempFolder temp;
    QString base = temp.file(QStringLiteral("mod"));
    QString trucks = temp.file(QStringLiteral("trucks.txt"));
    QString picture = temp.file(QStringLiteral("duck.png"));

    RecordWorkspace()
    {
        writeBytes(trucks, "daf.xf\r\nscania.r\r\n");
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        image.save(picture);
    }

    // A project of accName with the icon made from the picture (or none),
    // its name translated into German when withNames.
    QString project(const QString& file, const QString& accName, const QString& icon, bool withPicture = true,
                    bool withNames = false) const
    {
        const QString path = temp.file(file);
        QByteArray text = "[ProjectFormat]\r\nRevision=2\r\n[Data1]\r\nBasePath=" + base.toUtf8()
            + "\r\nCategory=toyhang\r\nAccName=" + accName.toUtf8()
            + "\r\n[Data2]\r\nMenuName=Duck\r\nMenuIcon=" + icon.toUtf8() + "\r\nMenuModel=/model/duck.pmd\r\n";
        if (withPicture)
            text += "[Icon]\r\nPicture=" + picture.toUtf8() + "\r\n";
        if (withNames)
            text += "[Names]\r\nde_de=Ente\r\n";
        writeBytes(path, text);
        return path;
    }

    // The project file with one line replaced (and every other line kept,
    // the record among them).
    static void edit(const QString& project, const QByteArray& from, const QByteArray& to)
    {
        QByteArray bytes = readBytes(project);
        ASSERT_TRUE(bytes.contains(from)) << from.toStdString();
        writeBytes(project, bytes.replace(from, to));
    }

    CliResult generate(const QString& project, const QStringList& options = {}) const
    {
        return runCli(QStringList{QStringLiteral("generate")} + options
                      + QStringList{QStringLiteral("--trucks"), trucks, project});
    }

    QString path(const QString& relative) const { return base + u'/' + relative; }
    QString definition(const QString& truck, const QString& name) const
    {
        return path(QStringLiteral("def/vehicle/truck/%1/accessory/toyhang/%2.sii").arg(truck, name));
    }
    QStringList iconFiles(const QString& icon) const
    {
        QStringList files;
        for (const char* suffix : {".mat", ".tobj", ".dds"})
            files.append(path(QStringLiteral("material/ui/accessory/") + icon + QLatin1String(suffix)));
        return files;
    }
};

// The paths of the output lines that start with action ("removed ",
// "would write ", …).
QSet<QString> pathsOf(const QByteArray& out, const QString& action)
{
    QSet<QString> paths;
    for (const QString& line : QString::fromUtf8(out).split(u'\n')) {
        if (line.startsWith(action))
            paths.insert(QDir::fromNativeSeparators(line.sliced(action.size())));
    }
    return paths;
}

QSet<QString> setOf(const QStringList& paths)
{
    return QSet<QString>(paths.cbegin(), paths.cend());
}

} // namespace

// After a rename that keeps the icon's name, the icon is the new name's:
// kept or written again, never removed, and a dry run says exactly what the
// run then removes.
TEST(CliRecord, ARenameRemovesTheOldDefinitionsAndKeepsTheIconItStillUses)
{
    struct Case {
        const char* label;
        QStringList options;
        bool pictureKept;
    };
    const Case cases[] = {
        {"kept, with the picture", {QStringLiteral("--keep-existing")}, true},
        {"kept, the picture taken off", {QStringLiteral("--keep-existing")}, false},
        {"written again", {}, true},
        {"the picture taken off", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RecordWorkspace ws;
        const QString project
            = ws.project(QStringLiteral("duck.trnprj"), QStringLiteral("duck"), QStringLiteral("duck_icon"));
        ASSERT_EQ(ws.generate(project).exitCode, 0);
        RecordWorkspace::edit(project, "AccName=duck", "AccName=goose");
        if (!c.pictureKept)
            RecordWorkspace::edit(project, "Picture=", "Unused=");
        const QStringList options = c.options + QStringList{QStringLiteral("--remove-stale")};

        const CliResult dry = ws.generate(project, options + QStringList{QStringLiteral("--dry-run")});
        ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
        const QSet<QString> wouldRemove = pathsOf(dry.out, QStringLiteral("would remove "));
        EXPECT_FALSE(wouldRemove.intersects(pathsOf(dry.out, QStringLiteral("would write "))));
        EXPECT_FALSE(wouldRemove.intersects(pathsOf(dry.out, QStringLiteral("kept "))));

        const CliResult real = ws.generate(project, options);
        ASSERT_EQ(real.exitCode, 0) << real.err.toStdString();
        const QStringList old{ws.definition(QStringLiteral("daf.xf"), QStringLiteral("duck")),
                              ws.definition(QStringLiteral("scania.r"), QStringLiteral("duck"))};
        EXPECT_EQ(pathsOf(real.out, QStringLiteral("removed ")), setOf(old));
        EXPECT_EQ(wouldRemove, setOf(old));
        for (const QString& file : old)
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
        for (const QString& file : ws.iconFiles(QStringLiteral("duck_icon")))
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        EXPECT_TRUE(readBytes(ws.definition(QStringLiteral("daf.xf"), QStringLiteral("goose")))
                        .contains("icon: \"duck_icon\""));
    }
}

// A project file copied or moved in the file manager brings its record
// along, but not the right to remove what the record names: the original
// still names those files.
TEST(CliRecord, ACopiedOrMovedProjectRemovesNothingItsOriginalWrote)
{
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "copied");
        RecordWorkspace ws;
        const QString original = ws.project(QStringLiteral("duck.trnprj"), QStringLiteral("duck"),
                                            QStringLiteral("duck_icon"), true, true);
        ASSERT_EQ(ws.generate(original).exitCode, 0);
        const QMap<QString, QByteArray> before = snapshot(ws.base);
        ASSERT_FALSE(before.isEmpty());

        QDir().mkpath(ws.temp.file(QStringLiteral("elsewhere")));
        const QString copy = ws.temp.file(QStringLiteral("elsewhere/goose.trnprj"));
        ASSERT_TRUE(QFile::copy(original, copy));
        if (moved) {
            ASSERT_TRUE(QFile::remove(original));
        }
        RecordWorkspace::edit(copy, "AccName=duck", "AccName=goose");
        RecordWorkspace::edit(copy, "MenuIcon=duck_icon", "MenuIcon=goose_icon");

        const CliResult result = ws.generate(copy, {QStringLiteral("--remove-stale")});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(pathsOf(result.out, QStringLiteral("removed ")).size(), 0) << result.out.toStdString();
        QMap<QString, QByteArray> after = snapshot(ws.base);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            EXPECT_TRUE(after.contains(it.key()) && after.value(it.key()) == it.value()) << it.key().toStdString();
        }
        // The copy's own run is its own: renamed again, it removes what only
        // goose used (its definitions and its name's locale files), not the
        // icon the copy still names.
        QSet<QString> gooseOnly;
        for (const QString& name : after.keys()) {
            if (name.endsWith(QLatin1String("/goose.sii")) || name.contains(QLatin1String(".goose_x_toyhang.")))
                gooseOnly.insert(ws.path(name));
        }
        ASSERT_EQ(gooseOnly.size(), 2 + 43);
        RecordWorkspace::edit(copy, "AccName=goose", "AccName=swan");
        const CliResult again = ws.generate(copy, {QStringLiteral("--remove-stale")});
        EXPECT_EQ(pathsOf(again.out, QStringLiteral("removed ")), gooseOnly);
        for (const QString& file : ws.iconFiles(QStringLiteral("goose_icon")))
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    }
}

// Two projects in one base folder write the same icon; renaming one and
// removing its old files leaves the icon the other one's definitions name.
TEST(CliRecord, AnIconAnotherProjectNamesStays)
{
    RecordWorkspace ws;
    const QString duck
        = ws.project(QStringLiteral("duck.trnprj"), QStringLiteral("duck"), QStringLiteral("shared_icon"), true, true);
    const QString swan
        = ws.project(QStringLiteral("swan.trnprj"), QStringLiteral("swan"), QStringLiteral("shared_icon"), true, true);
    ASSERT_EQ(ws.generate(duck).exitCode, 0);
    ASSERT_EQ(ws.generate(swan).exitCode, 0);
    RecordWorkspace::edit(duck, "AccName=duck", "AccName=goose");
    RecordWorkspace::edit(duck, "MenuIcon=shared_icon", "MenuIcon=goose_icon");

    const CliResult result = ws.generate(duck, {QStringLiteral("--remove-stale")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QSet<QString> removed = pathsOf(result.out, QStringLiteral("removed "));
    for (const QString& file : ws.iconFiles(QStringLiteral("shared_icon"))) {
        EXPECT_FALSE(removed.contains(file)) << file.toStdString();
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    }
    // What duck alone used goes: its definitions and its name's locale files.
    EXPECT_TRUE(removed.contains(ws.definition(QStringLiteral("daf.xf"), QStringLiteral("duck"))));
    EXPECT_FALSE(QFileInfo::exists(ws.definition(QStringLiteral("scania.r"), QStringLiteral("duck"))));
    const QStringList locale = QDir(ws.path(QStringLiteral("locale/de_de"))).entryList(QDir::Files);
    EXPECT_EQ(locale.size(), 2) << locale.join(u' ').toStdString(); // swan's and goose's
    EXPECT_TRUE(QFileInfo::exists(ws.definition(QStringLiteral("daf.xf"), QStringLiteral("swan"))));
}

// A run that an error stops part way has still written the files before
// it; the record keeps them, so a later rename offers them for removal.
TEST(CliRecord, ARunStoppedByAnErrorRecordsWhatItWrote)
{
    RecordWorkspace ws;
    const QString project
        = ws.project(QStringLiteral("duck.trnprj"), QStringLiteral("duck"), QStringLiteral("duck_icon"), false);
    // A file where the second truck's folder must go.
    writeBytes(ws.path(QStringLiteral("def/vehicle/truck/scania.r")), "in the way");
    const CliResult failed = ws.generate(project);
    ASSERT_NE(failed.exitCode, 0);
    const QString written = ws.definition(QStringLiteral("daf.xf"), QStringLiteral("duck"));
    ASSERT_TRUE(QFileInfo::exists(written));

    QFile::remove(ws.path(QStringLiteral("def/vehicle/truck/scania.r")));
    RecordWorkspace::edit(project, "AccName=duck", "AccName=goose");
    const CliResult renamed = ws.generate(project, {QStringLiteral("--remove-stale")});
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    EXPECT_EQ(pathsOf(renamed.out, QStringLiteral("removed ")), setOf({written}));
    EXPECT_FALSE(QFileInfo::exists(written));
}
