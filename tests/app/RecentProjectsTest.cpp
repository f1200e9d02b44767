// SPDX-License-Identifier: GPL-3.0-or-later
// ファイル → 最近使ったプロジェクト through the real window, and what the
// window says of a project it opens: a file that is no project, a newer one,
// values brought into range, a project named on the command line.
#include "MainWindowFixture.h"

#include "app/Startup.h"
#include "storage/KeyValueFile.h"
#include "storage/ProjectFile.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

using MessageBox::Answer;
using MessageBox::Icon;

namespace {

// The items as the File menu shows them when it opens.
QList<QAction*> recentItems(MainWindow& window)
{
    emit window.findChild<QMenu*>(QStringLiteral("fileMenu"))->aboutToShow();
    return window.findChild<QMenu*>(QStringLiteral("recentProjectsMenu"))->actions();
}

QStringList textsOf(const QList<QAction*>& items)
{
    QStringList texts;
    for (const QAction* item : items)
        texts.append(item->text());
    return texts;
}

} // namespace

TEST_F(MainWindowTest, TheFileMenuOffersTheLastProjectsAndGreysTheOnesThatAreGone)
{
    open();
    EXPECT_FALSE(child<QMenu>("recentProjectsMenu")->isEnabled()) << "nothing to offer yet";
    EXPECT_TRUE(recentItems(*form).isEmpty());

    QStringList paths;
    for (const char* name : {"a.trnprj", "b & c.trnprj", "other/a.trnprj", "プロジェクト.trnprj"}) {
        paths.append(mod.file(QString::fromUtf8(name)));
        QDir().mkpath(QFileInfo(paths.last()).absolutePath());
        child<QLineEdit>("nameEdit")->setText(QString::fromUtf8(name));
        FileDialog::setNextResult({paths.last()});
        form->saveProjectAs();
    }
    QList<QAction*> items = recentItems(*form);
    // The latest first; two of one name are told apart by their folders.
    EXPECT_EQ(textsOf(items),
              (QStringList{
                  QStringLiteral("&1 プロジェクト.trnprj"), QStringLiteral("&2 ") + QDir::toNativeSeparators(paths[2]),
                  QStringLiteral("&3 b && c.trnprj"), QStringLiteral("&4 ") + QDir::toNativeSeparators(paths[0])}));
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(items[i]->isEnabled());
        EXPECT_EQ(items[i]->toolTip(), QDir::toNativeSeparators(paths[paths.size() - 1 - i]));
    }
    EXPECT_TRUE(child<QMenu>("recentProjectsMenu")->toolTipsVisible());

    // A file that is gone is greyed, with its path to say where it was.
    QFile::remove(paths[1]);
    items = recentItems(*form);
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_EQ(items[2]->toolTip(), QDir::toNativeSeparators(paths[1]));
    items[2]->trigger();
    EXPECT_EQ(form->currentProjectPath(), paths[3]) << "a greyed item does nothing";

    // Choosing one is Load: unsaved changes first.
    child<QLineEdit>("nameEdit")->setText(QStringLiteral("edited"));
    MessageBox::setNextAnswer(Answer::Cancel);
    items[3]->trigger();
    ASSERT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(form->currentProjectPath(), paths[3]);
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("edited"));

    MessageBox::setNextAnswer(Answer::Discard);
    items[3]->trigger();
    ASSERT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(form->currentProjectPath(), paths[0]);
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("a.trnprj"));
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_EQ(recentItems(*form)[0]->toolTip(), QDir::toNativeSeparators(paths[0]));

    // The next start offers the same, in Trinketeer.ini's section of its own.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(KeyValueFile(settingsFilePath(program.path()))
                  .readText(QStringLiteral("RecentProjects"), QStringLiteral("Project1"), QString()),
              paths[0]);
    open();
    EXPECT_TRUE(child<QMenu>("recentProjectsMenu")->isEnabled());
    EXPECT_EQ(recentItems(*form).size(), 4);
}

