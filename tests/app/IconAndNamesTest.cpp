// SPDX-License-Identifier: GPL-3.0-or-later
// The icon made from a picture and the name in every language, driven
// through the real window: the picker, a drop, the icon shown beside the
// field, the translations table, the preview and the run.
#include "MainWindowFixture.h"

#include "app/ModDetailsDialog.h"
#include "app/PreviewWindow.h"
#include "app/TranslationsDialog.h"
#include "definition/DefinitionPaths.h"
#include "definition/LocalizedNames.h"
#include "support/WriterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Left half red, right half green, 2:1: 128 × 64 in the middle of the icon.
QString writePicture(const QString& path)
{
    // The size and the colours carry the checks on the icon. At 200 × 100 the picture is twice as
    // wide as high, so it cannot fill a 256 × 64 icon, and the change of colour at x = 100 shows
    // where its middle ends up.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            picture.setPixel(x, y, qRgb(0, 255, 0));
    // EXPECT rather than ASSERT, because a fatal check can only stand in a function that returns
    // nothing, and this one returns the path.
    EXPECT_TRUE(picture.save(path));
    // Native separators, because the tests compare this string directly with the path the window
    // holds and shows in its tooltip.
    return QDir::toNativeSeparators(path);
}

} // namespace

// Every test starts from an open window with one truck and a definition whose icon has no name
// yet. The project's root is the folder "duck" inside the mod folder, while the pictures are
// written beside it, outside the root.
class IconAndNamesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Written before open(), so that the window finds its truck list when it starts.
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
        open();
        AccessoryDefinition def = checkedDefinition(mod.file(QStringLiteral("duck")));
        // A picture gives its own name only to an icon that has none, so the name is emptied for
        // the tests that check the naming.
        def.menuIcon.clear();
        form->setDefinition(def);
    }

    // A copy: changing it does nothing to the window until it is handed back with setDefinition().
    AccessoryDefinition held() const { return form->session().definition(); }

    QImage shownIcon() const { return child<QLabel>("iconPreview")->pixmap().toImage(); }
};

// The steps build on each other: a picture names the empty icon, a second one replaces the picture
// but not the name, a broken one changes nothing, and a material file replaces both.
TEST_F(IconAndNamesTest, APickedPictureBecomesTheIconShownAsTheMenuWillShowIt)
{
    const QString picture = writePicture(mod.file(QStringLiteral("My Duck.png")));
    // The answer is set before the click, because the click asks for the file at once.
    FileDialog::setNextResult({picture});
    child<QPushButton>("chooseIconButton")->click();

    EXPECT_EQ(held().iconPicture, picture);
    // "My Duck.png" loses its suffix, is put in lower case and gets an underscore for the space.
    EXPECT_EQ(child<QLineEdit>("iconEdit")->text(), QStringLiteral("my_duck")) << "named after the picture";
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(child<QLabel>("iconPictureLabel")->text(), QStringLiteral("画像: My Duck.png"));
    EXPECT_EQ(child<QLabel>("iconPictureLabel")->toolTip(), picture);
    EXPECT_TRUE(child<QPushButton>("removeIconPictureButton")->isEnabled());
    const QImage icon = shownIcon();
    ASSERT_EQ(icon.size(), QSize(256, 64));
    // Scaled to the icon's height the picture is 128 wide and starts at (256 - 128) / 2 = 64, so
    // it covers x = 64 to 191 and turns green at 128. 100 is therefore red, 160 green, and 10 lies
    // to the left of the picture.
    EXPECT_EQ(icon.pixelColor(100, 32), QColor(Qt::red));
    EXPECT_EQ(icon.pixelColor(160, 32), QColor(Qt::green));
    EXPECT_EQ(icon.pixelColor(10, 32).alpha(), 0) << "the menu's ground shows through";

    // An icon that has a name keeps it; a picture that cannot be read
    // changes nothing and says why.
    child<QLineEdit>("iconEdit")->setText(QStringLiteral("trinkets/duck"));
    const QString second = writePicture(mod.file(QStringLiteral("second.png")));
    const QString broken = mod.file(QStringLiteral("broken.png"));
    writeBytes(broken, "not a picture");
    FileDialog::setNextResult({second});
    child<QPushButton>("chooseIconButton")->click();
    FileDialog::setNextResult({broken});
    child<QPushButton>("chooseIconButton")->click();
    // The broken file was picked last, so finding the second picture here shows that the failed
    // pick left the earlier one in place.
    EXPECT_EQ(held().iconPicture, second);
    EXPECT_EQ(held().menuIcon, QStringLiteral("trinkets/duck"));
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // The boxes of both picks are taken together: one box means that the second picture was read
    // without a message.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith(
        QStringLiteral("画像 \"%1\" を読み込めません。").arg(QDir::toNativeSeparators(broken))))
        << shown[0].text.toStdString();

    // A material file of the mod's own takes the picture's place.
    const QString material = iconMaterialFolder(held().rootFolder) + QStringLiteral("/flag/flh.mat");
    writeBytes(material, "material");
    FileDialog::setNextResult({material});
    child<QPushButton>("chooseIconButton")->click();
    EXPECT_EQ(held().menuIcon, QStringLiteral("flag/flh"));
    EXPECT_TRUE(held().iconPicture.isEmpty());
    EXPECT_FALSE(child<QPushButton>("removeIconPictureButton")->isEnabled());
    // A QLabel holds either a text or a pixmap, so the prompt is back only once the picture is
    // gone.
    EXPECT_EQ(child<QLabel>("iconPreview")->text(), QStringLiteral("画像をドロップ"));
    EXPECT_TRUE(child<QLabel>("iconPreview")->pixmap().isNull());
}

