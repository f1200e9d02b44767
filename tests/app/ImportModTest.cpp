// SPDX-License-Identifier: GPL-3.0-or-later
// ファイル → MODを読み込む… through the real window: a mod folder or a packed
// .scs (unpacked into the folder given) becomes a new project that the window
// opens, and the report shows what was read and not carried.
#include "CliRunner.h"
#include "MainWindowFixture.h"

#include "app/ImportModDialog.h"
#include "app/TranslationsDialog.h"
#include "storage/ProjectFile.h"
#include "support/SampleMod.h"
#include "support/TestArchives.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using MessageBox::Icon;

namespace {

// Looks through the dialog's descendants for a widget with this object name and type. A miss is
// recorded with ADD_FAILURE, which lets the test run on, and null is returned.
template <typename T>
T* in(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromUtf8(name));
    if (!widget)
        ADD_FAILURE() << "no widget " << name;
    return widget;
}

// Runs one import from the menu. When it returns the dialog is closed and the action has finished,
// so the test can read the boxes and the session at once.
void importThrough(MainWindow& window, const std::function<void(ImportModDialog&)>& choose)
{
    // This must come before trigger(): it only queues a zero timer, which fires inside the event
    // loop the modal dialog starts. Queued afterwards, it would find no dialog open.
    whileOpen<ImportModDialog>(choose, QDialogButtonBox::Ok);
    window.findChild<QAction*>(QStringLiteral("importModAction"))->trigger();
}

} // namespace

TEST_F(MainWindowTest, ImportingAModFolderOpensItsProjectAndShowsTheReport)
{
    MainWindow& window = open();
    const QString base = mod.file(QStringLiteral("ducks"));
    writeModFolder(base, sampleModFiles());
    // Taken before the import, so that the last check can show the mod's own files were only read.
    const QMap<QString, QByteArray> before = snapshot(base);
    const QString project = mod.file(QStringLiteral("ducks.trnprj"));
    // Results are handed out in the order queued: the folder goes to the button in the dialog, the
    // project file to the save dialog that follows.
    FileDialog::setNextResult({base});
    FileDialog::setNextResult({project});

    // Starts as true, so the check below fails too if the lambda never runs.
    bool intoEnabled = true;
    importThrough(window, [&](ImportModDialog& dialog) {
        in<QPushButton>(dialog, "chooseModFolderButton")->click();
        intoEnabled = in<QLineEdit>(dialog, "intoEdit")->isEnabled();
        in<QComboBox>(dialog, "gameCombo")->setCurrentIndex(2);
    });

    EXPECT_FALSE(intoEnabled) << "a folder is not unpacked";
    const QList<FileDialog::Shown> dialogs = FileDialog::takeShown();
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].mode, FileDialog::Mode::Folders);
    EXPECT_EQ(dialogs[1].mode, FileDialog::Mode::SaveFile);
    // The name offered comes from the mod: the folder "ducks" gives "ducks.trnprj", in the
    // directory that holds the folder.
    EXPECT_EQ(dialogs[1].fileName, u"ducks.trnprj");
    EXPECT_EQ(QDir(dialogs[1].directory), QDir(mod.path()));

    // Taking the boxes also satisfies TearDown, which fails a test that leaves one unread.
    const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.startsWith(u"MOD を読み込みました。\n\n読み込んだ MOD: ")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(u"アクセサリ: 4 (定義ファイル 8)"));
    EXPECT_TRUE(boxes[0].text.contains(u"ゲーム: ATS\n"));
    EXPECT_TRUE(boxes[0].detail.startsWith(u"読み込まなかったもの・変えたもの: 9\n"));
    EXPECT_TRUE(boxes[0].detail.contains(u"フックアップのファイルは読み込みませんでした"));

    EXPECT_EQ(QDir(window.session().path()), QDir(project));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.session().game(), Game::Ats);
    EXPECT_EQ(child<QLineEdit>("internalNameEdit")->text(), u"sticker");
    // Loaded again from disk, so the count of four is checked in the file written and not only in
    // the report's text.
    Project saved;
    loadProject(project, saved, [] {});
    EXPECT_EQ(projectAccessories(saved).size(), 4);
    EXPECT_EQ(snapshot(base), before) << "the mod is not changed";
}

// The folder offered is the archive's path without its suffix, "ducks" for "ducks.scs". The test
// accepts it unchanged and expects the files there.
TEST_F(MainWindowTest, APackedModIsUnpackedIntoAFolderBesideItUnlessAnotherIsGiven)
{
    MainWindow& window = open();
    const QString archive = mod.file(QStringLiteral("ducks.scs"));
    writeBytes(archive, hashFsV2Bytes(sampleModFiles()));
    const QString project = mod.file(QStringLiteral("ducks.trnprj"));
    FileDialog::setNextResult({archive});
    FileDialog::setNextResult({project});

    QString offered;
    importThrough(window, [&](ImportModDialog& dialog) {
        in<QPushButton>(dialog, "chooseModArchiveButton")->click();
        offered = in<QLineEdit>(dialog, "intoEdit")->text();
        EXPECT_TRUE(in<QLineEdit>(dialog, "intoEdit")->isEnabled());
    });
    FileDialog::takeShown();
    // The report's wording is the folder test's concern. Here the box is only taken, because
    // TearDown counts an unread one as a failure.
    MessageBox::takeShown();

    const QString unpacked = mod.file(QStringLiteral("ducks"));
    EXPECT_EQ(QDir(offered), QDir(unpacked));
    EXPECT_EQ(readBytes(unpacked + QStringLiteral("/manifest.sii")),
              sampleModFiles()[QStringLiteral("manifest.sii")].bytes);
    // The project's root is the unpacked folder, not the archive, so later writes have a real
    // folder to go to.
    EXPECT_EQ(QDir(window.session().definition().rootFolder), QDir(unpacked));
}