// A file with none of a project's sections is refused, and the project in
// use stays the one a Save writes to.
TEST_F(MainWindowTest, LoadingAFileThatIsNoProjectNamesItAndSaveKeepsToTheProject)
{
    open();
    const QString project = mod.file(QStringLiteral("duck.trnprj"));
    FileDialog::setNextResult({project});
    form->saveProjectAs();
    const QString settings = mod.file(QStringLiteral("Trinketeer.ini"));
    const QByteArray settingsBytes = "[Window]\r\nLeft=10\r\n";
    writeBytes(settings, settingsBytes);

    FileDialog::setNextResult({settings});
    form->guarded([&] { form->openProject(); });
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, notAProjectText(settings));
    EXPECT_EQ(shown[0].icon, Icon::Critical);
    EXPECT_EQ(form->currentProjectPath(), project);

    child<QLineEdit>("nameEdit")->setText(QStringLiteral("saved"));
    form->saveProject();
    EXPECT_EQ(readBytes(settings), settingsBytes);
    EXPECT_EQ(KeyValueFile(project).readText(QStringLiteral("Data2"), QStringLiteral("MenuName"), QString()),
              QStringLiteral("saved"));
}

// One box says all the reading found; the values are in range, and a Save
// writes the revision this version writes.
TEST_F(MainWindowTest, ANewerProjectOpensWithOneWarningOfWhatWasFound)
{
    const QString path = mod.file(QStringLiteral("newer.trnprj"));
    writeBytes(path,
               keyValueBytes({"[ProjectFormat]", "Revision=4", "[Data2]", "MenuName=n", "MenuPrice=250000", "[Icon]",
                              "Frame=gold"}));
    open();
    FileDialog::setNextResult({path});
    form->openProject();
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(
        shown[0].text,
        QStringLiteral("このプロジェクトは新しい版の Trinketeer で保存されています (リビジョン 4)。この版が知っている"
                       "設定だけを読み込みました。保存するとリビジョン 3 として書き込まれ、この版が知らない設定は"
                       "失われることがあります。\n\n"
                       "price (MenuPrice) の値「250000」は 0～100000 の範囲外のため、100000 にしました。"));
    EXPECT_EQ(shown[0].icon, Icon::Warning);
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(child<QSpinBox>("priceSpin")->value(), 100000);
    EXPECT_EQ(form->currentProjectPath(), path);
    EXPECT_FALSE(form->isWindowModified());

    form->saveProject();
    const KeyValueFile saved(path);
    EXPECT_EQ(saved.readText(QStringLiteral("ProjectFormat"), QStringLiteral("Revision"), QString()),
              QStringLiteral("2"));
    EXPECT_EQ(saved.readText(QStringLiteral("Data2"), QStringLiteral("MenuPrice"), QString()),
              QStringLiteral("100000"));
}

class GivenProjectTest : public MainWindowTest {
protected:
    QString savedProject(const char* name, const char* menuName) const
    {
        Project project;
        project.definition.menuName = QString::fromUtf8(menuName);
        const QString path = mod.file(QString::fromUtf8(name));
        saveProject(path, project);
        return path;
    }

    QString lastProjectInSettings() const { return readSettings(program.path()).lastProject; }
};

// The command line's project takes the last one's place; one that cannot be
// opened is named, the window starts, and the last one stays for next time.
TEST_F(GivenProjectTest, TakesThePlaceOfTheLastProject)
{
    const QString last = savedProject("last.trnprj", "last");
    const QString given = savedProject("given.trnprj", "given");
    Settings settings;
    settings.lastProject = last;
    writeSettings(program.path(), settings);

    const QString notes = mod.file(QStringLiteral("notes.trnprj"));
    writeBytes(notes, "Notes.\r\n");
    form = startMainWindow(environment(), notes);
    ASSERT_NE(form, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, notAProjectText(notes));
    EXPECT_EQ(form->currentProjectPath(), QString());
    EXPECT_EQ(child<QLabel>("projectPathLabel")->text(), QString());
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QString());
    EXPECT_TRUE(form->close());
    EXPECT_EQ(lastProjectInSettings(), last);

    form = startMainWindow(environment(), given);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    EXPECT_EQ(form->currentProjectPath(), given);
    EXPECT_EQ(child<QLineEdit>("nameEdit")->text(), QStringLiteral("given"));
    EXPECT_TRUE(form->close());
    EXPECT_EQ(lastProjectInSettings(), given);
}
