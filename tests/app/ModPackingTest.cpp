// SPDX-License-Identifier: GPL-3.0-or-later
// Tools → Mod details… and Tools → Pack mod, driven through the real window.
#include "MainWindowFixture.h"

#include "app/ModDetailsDialog.h"
#include "gamedata/GameLocation.h"
#include "mod/ModIcon.h"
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

const QString DuckDefinitionFile = QStringLiteral("def/vehicle/truck/daf.xf/accessory/toyhang/duck.sii");

// Runs edit on the mod details dialog once it is open, then closes it with
// the given button.
void whileDetailsOpen(const std::function<void(ModDetailsDialog&)>& edit, QDialogButtonBox::StandardButton button)
{
    QTimer::singleShot(0, [edit, button] {
        auto* dialog = qobject_cast<ModDetailsDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the mod details dialog is not open";
            return;
        }
        edit(*dialog);
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
    });
}

template <typename T>
T* in(QWidget& parent, const char* name)
{
    T* widget = parent.findChild<T*>(QString::fromUtf8(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget ") + name);
    return widget;
}

} // namespace

class ModPackingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        open();
        base = mod.file(QStringLiteral("duck"));
        AccessoryDefinition def = checkedDefinition(base);
        form->setDefinition(def);
        writeBytes(base + u'/' + DuckDefinitionFile, "SiiNunit\n{\n}\n");
        form->session().saveTo(mod.file(QStringLiteral("duck.trnprj")));
    }

    void trigger(const char* action) { child<QAction>(action)->trigger(); }

    QString package() const { return mod.file(QStringLiteral("duck.scs")); }

    QString base;
};

TEST_F(ModPackingTest, TheDetailsDialogEditsTheProjectsModSection)
{
    const QString picture = mod.file(QStringLiteral("wide.png"));
    QImage wide(552, 200, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(picture));
    FileDialog::setNextResult({picture});

    QSize iconShown;
    QString placeholder;
    whileDetailsOpen(
        [&](ModDetailsDialog& dialog) {
            placeholder = in<QLineEdit>(dialog, "displayNameEdit")->placeholderText();
            in<QLineEdit>(dialog, "displayNameEdit")->setText(QStringLiteral("アヒル"));
            in<QLineEdit>(dialog, "authorEdit")->setText(QStringLiteral("Quack"));
            in<QLineEdit>(dialog, "versionEdit")->setText(QStringLiteral("2.1"));
            auto* first = in<QComboBox>(dialog, "firstCategoryCombo");
            first->setCurrentIndex(first->findData(QStringLiteral("interior")));
            auto* second = in<QComboBox>(dialog, "secondCategoryCombo");
            second->setCurrentIndex(second->findData(QStringLiteral("paint_job")));
            in<QPushButton>(dialog, "choosePictureButton")->click();
            iconShown = in<QLabel>(dialog, "iconPreview")->pixmap().size();
            in<QPlainTextEdit>(dialog, "descriptionEdit")->setPlainText(QStringLiteral("line one\n\nline three"));
            in<QLineEdit>(dialog, "compatibleVersionsEdit")->setText(QStringLiteral("1.50.*, 1.51.*"));
            in<QLineEdit>(dialog, "dlcDependenciesEdit")->setText(QStringLiteral("dlc_one"));
        },
        QDialogButtonBox::Ok);
    trigger("modDetailsAction");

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
    EXPECT_EQ(form->session().project().mod, expected);
    EXPECT_TRUE(form->session().isModified());
    EXPECT_TRUE(form->isWindowModified());

    // Saved, the details come back into a fresh dialog as they went in.
    form->session().save();
    ModDetails reopened;
    whileDetailsOpen([&](ModDetailsDialog& dialog) { reopened = dialog.details(); }, QDialogButtonBox::Ok);
    trigger("modDetailsAction");
    EXPECT_EQ(reopened, expected);
    EXPECT_FALSE(form->session().isModified()) << "OK without a change";

    whileDetailsOpen(
        [&](ModDetailsDialog& dialog) { in<QLineEdit>(dialog, "authorEdit")->setText(QStringLiteral("x")); },
        QDialogButtonBox::Cancel);
    trigger("modDetailsAction");
    EXPECT_EQ(form->session().project().mod, expected);
    EXPECT_FALSE(form->session().isModified()) << "Cancel";
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}

TEST_F(ModPackingTest, PacksBesideTheBaseFolderAndNamesThePackage)
{
    trigger("packModAction");

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::None);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(package()))) << shown[0].text.toStdString();
    EXPECT_TRUE(readBytes(package()).startsWith("PK\x03\x04"));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/manifest.sii")));
}

TEST_F(ModPackingTest, ACancelInTheProgressLeavesNoPackage)
{
    // Enough files that the progress is told more than once.
    for (int i = 0; i < 20; ++i)
        writeBytes(base + QStringLiteral("/model/part%1.pmd").arg(i), QByteArray(64 * 1024, char('a' + i)));
    bool cancelled = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = form->findChild<QProgressDialog*>(QStringLiteral("packProgress"));
        if (progress && progress->isVisible() && !cancelled) {
            progress->findChild<QPushButton*>()->click();
            cancelled = true;
        }
    });
    watcher.start(0);
    trigger("packModAction");
    watcher.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFileInfo::exists(package()));
    // Nor a temporary file beside it.
    EXPECT_EQ(QDir(mod.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("duck.trnprj")});
    EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "a cancel is no failure";
}

TEST_F(ModPackingTest, InstallGoesToTheGamesModFolderWithoutAQuestion)
{
    // The window's home (MainWindowFixture) has no mod folder until the
    // test makes one: then it is the place, and nothing asks for a folder.
    const QString modFolder = modFolderCandidates(Game::Ets2, environment().userFolders).first();
    QDir().mkpath(modFolder);
    trigger("packAndInstallModAction");
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(modFolder + QStringLiteral("/duck.scs"))))
        << shown[0].text.toStdString();
    EXPECT_EQ(readBytes(modFolder + QStringLiteral("/duck.scs")), readBytes(package()));
    EXPECT_TRUE(FileDialog::takeShown().isEmpty());
}

TEST_F(ModPackingTest, InstallAsksBeforeReplacingAPackageInTheModFolder)
{
    TempFolder mods;
    const QString installed = mods.file(QStringLiteral("duck.scs"));
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        writeBytes(installed, "the old package");
        FileDialog::setNextResult({mods.path()});
        MessageBox::setNextAnswer(answer);
        trigger("packAndInstallModAction");

        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(installed)));
        EXPECT_EQ(shown[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_EQ(readBytes(installed) == readBytes(package()), answer == Answer::Yes);
        EXPECT_EQ(readBytes(installed) == "the old package", answer == Answer::No);
    }

    // A cancelled folder question packs nothing.
    QFile::remove(package());
    FileDialog::setNextResult({});
    trigger("packAndInstallModAction");
    EXPECT_FALSE(QFileInfo::exists(package()));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
}