// A name whose key the mod's locale files hold is shown as kept there.
TEST_F(MainWindowTest, TheTranslationsOfAnImportedKeySayTheModsFilesKeepThem)
{
    MainWindow& window = open();
    TestArchiveFiles files;
    // Keeps just the flag's files and the locale files, so that the accessory the form shows is
    // the one whose name is a locale key.
    for (const auto& [path, file] : sampleModFiles()) {
        if (path.contains(u"flag") || path.startsWith(u"locale/"))
            files[path] = file;
    }
    const QString base = mod.file(QStringLiteral("flags"));
    writeModFolder(base, files);
    FileDialog::setNextResult({base});
    FileDialog::setNextResult({mod.file(QStringLiteral("flags.trnprj"))});
    importThrough(window, [&](ImportModDialog& dialog) { in<QPushButton>(dialog, "chooseModFolderButton")->click(); });
    FileDialog::takeShown();
    MessageBox::takeShown();

    QString hint;
    // Queued before the click below, which opens the modal dialog. The text is copied out while
    // the dialog is up, and Cancel then leaves the translations as they were.
    whileOpen<TranslationsDialog>([&](TranslationsDialog& dialog) { hint = in<QLabel>(dialog, "hintLabel")->text(); },
                                  QDialogButtonBox::Cancel);
    child<QPushButton>("translationsButton")->click();
    EXPECT_TRUE(hint.contains(u"名前のキー「flag_eu」は MOD の言語ファイルのまま残します。")) << hint.toStdString();
    EXPECT_EQ(window.session().definition().localizedNames.value(QStringLiteral("en_us")), u"EU flag");
}

// The form shows a few of an accessory's values: typing into it and saving
// keeps the others (the kind, the physics values, the file's key order).
TEST_F(MainWindowTest, EditingAnImportedAccessoryInTheFormKeepsWhatTheFormDoesNotShow)
{
    MainWindow& window = open();
    const QString base = mod.file(QStringLiteral("ducks"));
    writeModFolder(base, sampleModFiles());
    const QString project = mod.file(QStringLiteral("ducks.trnprj"));
    FileDialog::setNextResult({base});
    FileDialog::setNextResult({project});
    importThrough(window, [&](ImportModDialog& dialog) { in<QPushButton>(dialog, "chooseModFolderButton")->click(); });
    FileDialog::takeShown();
    MessageBox::takeShown();
    // The file as the import wrote it is the baseline; the file saved after the edit is compared
    // with it.
    Project imported;
    loadProject(project, imported, [] {});

    child<QSpinBox>("priceSpin")->setValue(60);
    window.findChild<QAction*>(QStringLiteral("saveProjectAction"))->trigger();

    Project saved;
    loadProject(project, saved, [] {});
    // One field differs from the baseline, so comparing whole definitions catches any other value
    // that the form dropped or rewrote on its way through.
    AccessoryDefinition expected = imported.definition;
    expected.menuPrice = 60;
    EXPECT_EQ(saved.definition, expected);
    // Equality would also hold if the import itself had lost these values, so the kind and the key
    // order are checked on their own as well.
    EXPECT_EQ(saved.definition.kind, UnitKind::Addon);
    EXPECT_FALSE(saved.definition.keyOrder.isEmpty());
    EXPECT_EQ(saved.moreAccessories, imported.moreAccessories);
}

TEST_F(MainWindowTest, AnImportThatFailsLeavesTheProjectAsItWas)
{
    MainWindow& window = open();
    const QString archive = mod.file(QStringLiteral("ducks.scs"));
    writeBytes(archive, zipBytes(sampleModFiles()));
    const QString full = mod.file(QStringLiteral("full"));
    // One file is enough to make the target folder count as not empty, which is the failure this
    // test wants.
    writeBytes(full + QStringLiteral("/keep.txt"), "mine");
    const QString project = mod.file(QStringLiteral("ducks.trnprj"));
    // TearDown fails on a result no dialog took, so this also shows that the project file is asked
    // for before the import fails.
    FileDialog::setNextResult({project});

    // Both paths are typed into the fields instead of chosen, so no file dialog result is queued
    // for them.
    importThrough(window, [&](ImportModDialog& dialog) {
        in<QLineEdit>(dialog, "modEdit")->setText(archive);
        in<QLineEdit>(dialog, "intoEdit")->setText(full);
    });

    FileDialog::takeShown();
    const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, Icon::Critical);
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("展開先 \"%1\" は空のフォルダか、まだないフォルダにしてください。")
                  .arg(QDir::toNativeSeparators(full)));
    // Nothing is left half done: the session still has no project path, and no project file was
    // created at the place chosen.
    EXPECT_TRUE(window.session().path().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(project));
}