TEST_F(IconAndNamesTest, APictureDroppedOnTheFieldIsTakenAndTheButtonRemovesIt)
{
    const QString picture = writePicture(mod.file(QStringLiteral("drop.png")));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(picture)});
    for (const char* target : {"iconEdit", "iconPreview"}) {
        SCOPED_TRACE(target);
        QWidget* field = child<QWidget>(target);
        // The events go straight to the widget, without a real drag in between, so a refused enter
        // would not hold back the drop. That is why each of the two is checked for itself.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(held().iconPicture, picture);
        EXPECT_EQ(held().menuIcon, QStringLiteral("drop"));
        EXPECT_EQ(shownIcon().size(), QSize(256, 64));

        child<QPushButton>("removeIconPictureButton")->click();
        EXPECT_TRUE(held().iconPicture.isEmpty());
        EXPECT_EQ(held().menuIcon, QStringLiteral("drop")) << "the name stays";
        // Removing the picture leaves the name "drop" behind. Without this the next round would
        // find that name already there, and its check would say nothing about the drop.
        child<QLineEdit>("iconEdit")->clear();
    }

    // Anything else is no icon: a text file is not taken.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(mod.file(QStringLiteral("notes.txt")))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(child<QWidget>("iconPreview"), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(IconAndNamesTest, TheTranslationsTableKeepsANamePerLanguage)
{
    int rows = 0;
    QString japanese;
    // Prepared before the click, since the click opens the dialog and comes back only when it is
    // closed. By then rows and japanese are filled.
    whileOpen<TranslationsDialog>(
        [&](TranslationsDialog& dialog) {
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("namesTable"));
            rows = table->rowCount();
            // Columns 0 and 1 hold the language's code and its own name, column 2 the translation.
            // Rows are addressed by number: a language added ahead of ja_jp moves it from row 19,
            // and the count of 43 changes here and in the tests below.
            japanese = table->item(19, 0)->text() + u' ' + table->item(19, 1)->text();
            table->item(4, 2)->setText(QStringLiteral("Gummiente")); // de_de
            table->item(19, 2)->setText(QStringLiteral("アヒル"));
        },
        QDialogButtonBox::Ok);
    child<QPushButton>("translationsButton")->click();

    EXPECT_EQ(rows, 43);
    EXPECT_EQ(japanese, QStringLiteral("ja_jp 日本語"));
    const QMap<QString, QString> names{{QStringLiteral("de_de"), QStringLiteral("Gummiente")},
                                       {QStringLiteral("ja_jp"), QStringLiteral("アヒル")}};
    // The whole map is compared, so the 41 rows left empty must not leave entries with empty
    // names.
    EXPECT_EQ(held().localizedNames, names);
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(child<QPushButton>("translationsButton")->text(), QStringLiteral("名前の翻訳… (2)"));

    // Cancel keeps what was there; a cleared cell is no name.
    whileOpen<TranslationsDialog>(
        [](TranslationsDialog& dialog) {
            dialog.findChild<QTableWidget*>(QStringLiteral("namesTable"))->item(4, 2)->setText(QString());
        },
        QDialogButtonBox::Cancel);
    child<QPushButton>("translationsButton")->click();
    EXPECT_EQ(held().localizedNames, names);
    whileOpen<TranslationsDialog>(
        [](TranslationsDialog& dialog) {
            dialog.findChild<QTableWidget*>(QStringLiteral("namesTable"))->item(4, 2)->setText(QString());
        },
        QDialogButtonBox::Ok);
    child<QPushButton>("translationsButton")->click();
    // The key itself is gone, not just its text, so the button's count falls from 2 to 1.
    EXPECT_EQ(held().localizedNames.keys(), QStringList{QStringLiteral("ja_jp")});

    form->switchLanguage(Language::English);
    EXPECT_EQ(child<QPushButton>("translationsButton")->text(), QStringLiteral("Translations… (1)"));
    // The other tests compare Japanese texts, so the language is put back.
    form->switchLanguage(Language::Japanese);
}

