// SPDX-License-Identifier: GPL-3.0-or-later
// Tools → Mod details… and Tools → Pack mod, driven through the real window.
#include "MainWindowFixture.h"

#include "app/ModDetailsDialog.h"
#include "app/TrucksDialog.h"
#include "definition/SiiText.h"
#include "gamedata/GameLocation.h"
#include "mod/ModIcon.h"
#include "mod/PackageContents.h"
#include "storage/SettingsFile.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

using MessageBox::Answer;

// Relative to the base folder and without a leading slash, so the tests join it with base + '/'
// and also look it up unchanged in the package's file list.
const QString DuckDefinitionFile = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

// Runs edit on the mod details dialog once it is open, then closes it with
// the given button.
void whileDetailsOpen(const std::function<void(ModDetailsDialog&)>& edit, QDialogButtonBox::StandardButton button)
{
    // This only arms the edit. The dialog opens later, inside the trigger() call that follows, so
    // anything the edit captures has to stay alive until then and holds its value only once
    // trigger() has returned.
    whileOpen<ModDetailsDialog>(edit, button);
}

// Finds a child widget by type and object name, at any depth. It throws rather than return null,
// so callers can use the result at once and a renamed widget is reported by its name.
template <typename T>
T* in(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QString::fromUtf8(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget ") + name);
    return widget;
}

} // namespace

// Every test starts from a saved project whose definition file on disk matches the definition in
// the window, with daf.xf as the listed truck. A pack therefore has nothing to ask about unless
// the test changes the definition, the file or the settings first. Dialog answers are queued
// before an action is triggered, and what was shown is taken from the recorders afterwards.
class ModPackingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The truck name has to agree with the folder in DuckDefinitionFile and with the name
        // given to siiText below. Otherwise the file on disk would not be the one this project
        // writes.
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
        open();
        base = mod.file(QStringLiteral("duck"));
        AccessoryDefinition def = checkedDefinition(base);
        form->setDefinition(def);
        // As the last run wrote it.
        writeBytes(base + u'/' + DuckDefinitionFile, siiText(def, QStringLiteral("daf.xf")));
        // The project file lies beside the base folder, not in it, so it is no candidate for the
        // package. Saving also gives the tests an unmodified project to start from.
        form->session().saveTo(mod.file(QStringLiteral("duck.trnprj")));
    }

    // Returns when the action is done, including any dialogs it opened, which is why the tests can
    // check files and recorded boxes on the next line.
    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    // The usual place: beside the base folder and named after it. Tests that choose another place
    // check that nothing appears here.
    QString package() const { return mod.file(QStringLiteral("duck.scs")); }

    // The texts of a box's action buttons.
    static QStringList actionTexts(const MessageBox::Shown& box)
    {
        // Keeps the order of the box's actions, so an index in this list is also the index to run
        // in box.actions.
        QStringList texts;
        for (const MessageBox::Action& action : box.actions)
            texts.append(action.text);
        return texts;
    }

    QString base;
};

