// SPDX-License-Identifier: GPL-3.0-or-later
// Pack and install whose mod folder cannot be found until the test says so:
// Steam's library list, which the search for the mod folder reads, is a FIFO
// that blocks it. The window goes on meanwhile with a box that says what it
// waits for; once the list answers, the package goes into the folder found,
// and a cancel there ends the pack before any question or file. The mod
// details wait the same way for the folder their empty field stands for, and
// a cancel there still opens them. (POSIX: FIFOs.)
#include "BlockingFile_posix.h"
#include "MainWindowFixture.h"

#include "definition/SiiText.h"
#include "support/WriterTestSupport.h"

#include "app/ModDetailsDialog.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

class ModFolderLookupTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        blocking
            = std::make_unique<BlockingFile>(home.file(QStringLiteral(".steam/steam/steamapps/libraryfolders.vdf")));
        // The native game's mod folder, the first place looked in; the
        // search still reads Steam's list first, for the other places.
        QDir().mkpath(modFolder());
        open();
        base = mod.file(QStringLiteral("duck"));
        const AccessoryDefinition definition = checkedDefinition(base);
        form->setDefinition(definition);
        writeBytes(base + QStringLiteral("/def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii"),
                   siiText(definition, QStringLiteral("daf.xf")));
        form->session().saveTo(mod.file(QStringLiteral("duck.trnprj")));
    }
    void TearDown() override
    {
        blocking->release();
        MainWindowTest::TearDown();
    }

    QString modFolder() const { return home.file(QStringLiteral(".local/share/Euro Truck Simulator 2/mod")); }
    QString package() const { return mod.file(QStringLiteral("duck.scs")); }

    // Runs look on the search's box once the window's event loop runs again
    // during Pack and install; looked stays false when that never happened
    // with the box up.
    void whileSearching(const std::function<void(QProgressDialog&)>& look)
    {
        whileBoxIsUp(form.get(), QStringLiteral("modFolderProgress"), looked, look);
    }

    std::unique_ptr<BlockingFile> blocking;
    QString base;
    bool looked = false;
};

TEST_F(ModFolderLookupTest, TheWindowGoesOnWhileTheModFolderIsSoughtAndThePackageGoesIntoTheOneFound)
{
    QString label;
    bool nothingYet = false;
    whileSearching([&](QProgressDialog& box) {
        label = box.labelText();
        nothingYet = FileDialog::takeShown().isEmpty() && !QFileInfo::exists(package());
        blocking->release(); // the list answers (empty): the native folder is the one
    });
    FileDialog::setNextResult({package()});
    child<QAction>("packAndInstallModAction")->trigger();

    ASSERT_TRUE(looked) << "the event loop did not run while the mod folder was sought";
    EXPECT_EQ(label, QStringLiteral("MODフォルダを探しています…"));
    EXPECT_TRUE(nothingYet) << "no question before the folder is known";
    const QString installed = modFolder() + QStringLiteral("/duck.scs");
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(installed))) << shown[0].text.toStdString();
    EXPECT_EQ(readBytes(installed), readBytes(package()));
    EXPECT_EQ(FileDialog::takeShown().size(), 1) << "where the package goes, and no mod folder question";
    EXPECT_EQ(form->session().settings().modFolder(Game::Ets2), QString()) << "a folder found is not a setting";
}

TEST_F(ModFolderLookupTest, ACancelWhileTheModFolderIsSoughtAsksNothingAndWritesNothing)
{
    const QStringList before = treeBelow(mod.path());
    whileSearching([](QProgressDialog& box) { box.findChild<QPushButton*>()->click(); });
    child<QAction>("packAndInstallModAction")->trigger(); // returns although the search still waits

    ASSERT_TRUE(looked);
    EXPECT_EQ(treeBelow(mod.path()), before);
    EXPECT_TRUE(treeBelow(modFolder()).isEmpty());
    EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "a cancel is no failure";
    EXPECT_TRUE(FileDialog::takeShown().isEmpty()) << "no question after a cancel";
    EXPECT_FALSE(form->findChild<QProgressDialog*>(QStringLiteral("modFolderProgress")));

    // The search called off leaves nothing behind that a later one trips on.
    blocking->release();
    FileDialog::setNextResult({package()});
    child<QAction>("packAndInstallModAction")->trigger();
    ASSERT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(readBytes(modFolder() + QStringLiteral("/duck.scs")), readBytes(package()));
}

TEST_F(ModFolderLookupTest, TheModDetailsOpenOnceTheModFolderIsFoundOrTheSearchCancelled)
{
    struct Case {
        const char* name;
        bool cancel;
        QString placeholder;
    };
    const QList<Case> cases{
        // Cancelled first, while the list still blocks: a search called off
        // keeps waiting on it, and the next one is not held up behind it.
        {"cancelled", true, QStringLiteral("（見つかりません。インストールのときに選びます）")},
        {"found", false, QDir::toNativeSeparators(modFolder())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        looked = false;
        bool noDetailsYet = false;
        whileSearching([&](QProgressDialog& box) {
            noDetailsYet = !form->findChild<ModDetailsDialog*>();
            if (c.cancel)
                box.findChild<QPushButton*>()->click();
            else
                blocking->release();
        });
        // Looked for at every turn of the loop: a cancelled search's box is
        // gone a turn before the details are up.
        std::optional<QString> placeholder;
        QTimer details;
        QObject::connect(&details, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<ModDetailsDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            details.stop();
            placeholder = dialog->findChild<QLineEdit*>(QStringLiteral("modFolderEdit"))->placeholderText();
            dialog->reject();
        });
        details.start(0);
        child<QAction>("modDetailsAction")->trigger();
        details.stop();

        ASSERT_TRUE(looked) << "the event loop did not run while the mod folder was sought";
        EXPECT_TRUE(noDetailsYet);
        ASSERT_TRUE(placeholder) << "the details did not open";
        EXPECT_EQ(*placeholder, c.placeholder);
        EXPECT_FALSE(form->findChild<QProgressDialog*>(QStringLiteral("modFolderProgress")));
        EXPECT_FALSE(form->session().isModified());
    }
}