TEST_F(IconAndNamesTest, ThePreviewListsTheFilesARunAddsAndTheNameAsItResolves)
{
    AccessoryDefinition def = held();
    def.menuIcon = QStringLiteral("duck");
    def.iconPicture = writePicture(mod.file(QStringLiteral("duck.png")));
    // Only Japanese gets a name of its own. In the English round en_us has no entry, and the
    // preview falls back to "Duck".
    def.localizedNames.insert(QStringLiteral("ja_jp"), QStringLiteral("アヒル"));
    form->setDefinition(def);

    for (const Language language : {Language::Japanese, Language::English}) {
        form->switchLanguage(language);
        QString name;
        QStringList files;
        // Queued before the trigger, because the preview is modal: the timer fires inside its
        // event loop, and reject() lets the trigger below return. If no preview opens, files stays
        // empty and the size check ends the test.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            name = preview->findChild<QLabel*>(QStringLiteral("menuNameLabel"))->text();
            // toRawText() parts the lines with the paragraph separator, not with a line feed.
            files = preview->findChild<QPlainTextEdit*>(QStringLiteral("extraFilesView"))
                        ->document()
                        ->toRawText()
                        .split(QChar::ParagraphSeparator);
            preview->reject();
        });
        child<QAction>("previewAction")->trigger();

        if (language == Language::Japanese) {
            EXPECT_EQ(name, QStringLiteral("メニューに出る名前 (ja_jp): アヒル"));
        } else {
            EXPECT_EQ(name, QStringLiteral("Name in the menu (en_us): Duck"));
        }
        // Three files for the icon, then one for each of the 43 languages, although only one has a
        // name of its own. Fatal, because the lines below index into the list.
        ASSERT_EQ(files.size(), 3 + 43);
        const QString icons = QDir::toNativeSeparators(iconMaterialFolder(def.rootFolder) + QStringLiteral("/duck"));
        EXPECT_EQ(files.mid(0, 3),
                  (QStringList{icons + QStringLiteral(".mat"), icons + QStringLiteral(".tobj"),
                               icons + QStringLiteral(".dds")}));
        EXPECT_EQ(files[3],
                  QDir::toNativeSeparators(def.rootFolder + u'/' + localeFileGamePath(def, QStringLiteral("bg_bg"))));
    }
    form->switchLanguage(Language::Japanese);
}