TEST_F(ModPackingTest, TheDetailsDialogEditsTheProjectsModSection)
{
    const QString picture = mod.file(QStringLiteral("wide.png"));
    // The size is deliberately not the icon's. The preview is expected to come out at exactly
    // ModIconWidth by ModIconHeight, while the project keeps the path of the picture as chosen.
    QImage wide(552, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(picture));
    // Queued results are handed out in the order the file dialogs open. This one answers
    // choosePictureButton, and the folder queued further down answers chooseModFolderButton, so
    // swapping the two clicks in the edit would mix them up.
    FileDialog::setNextResult({picture});

    QSize iconShown;
    QString placeholder;
    TempFolder mods;
    QString modFolderPlaceholder;
    QString modFolderShown;
    // Runs during the trigger() below, after the mod folder has been created and the second dialog
    // result queued, although it stands above both.
    whileDetailsOpen(
        [&](ModDetailsDialog& dialog) {
            placeholder = in<QLineEdit>(dialog, "displayNameEdit")->placeholderText();
            in<QLineEdit>(dialog, "displayNameEdit")->setText(QStringLiteral("アヒル"));
            in<QLineEdit>(dialog, "authorEdit")->setText(QStringLiteral("Quack"));
            in<QLineEdit>(dialog, "versionEdit")->setText(QStringLiteral("2.1"));
            auto* first = in<QComboBox>(dialog, "firstCategoryCombo");
            // The entry is picked by its data, the category name the project stores, and not by
            // the text on screen. A name that is not in the list gives index -1, which clears the
            // selection and shows up in the comparison of categories.
            first->setCurrentIndex(first->findData(QStringLiteral("interior")));
            auto* second = in<QComboBox>(dialog, "secondCategoryCombo");
            second->setCurrentIndex(second->findData(QStringLiteral("paint_job")));
            in<QPushButton>(dialog, "choosePictureButton")->click();
            iconShown = in<QLabel>(dialog, "iconPreview")->pixmap().size();
            // The empty middle line has to survive: the text becomes three entries, "line one", an
            // empty string and "line three".
            in<QPlainTextEdit>(dialog, "descriptionEdit")->setPlainText(QStringLiteral("line one\n\nline three"));
            in<QLineEdit>(dialog, "compatibleVersionsEdit")->setText(QStringLiteral("1.50.*, 1.51.*"));
            in<QLineEdit>(dialog, "dlcDependenciesEdit")->setText(QStringLiteral("dlc_one"));
            modFolderPlaceholder = in<QLineEdit>(dialog, "modFolderEdit")->placeholderText();
            in<QPushButton>(dialog, "chooseModFolderButton")->click();
            modFolderShown = in<QLineEdit>(dialog, "modFolderEdit")->text();
        },
        QDialogButtonBox::Ok);
    // The game's own mod folder in the test's home, found.
    const QString found = modFolderCandidates(Game::Ets2, environment().userFolders).first();
    QDir().mkpath(found);
    FileDialog::setNextResult({mods.path()});
    trigger("modDetailsAction");
    // The folder found stands in for an empty field; the one chosen is this
    // machine's setting for the game, not the project's.
    EXPECT_EQ(modFolderPlaceholder, QDir::toNativeSeparators(found));
    EXPECT_EQ(modFolderShown, QDir::toNativeSeparators(mods.path()));
    EXPECT_EQ(form->session().settings().modFolder(Game::Ets2), mods.path());
    // The folder was chosen for Ets2 alone, so the other game's setting has to stay empty.
    EXPECT_EQ(form->session().settings().modFolder(Game::Ats), QString());

    // An empty display name shows the accessory's menu name as its placeholder.
    EXPECT_EQ(placeholder, form->session().definition().menuName);
    EXPECT_EQ(iconShown, QSize(ModIconWidth, ModIconHeight));
    ModDetails expected;
    expected.displayName = QStringLiteral("アヒル");
    expected.author = QStringLiteral("Quack");
    expected.version = QStringLiteral("2.1");
    expected.categories = {QStringLiteral("interior"), QStringLiteral("paint_job")};
    expected.icon = picture;
    expected.description = {QStringLiteral("line one"), QString(), QStringLiteral("line three")};
    expected.compatibleVersions = {QStringLiteral("1.50.*"), QStringLiteral("1.51.*")};
    expected.dlcDependencies = {QStringLiteral("dlc_one")};
    // Compares the whole structure, so a field the dialog filled without being asked to fails here
    // as well.
    EXPECT_EQ(form->session().project().mod, expected);
    EXPECT_TRUE(form->session().isModified());
    EXPECT_TRUE(form->isWindowModified());

    // Saved, the details come back into a fresh dialog as they went in.
    form->session().save();
    // Read from the fresh dialog's widgets and not from the project, so the comparison covers the
    // way from the saved details into the fields and back out.
    ModDetails reopened;
    whileDetailsOpen([&](ModDetailsDialog& dialog) { reopened = dialog.details(); }, QDialogButtonBox::Ok);
    trigger("modDetailsAction");
    EXPECT_EQ(reopened, expected);
    EXPECT_FALSE(form->session().isModified()) << "OK without a change";

    // The edit does change a field, so an unchanged project afterwards shows that Cancel threw the
    // edit away.
    whileDetailsOpen(
        [&](ModDetailsDialog& dialog) { in<QLineEdit>(dialog, "authorEdit")->setText(QStringLiteral("x")); },
        QDialogButtonBox::Cancel);
    trigger("modDetailsAction");
    EXPECT_EQ(form->session().project().mod, expected);
    EXPECT_FALSE(form->session().isModified()) << "Cancel";
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

TEST_F(ModPackingTest, PacksWhereTheSaveDialogSaysAndTellsWhatThePackageHolds)
{
    writeBytes(base + QStringLiteral("/readme.txt"), "notes");
    // The report names this as ".git/", the folder as a whole, and not the file HEAD inside it.
    writeBytes(base + QStringLiteral("/.git/HEAD"), "ref");
    // Both the folder and the file name differ from what the dialog proposes, so a pack that
    // ignored the answer and used the proposal would be caught by the check on package() below.
    const QString chosen = mod.file(QStringLiteral("out/my duck.scs"));
    QDir().mkpath(mod.file(QStringLiteral("out")));
    FileDialog::setNextResult({chosen});
    trigger("packModAction");

    // The dialog opens beside the base folder with the usual name.
    const QList<FileDialog::Shown> dialogs = FileDialog::takeShown();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].mode, FileDialog::Mode::SaveFile);
    EXPECT_EQ(dialogs[0].directory, mod.path());
    EXPECT_EQ(dialogs[0].fileName, QStringLiteral("duck.scs"));
    EXPECT_TRUE(dialogs[0].nameFilters.join(u' ').contains(QStringLiteral("*.scs")));
    EXPECT_FALSE(QFileInfo::exists(package()));

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    const MessageBox::Shown& done = shown[0];
    EXPECT_EQ(done.icon, MessageBox::Icon::None);
    EXPECT_TRUE(done.text.contains(QDir::toNativeSeparators(chosen))) << done.text.toStdString();
    // These four bytes open a ZIP file's first local entry header, so the check tells a real
    // archive with content from an empty or partly written file.
    EXPECT_TRUE(readBytes(chosen).startsWith("PK\x03\x04"));
    // What stayed out, and why.
    EXPECT_TRUE(done.detail.contains(QStringLiteral("readme.txt — ") + skipReasonText(SkipReason::RootFile)))
        << done.detail.toStdString();
    EXPECT_TRUE(done.detail.contains(QStringLiteral(".git/ — ") + skipReasonText(SkipReason::Hidden)));
    // The order matters as well as the texts, because the actions are run by index below: 0 lists
    // the contents, 1 opens the folder.
    EXPECT_EQ(actionTexts(done), (QStringList{QStringLiteral("内容..."), QStringLiteral("フォルダを開く")}));

    // Contents...: the package's file list, in a box of its own.
    done.actions[0].run();
    const QList<MessageBox::Shown> contents = MessageBox::takeShown();
    ASSERT_EQ(contents.size(), 1);
    EXPECT_TRUE(contents[0].text.contains(QDir::toNativeSeparators(chosen)));
    const QStringList listed = contents[0].detail.split(u'\n');
    EXPECT_EQ(listed.value(0), QStringLiteral("manifest.sii"));
    EXPECT_TRUE(listed.contains(DuckDefinitionFile));
    EXPECT_TRUE(listed.contains(QStringLiteral("model/duck/duck.pmd")));
    EXPECT_FALSE(listed.contains(QStringLiteral("readme.txt")));
    // Open folder: the package's folder in the file manager.
    done.actions[1].run();
    EXPECT_EQ(FolderOpener::takeOpened(), QStringList{mod.file(QStringLiteral("out"))});

    // A cancelled save dialog writes nothing.
    QFile::remove(chosen);
    // The package and the manifest are both removed first, so either one found after the cancelled
    // pack can only have come from that pack.
    QFile::remove(base + QStringLiteral("/manifest.sii"));
    // An empty result stands for a cancelled file dialog.
    FileDialog::setNextResult({});
    trigger("packModAction");
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/manifest.sii")));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

