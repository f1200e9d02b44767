// SPDX-License-Identifier: GPL-3.0-or-later
// A pack whose game cannot be found and mounted until the test says so:
// Steam's library list is a FIFO that the lookup blocks on. The window goes
// on meanwhile, with the pack's progress box up from the start; a cancel
// there writes nothing, and once the list answers the pack completes with
// the game's files counted. (POSIX: FIFOs.)
#include "BlockingFile_posix.h"
#include "MainWindowFixture.h"

#include "definition/SiiText.h"
#include "gamedata/Archive.h"
#include "support/TestArchives.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

const QString DuckDefinitionFile = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

} // namespace

class PackMountTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const QString steam = home.file(QStringLiteral(".steam/steam"));
        blocking = std::make_unique<BlockingFile>(steam + QStringLiteral("/steamapps/libraryfolders.vdf"));
        // The game in Steam's own library, which the lookup finds once the
        // list of the other libraries answers (empty).
        TestArchiveFiles game;
        game[QStringLiteral("model/game_duck.pmd")] = {"model"};
        writeBytes(steam + QStringLiteral("/steamapps/common/Euro Truck Simulator 2/base.scs"), hashFsV2Bytes(game));
        writeBytes(program.file(QStringLiteral("Trinketeer.ini")), "[Trucks]\r\nETS2Source=game\r\n");
        open();
        // The trucks reading blocks on the same list; called off, it plays no
        // part in the pack.
        child<QToolButton>("cancelTruckReadingButton")->click();

        base = mod.file(QStringLiteral("duck"));
        definition = checkedDefinition(base);
        definition.menuModel = QStringLiteral("/model/game_duck.pmd"); // the game's alone
        form->setDefinition(definition);
        writeBytes(base + u'/' + DuckDefinitionFile, siiText(definition, QStringLiteral("daf.xf")));
        form->session().saveTo(mod.file(QStringLiteral("duck.trnprj")));
    }
    void TearDown() override
    {
        blocking->release();
        MainWindowTest::TearDown();
    }

    QString package() const { return mod.file(QStringLiteral("duck.scs")); }

    // Runs look on the pack's progress box once the window's event loop runs
    // again during the pack; false when that never happened with the box up.
    void whileMounting(const std::function<void(QProgressDialog&)>& look)
    {
        whileBoxIsUp(form.get(), QStringLiteral("packProgress"), looked, look);
    }

    std::unique_ptr<BlockingFile> blocking;
    QString base;
    AccessoryDefinition definition;
    bool looked = false;
};

TEST_F(PackMountTest, TheWindowGoesOnWhileTheGameIsMountedAndThePackUsesIt)
{
    QString label;
    bool nothingWritten = false;
    whileMounting([&](QProgressDialog& box) {
        label = box.labelText();
        nothingWritten = !QFileInfo::exists(package()) && !QFileInfo::exists(base + QStringLiteral("/manifest.sii"));
        blocking->release(); // the lookup goes on, finds the game and mounts it
    });
    FileDialog::setNextResult({package()});
    child<QAction>("packModAction")->trigger();

    ASSERT_TRUE(looked) << "the event loop did not run while the game was mounted";
    EXPECT_EQ(label, QStringLiteral("ゲームのアーカイブを読み込んでいます…"));
    EXPECT_TRUE(nothingWritten);
    // The game holds the model: no warning, no question, only the completion.
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("パッケージを作成しました。"))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::None) << shown[0].detail.toStdString();
    const std::unique_ptr<Archive> packed = openArchive(package());
    EXPECT_EQ(packed->read(DuckDefinitionFile), siiText(definition, QStringLiteral("daf.xf")));
    EXPECT_TRUE(packed->isFile(QStringLiteral("manifest.sii")));
    EXPECT_FALSE(packed->isFile(QStringLiteral("model/game_duck.pmd")));
}

TEST_F(PackMountTest, ACancelWhileTheGameIsMountedWritesNothing)
{
    const QStringList before = treeBelow(mod.path());
    whileMounting([](QProgressDialog& box) { box.findChild<QPushButton*>()->click(); });
    FileDialog::setNextResult({package()});
    child<QAction>("packModAction")->trigger(); // returns although the lookup still waits

    ASSERT_TRUE(looked);
    EXPECT_EQ(treeBelow(mod.path()), before);
    EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "a cancel is no failure";
    EXPECT_FALSE(form->findChild<QProgressDialog*>(QStringLiteral("packProgress")));
}