TEST_F(IconAndNamesTest, TheRunWritesTheIconAndTheNamesFromTheWindow)
{
    const QString picture = writePicture(mod.file(QStringLiteral("duck.png")));
    FileDialog::setNextResult({picture});
    child<QPushButton>("chooseIconButton")->click();
    // Copied after the pick, so that handing it back keeps the picture and the name "duck" it
    // gave.
    AccessoryDefinition def = held();
    def.localizedNames.insert(QStringLiteral("de_de"), QStringLiteral("Gummiente"));
    form->setDefinition(def);

    child<QPushButton>("writeButton")->click();

    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // Only the completion: a definition with findings would first bring up a question, and nothing
    // would be written before the answer.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("defファイルの書き出し完了しました。"));
    const QString icons = iconMaterialFolder(def.rootFolder);
    for (const char* suffix : {".mat", ".tobj", ".dds"})
        EXPECT_TRUE(QFileInfo::exists(icons + QStringLiteral("/duck") + QLatin1String(suffix))) << suffix;
    // The key duck_x_toyhang ties the two files together: it names the locale file, and the
    // truck's definition writes it between @@ in place of the name. Both must change together.
    EXPECT_TRUE(readBytes(def.rootFolder + QStringLiteral("/locale/de_de/local_module.duck_x_toyhang.sii"))
                    .contains("\tval[]: \"Gummiente\"\r\n"));
    EXPECT_TRUE(
        readBytes(definitionFilePath(def, QStringLiteral("daf.xf"))).contains("\t\tname: \"@@duck_x_toyhang@@\"\r\n"));
}

TEST_F(IconAndNamesTest, TheModDetailsKeepADescriptionPerLanguage)
{
    whileOpen<ModDetailsDialog>(
        [](ModDetailsDialog& dialog) {
            auto* languages = dialog.findChild<QComboBox*>(QStringLiteral("descriptionLanguageCombo"));
            auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("descriptionEdit"));
            // The first entry is the description that belongs to no language; the 43 languages
            // follow it.
            EXPECT_EQ(languages->count(), 1 + 43);
            edit->setPlainText(QStringLiteral("A duck."));
            languages->setCurrentIndex(languages->findData(QStringLiteral("de_de")));
            // Changing the language swaps the text in the one edit field, so German starts empty
            // and "A duck." must come back at index 0.
            EXPECT_TRUE(edit->toPlainText().isEmpty());
            edit->setPlainText(QStringLiteral("Eine Ente.\nQuak."));
            EXPECT_EQ(languages->currentText(), QStringLiteral("de_de Deutsch ✓"));
            languages->setCurrentIndex(0);
            EXPECT_EQ(edit->toPlainText(), QStringLiteral("A duck."));
        },
        QDialogButtonBox::Ok);
    child<QAction>("modDetailsAction")->trigger();
    const ModDetails& details = form->session().project().mod;
    EXPECT_EQ(details.description, QStringList{QStringLiteral("A duck.")});
    // Descriptions are kept line by line: "Eine Ente.\nQuak." becomes a list of two.
    EXPECT_EQ(details.languageDescriptions,
              (QMap<QString, QStringList>{
                  {QStringLiteral("de_de"), {QStringLiteral("Eine Ente."), QStringLiteral("Quak.")}}}));

    // Cleared, the language stays as cleared: packing removes its file.
    whileOpen<ModDetailsDialog>(
        [](ModDetailsDialog& dialog) {
            auto* languages = dialog.findChild<QComboBox*>(QStringLiteral("descriptionLanguageCombo"));
            languages->setCurrentIndex(languages->findData(QStringLiteral("de_de")));
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("descriptionEdit"))->clear();
        },
        QDialogButtonBox::Ok);
    child<QAction>("modDetailsAction")->trigger();
    // Unlike a cleared name in the translations table, which loses its key, the language keeps its
    // key here with an empty list.
    EXPECT_EQ(form->session().project().mod.languageDescriptions,
              (QMap<QString, QStringList>{{QStringLiteral("de_de"), {}}}));
}