TEST_F(ModPackingTest, OldDefinitionFilesAreWrittenFirstWhenTheAnswerIsYes)
{
    AccessoryDefinition changed = form->session().definition();
    // A new price in the project alone makes the file on disk out of date, which is what brings up
    // the question.
    changed.menuPrice = 4500;
    form->setDefinition(changed);
    const QString definition = base + u'/' + DuckDefinitionFile;
    const QByteArray old = readBytes(definition);
    // The order is needed. Cancel and No leave the old file in place for the next round, while Yes
    // rewrites it, after which there would be nothing left to ask about.
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // Takes away the package of the round before, so that its existence below speaks for this
        // answer alone.
        QFile::remove(package());
        MessageBox::setNextAnswer(answer);
        // After Cancel no save dialog opens. A result queued for it would be left over and handed
        // to a dialog of a later round.
        if (answer != Answer::Cancel)
            FileDialog::setNextResult({package()});
        trigger("packModAction");

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNoCancel);
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(definition))) << shown[0].text.toStdString();
        EXPECT_EQ(QFileInfo::exists(package()), answer != Answer::Cancel);
        // Cancel and No both have to leave the file byte for byte as it was; Yes has to change it.
        EXPECT_EQ(readBytes(definition) == old, answer != Answer::Yes);
        // Yes: the run's own completion, then the package's.
        EXPECT_EQ(shown.size(), answer == Answer::Cancel ? 1 : answer == Answer::No ? 2 : 3);
        if (answer == Answer::Yes) {
            EXPECT_EQ(shown[1].text, completionMessage());
        }
        // No: packed as they are, and the completion names them.
        if (answer != Answer::Cancel) {
            // The package's completion is the last box in both cases: the second of two after No,
            // the third of three after Yes.
            const MessageBox::Shown& done = shown.last();
            const bool asIs = answer == Answer::No;
            EXPECT_EQ(done.icon, asIs ? MessageBox::Icon::Warning : MessageBox::Icon::None);
            EXPECT_EQ(done.text.contains(QStringLiteral("プロジェクトの今の値と違う定義ファイル 1 個を、"
                                                        "そのままパッケージに入れました。")),
                      asIs)
                << done.text.toStdString();
            // Splitting into lines asks for the path as a line of its own, which a mere mention
            // inside a sentence would not satisfy.
            EXPECT_EQ(done.detail.split(u'\n').contains(QDir::toNativeSeparators(definition)), asIs)
                << done.detail.toStdString();
        }
    }
    EXPECT_EQ(readBytes(definition), siiText(changed, QStringLiteral("daf.xf")));
}

