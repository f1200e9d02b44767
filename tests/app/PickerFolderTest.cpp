// SPDX-License-Identifier: GPL-3.0-or-later
// Where the pickers' real dialogs open: read from Qt's dialog while it is
// shown, since what the wrapper was told is not what the user sees.
#include "MainWindowFixture.h"

#include "app/GamePath.h"
#include "definition/DefinitionPaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

struct Opened {
    bool shown = false;
    QString folder;  // the folder the dialog shows as it opens
    QString offered; // what OK would return as it opens
};

// Runs open() with Qt's real dialog and looks at the dialog once it is shown;
// then chooses the file `choose`, or cancels when that is empty.
Opened openReal(const std::function<void()>& open, const QString& choose = QString())
{
    Opened seen;
    QTimer look; // a local timer cannot fire after this returns
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        seen.folder = dialog->directory().absolutePath();
        seen.offered = dialog->selectedFiles().value(0);
        if (choose.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(choose);
            static_cast<QDialog*>(dialog)->accept(); // the file dialog's own checks run
        }
    });
    look.start(0);
    open();
    return seen;
}

} // namespace

class RealPickerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        FileDialog::disableTestMode();
    }
    void TearDown() override
    {
        FileDialog::enableTestMode();
        MainWindowTest::TearDown();
    }

    void press(const char* button) { child<QPushButton>(button)->click(); }
};

TEST_F(RealPickerTest, IconPickerOpensInTheIconFolderOfTheCurrentBaseFolder)
{
    TempFolder otherMod;
    const QString firstIcons = iconMaterialFolder(mod.path());
    const QString secondIcons = iconMaterialFolder(otherMod.path());
    ASSERT_TRUE(QDir().mkpath(firstIcons));
    ASSERT_TRUE(QDir().mkpath(secondIcons));
    writeBytes(firstIcons + QStringLiteral("/duck.mat"), "");
    open();
    auto* root = child<QLineEdit>("baseFolderEdit");

    root->setText(mod.path());
    Opened first = openReal([&] { press("chooseIconButton"); }, firstIcons + QStringLiteral("/duck.mat"));
    ASSERT_TRUE(first.shown);
    EXPECT_EQ(first.folder, firstIcons);
    EXPECT_EQ(child<QLineEdit>("iconEdit")->text(), QStringLiteral("duck"));

    root->setText(otherMod.path());
    Opened second = openReal([&] { press("chooseIconButton"); });
    ASSERT_TRUE(second.shown);
    EXPECT_EQ(second.folder, secondIcons) << "the icon folder wins over the folder of the last icon";
    EXPECT_EQ(second.offered, secondIcons + QStringLiteral("/duck.mat")) << "the last name, in that folder";
    EXPECT_EQ(child<QLineEdit>("iconEdit")->text(), QStringLiteral("duck"));
}

TEST_F(RealPickerTest, AfterAnOldProjectLoadAndBaseFolderOpenInItsBaseFolder)
{
    // The project lies outside its base folder, so the folder of the file
    // last loaded is not the one to open in.
    TempFolder projects;
    const struct {
        const char* name;
        const char* lines;
        const char* error;
    } cases[] = {
        {"read whole", "LineCount=1\r\nLine00=name: \"Old\"\r\n", nullptr},
        {"stopped at a bad line", "LineCount=2\r\nLine00=price: abc\r\nLine01=name: \"Old\"\r\n",
         "'abc' は整数ではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString old = projects.file(QStringLiteral("old.trnprj"));
        writeBytes(old,
                   QStringLiteral("[ProjectFormat]\r\nRevision=1\r\n[Data1]\r\nBasePath=%1\r\n[Data2]\r\n%2")
                       .arg(mod.path(), QString::fromUtf8(c.lines))
                       .toUtf8());
        open();
        auto* load = form->findChild<QAction*>(QStringLiteral("openProjectAction"));
        ASSERT_TRUE(openReal([&] { load->trigger(); }, old).shown);
        // A load stopped part way keeps no path, so no Save goes over the file.
        ASSERT_EQ(form->currentProjectPath(), c.error ? QString() : old);
        EXPECT_EQ(form->definition().rootFolder, mod.path());
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), c.error ? 2 : 1);
        if (c.error) {
            EXPECT_EQ(shown[1].text, QString::fromUtf8(c.error));
            EXPECT_EQ(form->definition().menuName, QString()) << "no line after the bad one is read";
        }

        if (c.error)
            MessageBox::setNextAnswer(MessageBox::Answer::Discard); // what was read is unsaved
        const Opened again = openReal([&] { load->trigger(); });
        ASSERT_TRUE(again.shown);
        EXPECT_EQ(again.folder, mod.path()) << "Load opens in the old project's base folder";
        EXPECT_EQ(again.offered, mod.file(QStringLiteral("old.trnprj"))) << "the last name, in that folder";

        const Opened baseFolder = openReal([&] { press("chooseBaseFolderButton"); });
        ASSERT_TRUE(baseFolder.shown);
        EXPECT_EQ(baseFolder.folder, mod.path()) << "so does the base-folder picker";
        EXPECT_EQ(baseFolder.offered, mod.path()) << "OK takes the folder it opened in";
        EXPECT_EQ(form->currentProjectPath(), c.error ? QString() : old) << "cancelled pickers change nothing";
        MessageBox::takeShown();
    }
}

TEST_F(RealPickerTest, ModelPickerAndSaveAsOpenWhereTheirFilesBelong)
{
    const QString modelFolder = mod.file(QStringLiteral("model/duck"));
    writeBytes(modelFolder + QStringLiteral("/duck.pmd"), "");
    TempFolder projects;
    const QString project = projects.file(QStringLiteral("duck.trnprj"));
    open();
    child<QLineEdit>("baseFolderEdit")->setText(mod.path());

    const Opened firstModel = openReal([&] { press("chooseModelButton"); });
    ASSERT_TRUE(firstModel.shown);
    EXPECT_EQ(firstModel.folder, QDir(mod.path()).absolutePath()) << "no model yet: the base folder";
    child<QLineEdit>("modelEdit")->setText(QStringLiteral("/model/duck/duck.pmd"));
    const Opened model = openReal([&] { press("chooseModelButton"); });
    ASSERT_TRUE(model.shown);
    EXPECT_EQ(model.folder, modelFolder) << "the folder of the model named";

    form->session().saveTo(project);
    auto* saveAs = form->findChild<QAction*>(QStringLiteral("saveProjectAsAction"));
    const Opened saving = openReal([&] { saveAs->trigger(); });
    ASSERT_TRUE(saving.shown);
    EXPECT_EQ(saving.folder, projects.path());
    EXPECT_EQ(saving.offered, project) << "the project's own name";
}
