// SPDX-License-Identifier: GPL-3.0-or-later
// The choices the settings file keeps are on the disk as soon as they are
// made, while the window stays open: a crash does not lose them, and
// trinketeer-cli, which reads the same file, follows them at once.
#include "MainWindowFixture.h"

#include "CliRunner.h"

#include "app/ModDetailsDialog.h"
#include "app/TrucksDialog.h"
#include "base/Language.h"
#include "storage/SettingsFile.h"
#include "support/SharedGameData.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

QStringList expectedIds(const char* key)
{
    QStringList ids;
    for (const QJsonValue& id : standInExpected(QStringLiteral("ets2")).value(QString::fromLatin1(key)).toArray())
        ids.append(id.toString());
    return ids;
}

} // namespace

class ChoicesKeptAtOnce : public MainWindowTest {
protected:
    void TearDown() override
    {
        useLanguage(Language::Japanese);
        MainWindowTest::TearDown();
    }

    Settings onDisk() const { return readSettings(program.path()); }

    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    // trinketeer-cli beside the window's settings file, as an unpacked copy
    // of the program has it.
    CliLaunch cliBesideTheWindow() const
    {
        CliLaunch launch;
        launch.program = program.file(QFileInfo(QStringLiteral(TRINKETEER_CLI)).fileName());
        QFile::copy(QStringLiteral(TRINKETEER_CLI), launch.program);
        launch.home = home.path();
        return launch;
    }
};

TEST_F(ChoicesKeptAtOnce, TheLanguageAndTheProjectInUseAreOnTheDiskBeforeTheWindowCloses)
{
    open();
    trigger("englishAction");
    QCoreApplication::processEvents();
    EXPECT_EQ(onDisk().language, Language::English);

    const QString first = mod.file(QStringLiteral("first.trnprj"));
    const QString second = mod.file(QStringLiteral("second.trnprj"));
    for (const QString& path : {first, second}) {
        FileDialog::setNextResult({path});
        form->saveProjectAs();
        EXPECT_EQ(onDisk().lastProject, path);
    }
    EXPECT_EQ(onDisk().recentProjects, (QStringList{second, first}));

    // A new project has no file: the next start opens none, as after a close.
    trigger("newProjectAction");
    EXPECT_EQ(onDisk().lastProject, QString());

    FileDialog::setNextResult({first});
    trigger("openProjectAction");
    EXPECT_EQ(onDisk().lastProject, first);
    EXPECT_EQ(onDisk().recentProjects, (QStringList{first, second}));
    EXPECT_EQ(onDisk().language, Language::English) << "one choice does not undo another";

    // The close still writes everything, the window's place with it.
    form->move(40, 60);
    form->close();
    const Settings closed = onDisk();
    EXPECT_EQ(closed.lastProject, first);
    EXPECT_EQ(closed.language, Language::English);
    EXPECT_EQ(closed.left, form->pos().x());
}

// The one mod folder of the game, chosen in the mod details, is the one the
// trucks dialog shows and reads mods from; the CLI run while the window is
// open reads the game and those mods as the dialog chose.
TEST_F(ChoicesKeptAtOnce, TheCliFollowsTheTrucksDialogAndTheModFolderWhileTheWindowIsOpen)
{
    const QStringList gameIds = expectedIds("game_truck_ids");
    const QStringList allIds = expectedIds("all_truck_ids");
    if (gameIds.isEmpty() || allIds == gameIds)
        GTEST_SKIP() << "no stand-in game with mods at " << sharedGameData().toStdString();
    const QJsonObject expected = standInExpected(QStringLiteral("ets2"));
    const QString modFolder = sharedGameData() + QStringLiteral("/ets2/") + expected.value(u"mod_dir").toString();
    const CliLaunch cli = cliBesideTheWindow();
    open();

    // No game below the test's home and no choice yet: the CLI finds none.
    EXPECT_EQ(runCli({QStringLiteral("trucks")}, cli).exitCode, 1);

    whileOpen<ModDetailsDialog>(
        [&](ModDetailsDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("modFolderEdit"))->setText(QDir::toNativeSeparators(modFolder));
        },
        QDialogButtonBox::Ok);
    trigger("modDetailsAction");
    EXPECT_EQ(onDisk().modFolder(Game::Ets2), modFolder);

    QString shownInTrucksDialog;
    whileOpen<TrucksDialog>(
        [&](TrucksDialog& dialog) {
            shownInTrucksDialog = dialog.findChild<QLineEdit*>(QStringLiteral("modFolderEdit"))->text();
            dialog.findChild<QRadioButton*>(QStringLiteral("gameRadio"))->setChecked(true);
            dialog.findChild<QLineEdit*>(QStringLiteral("gameFolderEdit"))
                ->setText(QDir::toNativeSeparators(standInGameFolder(QStringLiteral("ets2"))));
            dialog.findChild<QCheckBox*>(QStringLiteral("withModsCheck"))->setChecked(true);
        },
        QDialogButtonBox::Ok);
    trigger("trucksAction");
    EXPECT_EQ(shownInTrucksDialog, QDir::toNativeSeparators(modFolder));
    ASSERT_TRUE(onDisk().ets2Trucks.has_value());
    EXPECT_EQ(onDisk().ets2Trucks->source, TruckSource::Game);

    const CliResult listed = runCli({QStringLiteral("trucks")}, cli);
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(listed.out).split(u'\n', Qt::SkipEmptyParts), allIds);

    // The window reads the same trucks for its own run.
    QTRY_VERIFY_WITH_TIMEOUT(!form->isReadingGameTrucks(), 20000);
    for (const QString& id : allIds)
        EXPECT_TRUE(form->truckList().contains(id)) << id.toStdString();
}