// The files the previous release wrote differ in the version of their first
// line alone: nothing to ask about, nothing to name.
TEST_F(ModPackingTest, AFileThePreviousReleaseWroteAsksNothing)
{
    const QString definition = base + u'/' + DuckDefinitionFile;
    const QByteArray earlier = readBytes(definition).replace("Ver " TRINKETEER_VERSION, "Ver 0.9.0");
    // Guards the test itself: if the version text were not found, the replacement would do nothing
    // and the test would pass on an unchanged file.
    ASSERT_NE(earlier, readBytes(definition));
    writeBytes(definition, earlier);
    FileDialog::setNextResult({package()});
    trigger("packModAction");

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("パッケージを作成しました。"))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::None);
    // The file is packed as it is and not quietly brought up to the current version.
    EXPECT_EQ(readBytes(definition), earlier);
    EXPECT_TRUE(QFileInfo(package()).isFile());
}

TEST_F(ModPackingTest, ACancelInTheProgressLeavesNoPackage)
{
    // Enough files that the progress is told more than once.
    for (int i = 0; i < 20; ++i)
        writeBytes(base + QStringLiteral("/model/part%1.pmd").arg(i), QByteArray(64 * 1024, char('a' + i)));
    bool cancelled = false;
    // With an interval of 0 the timer fires on each turn of the event loop. The pack runs inside
    // trigger(), so the click can land only because the loop keeps turning while the files are
    // packed.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("packProgress"));
        // The progress box may not exist or be visible yet on the first turns. The flag limits the
        // test to one click, since the box can still be there on turns after it.
        if (progress && progress->isVisible() && !cancelled) {
            progress->findChild<QPushButton*>()->click();
            cancelled = true;
        }
    });
    watcher.start(0);
    FileDialog::setNextResult({package()});
    trigger("packModAction");
    watcher.stop();

    // Without this, a pack that finished before its progress box was seen would not be told apart
    // from one that ignored the cancel.
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFileInfo::exists(package()));
    // Nor a temporary file beside it.
    EXPECT_EQ(QDir(mod.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("duck.trnprj")});
    EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "a cancel is no failure";
}

// The game is mounted off the window's thread; a folder that cannot be
// mounted is still a warning that names it and why, before anything is written.
TEST_F(ModPackingTest, AGameThatCannotBeMountedIsAWarningNamingTheFolder)
{
    const QString noGame = mod.file(QStringLiteral("no game"));
    // The folder exists but is empty, so the reason given has to be the missing archives and not a
    // missing folder.
    QDir().mkpath(noGame);
    TruckSourceSetting source;
    source.source = TruckSource::Game;
    source.gameFolder = noGame;
    form->session().settings().trucks(Game::Ets2) = source;
    // Taken after the empty game folder was made, so that folder is part of the state to compare
    // with. The same listing at the end covers package, manifest and definition files together.
    const QStringList before = treeBelow(mod.path());
    // No declines to go on despite the warning, so the pack ends with this one box and no
    // completion follows.
    MessageBox::setNextAnswer(Answer::No);
    FileDialog::setNextResult({package()});
    trigger("packModAction");

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNo);
    EXPECT_TRUE(shown[0].detail.contains(QStringLiteral("インストールされたゲームを読めないため")))
        << shown[0].detail.toStdString();
    EXPECT_TRUE(shown[0].detail.contains(
        QStringLiteral("\"%1\" にゲームのアーカイブ (.scs) がありません").arg(QDir::toNativeSeparators(noGame))))
        << shown[0].detail.toStdString();
    EXPECT_EQ(treeBelow(mod.path()), before);
}

TEST_F(ModPackingTest, InstallGoesToTheGamesModFolderWithoutAQuestion)
{
    // The window's home (MainWindowFixture) has no mod folder until the
    // test makes one: then it is the place, and nothing asks for a folder.
    const QString modFolder = modFolderCandidates(Game::Ets2, environment().userFolders).first();
    QDir().mkpath(modFolder);
    FileDialog::setNextResult({package()});
    trigger("packAndInstallModAction");
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(modFolder + QStringLiteral("/duck.scs"))))
        << shown[0].text.toStdString();
    // The package is written to the place chosen in the save dialog and then also put into the mod
    // folder; both files have to exist with the same bytes.
    EXPECT_EQ(readBytes(modFolder + QStringLiteral("/duck.scs")), readBytes(package()));
    EXPECT_EQ(FileDialog::takeShown().size(), 1) << "where the package goes, and no mod folder question";
}

// One mod folder per game: the one the trucks dialog chose is where Pack
// and install goes without asking, and the mod details show it; one chosen
// at Pack and install is the trucks dialog's from then on.
TEST_F(ModPackingTest, TheTrucksDialogsModFolderIsTheInstallFolderAndBack)
{
    // A folder found by itself would take the place of the emptied setting further down, and the
    // question this test waits for would never come.
    ASSERT_EQ(defaultModFolder(Game::Ets2, environment().userFolders), QString()) << "nothing found to fall back on";
    TempFolder chosenInTrucks;
    whileOpen<TrucksDialog>(
        [&](TrucksDialog& dialog) {
            // Typed with native separators, as a user would see it. The later checks compare the
            // place the package reached and the text shown, so the conversion both ways is
            // covered.
            in<QLineEdit>(dialog, "modFolderEdit")->setText(QDir::toNativeSeparators(chosenInTrucks.path()));
        },
        QDialogButtonBox::Ok);
    trigger("trucksAction");
    FileDialog::setNextResult({package()});
    trigger("packAndInstallModAction");
    ASSERT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_EQ(readBytes(chosenInTrucks.file(QStringLiteral("duck.scs"))), readBytes(package()));
    EXPECT_EQ(FileDialog::takeShown().size(), 1) << "where the package goes, and no mod folder question";

    QString shownInDetails;
    whileDetailsOpen([&](ModDetailsDialog& dialog) { shownInDetails = in<QLineEdit>(dialog, "modFolderEdit")->text(); },
                     QDialogButtonBox::Cancel);
    trigger("modDetailsAction");
    EXPECT_EQ(shownInDetails, QDir::toNativeSeparators(chosenInTrucks.path()));

    // Emptied in the mod details: Pack and install asks, and the answer is
    // what the trucks dialog shows next.
    whileDetailsOpen([&](ModDetailsDialog& dialog) { in<QLineEdit>(dialog, "modFolderEdit")->clear(); },
                     QDialogButtonBox::Ok);
    trigger("modDetailsAction");
    TempFolder chosenAtInstall;
    // Pack and install asks for the mod folder before it asks where the package goes, so the
    // folder has to be queued first.
    FileDialog::setNextResult({chosenAtInstall.path()});
    FileDialog::setNextResult({package()});
    trigger("packAndInstallModAction");
    ASSERT_EQ(MessageBox::takeShown().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(chosenAtInstall.file(QStringLiteral("duck.scs"))));
    QString shownInTrucks;
    whileOpen<TrucksDialog>(
        [&](TrucksDialog& dialog) { shownInTrucks = in<QLineEdit>(dialog, "modFolderEdit")->text(); },
        QDialogButtonBox::Cancel);
    trigger("trucksAction");
    EXPECT_EQ(shownInTrucks, QDir::toNativeSeparators(chosenAtInstall.path()));
    // Read from the settings file again and not from the window's session, which would know the
    // folder even if it had not been saved.
    EXPECT_EQ(readSettings(program.path()).modFolder(Game::Ets2), chosenAtInstall.path()) << "written at once";
}

TEST_F(ModPackingTest, InstallAsksBeforeReplacingAPackageInTheModFolder)
{
    // No mod folder found (the test's home has none) or set: asked once,
    // then kept for this game.
    form->session().settings().setModFolder(Game::Ets2, QString());
    ASSERT_EQ(defaultModFolder(Game::Ets2, environment().userFolders), QString());
    TempFolder mods;
    const QString installed = mods.file(QStringLiteral("duck.scs"));
    // No comes first: that round asks for the mod folder and leaves the old package alone. The Yes
    // round queues no folder, so it works only if the answer of the first round was kept.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        // Puts the old content back in each round, so there is always a package to be asked about.
        writeBytes(installed, "the old package");
        if (answer == Answer::No)
            FileDialog::setNextResult({mods.path()});
        FileDialog::setNextResult({package()});
        MessageBox::setNextAnswer(answer);
        trigger("packAndInstallModAction");

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        // Both answers end with a completion box: No keeps the installed file but still writes the
        // package to the place chosen.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(installed)));
        EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNo);
        // After No the new package exists at package() while the mod folder still holds the old
        // bytes, so the two differ; after Yes they are equal.
        EXPECT_EQ(readBytes(installed) == readBytes(package()), answer == Answer::Yes);
        EXPECT_EQ(readBytes(installed) == "the old package", answer == Answer::No);
        // The third action opens the mod folder and is offered only when the package was installed
        // there.
        EXPECT_EQ(actionTexts(shown[1]).size(), answer == Answer::Yes ? 3 : 2);
        if (answer == Answer::Yes) {
            EXPECT_EQ(shown[1].actions[2].text, QStringLiteral("MODフォルダを開く"));
            shown[1].actions[2].run();
            EXPECT_EQ(FolderOpener::takeOpened(), QStringList{mods.path()});
        }
    }
    EXPECT_EQ(form->session().settings().modFolder(Game::Ets2), mods.path());

    // A cancelled folder question packs nothing.
    form->session().settings().setModFolder(Game::Ets2, QString());
    QFile::remove(package());
    // Answers the mod folder question, which comes first, so the save dialog needs no result here.
    FileDialog::setNextResult({});
    trigger("packAndInstallModAction");
    EXPECT_FALSE(QFileInfo::exists(package()));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

TEST_F(ModPackingTest, AFailedInstallNamesThePackageThatWasWrittenAndWhy)
{
    TempFolder mods;
    // A file cannot take the place of a folder, so the install fails on every system without
    // depending on permissions. The name being taken also brings up the question about replacing,
    // answered Yes below.
    QDir().mkpath(mods.file(QStringLiteral("duck.scs"))); // a folder where the package goes
    form->session().settings().setModFolder(Game::Ets2, mods.path());
    FileDialog::setNextResult({package()});
    MessageBox::setNextAnswer(Answer::Yes); // replace what is there
    trigger("packAndInstallModAction");

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 2);
    const MessageBox::Shown& done = shown[1];
    EXPECT_EQ(done.icon, MessageBox::Icon::Warning);
    // The failed install must not take the finished package with it; the user can still copy it by
    // hand.
    EXPECT_TRUE(QFileInfo(package()).isFile());
    EXPECT_TRUE(done.text.contains(QDir::toNativeSeparators(package()))) << done.text.toStdString();
    EXPECT_TRUE(done.text.contains(QStringLiteral("インストールできませんでした")));
    EXPECT_TRUE(done.text.contains(QDir::toNativeSeparators(mods.file(QStringLiteral("duck.scs")))));
    EXPECT_EQ(actionTexts(done).size(), 2) << "Contents and the package's folder, no mod folder to open";
}

TEST_F(ModPackingTest, ARunOffersToRemoveWhatAnEarlierNameWroteAndOpensTheFolder)
{
    child<QPushButton>("writeButton")->click();
    QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    // The definition file as the last run wrote it stays as it is.
    EXPECT_EQ(shown[0].text, completionMessage() + QStringLiteral("\n\n") + unchangedMessage(1));
    // Nothing was packed, so there is no contents list to offer and the folder is at index 0.
    ASSERT_EQ(actionTexts(shown[0]), QStringList{QStringLiteral("フォルダを開く")});
    shown[0].actions[0].run();
    EXPECT_EQ(FolderOpener::takeOpened(), QStringList{base});

    struct Case {
        Answer answer;
        bool written;        // goose's file
        bool oldStays;       // duck's file
        const char* summary; // the completion's last line; nullptr: no completion
        int unchanged;       // goose's file as the run before wrote it
    };
    // The order carries the test. Cancel and No leave duck's file, so the next round can offer it
    // again, and Yes removes it. Goose's file is first written by the No round, which is why the
    // Yes round counts 1 unchanged file.
    const Case cases[] = {
        {Answer::Cancel, false, true, nullptr, 0},
        {Answer::No, true, true, "前の実行のファイル 1 個は削除せずに残しました。", 0},
        {Answer::Yes, true, false, "前の実行のファイルを 1 個削除しました。", 1},
    };
    const QString old = base + u'/' + DuckDefinitionFile;
    const QString goose = base + QStringLiteral("/def/vehicle/truck/daf.xf/accessory/toyhang/goose.sii");
    // Changes the file a run writes from duck.sii to goose.sii, so duck's file becomes one that an
    // earlier run wrote and this one no longer does.
    child<QLineEdit>("internalNameEdit")->setText(QStringLiteral("goose"));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        MessageBox::setNextAnswer(c.answer);
        child<QPushButton>("writeButton")->click();
        shown = MessageBox::takeShown();
        // The question comes in all three rounds; the completion is missing after Cancel, where
        // summary is null.
        ASSERT_EQ(shown.size(), c.summary ? 2 : 1);
        const MessageBox::Shown& question = shown[0];
        EXPECT_EQ(question.icon, MessageBox::Icon::Warning);
        EXPECT_EQ(question.buttons, MessageBox::Buttons::YesNoCancel);
        // Where the record comes from, what changed, what each answer does;
        // the file below the base folder, under why it is offered.
        for (const QString& part :
             {QDir::toNativeSeparators(mod.file(QStringLiteral("duck.trnprj"))),
              QStringLiteral("内部アクセサリ名 duck → goose"), QStringLiteral("いいえ: 削除せずに残し、書き出します。"),
              QStringLiteral("キャンセル: 何も書き出さず、何も削除しません。")})
            EXPECT_TRUE(question.text.contains(part)) << question.text.toStdString();
        // Compared in full, so no other file may be offered for removal, goose's own included.
        EXPECT_EQ(question.detail,
                  QStringLiteral("内部アクセサリ名 duck → goose:\n  ") + QDir::toNativeSeparators(DuckDefinitionFile));
        if (c.summary) {
            // For the Yes round the text is the completion, a blank line, the message for 1
            // unchanged file, a blank line and the summary. With 0 unchanged the middle part drops
            // out together with its blank line.
            const QString unchanged = c.unchanged ? unchangedMessage(c.unchanged) + QStringLiteral("\n\n") : QString();
            EXPECT_EQ(shown[1].text,
                      completionMessage() + QStringLiteral("\n\n") + unchanged + QString::fromUtf8(c.summary));
        }
        EXPECT_EQ(QFileInfo::exists(goose), c.written);
        EXPECT_EQ(QFileInfo::exists(old), c.oldStays);
    }
}

TEST_F(ModPackingTest, AModelAtTheRootStopsThePackNamingTheFileAndWhy)
{
    AccessoryDefinition def = form->session().definition();
    // The leading slash stands for the base folder, so the model is a file directly at its root,
    // where files are left out of the package just as readme.txt is.
    def.menuModel = QStringLiteral("/duck.pmd");
    form->setDefinition(def);
    // The model has to exist, so that the pack stops because of where it lies and not because it
    // is missing.
    writeBytes(base + QStringLiteral("/duck.pmd"), "model");
    // Keeps the definition file in step with the changed definition; otherwise the question about
    // old definition files would come first and there would be more than one box.
    writeBytes(base + u'/' + DuckDefinitionFile, siiText(def, QStringLiteral("daf.xf")));
    FileDialog::setNextResult({package()});
    trigger("packModAction");

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::Critical);
    EXPECT_TRUE(shown[0].detail.contains(QStringLiteral("「/duck.pmd」"))) << shown[0].detail.toStdString();
    EXPECT_TRUE(shown[0].detail.contains(skipReasonText(SkipReason::RootFile)));
    EXPECT_FALSE(QFileInfo::exists(package()));
    // The pack stops before it writes anything, so not even the manifest is left in the base
    // folder.
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/manifest.sii")));
}
