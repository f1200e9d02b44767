// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees of the accessory: the icon field's picture (picked,
// dropped, shown as the menu will show it) and the name's translations.
#include "app/MainWindow.h"

#include "app/GamePath.h"
#include "app/TranslationsDialog.h"
#include "base/TrinketeerError.h"
#include "definition/IconFiles.h"
#include "definition/IconPicture.h"
#include "definition/LocalizedNames.h"
#include "definition/ModLocaleKeys.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPixmap>

namespace {

// The truck customisation menu's ground behind an icon.
const QString MenuGroundStyle = QStringLiteral("QLabel { background-color: #23272e; color: #aab0b8; }");

bool isPictureFile(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

bool isMaterialFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".mat"), Qt::CaseInsensitive);
}

// The one local file of a drag that the icon field takes, or nothing.
QString droppedIconFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    const QString path = data->urls().first().toLocalFile();
    return isPictureFile(path) || isMaterialFile(path) ? path : QString();
}

} // namespace

void MainWindow::setUpIconField()
{
    // Their sizes are the design's, whatever the texts: fitLabels() sizes
    // every other label to its text.
    ui->iconPreview->setFixedSize(IconWidth, IconHeight);
    ui->iconPictureLabel->setFixedSize(ui->iconPictureLabel->size());
    ui->iconPreview->setStyleSheet(MenuGroundStyle);
    ui->iconPreview->setAcceptDrops(true);
    ui->iconEdit->setAcceptDrops(true);
    for (QWidget* target : {static_cast<QWidget*>(ui->iconPreview), static_cast<QWidget*>(ui->iconEdit)})
        target->installEventFilter(this);
}

void MainWindow::takeIconFile(const QString& file)
{
    AccessoryDefinition def = definition();
    if (isPictureFile(file)) {
        readPicture(file); // one that cannot be read is reported, and nothing changes
        def.iconPicture = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
        if (def.menuIcon.isEmpty())
            def.menuIcon = iconNameFromPicture(file);
    } else {
        // A material of the mod's own: nothing is made for it any more.
        def.menuIcon = iconName(file, def.rootFolder, PathRules::forThisSystem().system);
        def.iconPicture.clear();
    }
    session_.setDefinition(def);
}

void MainWindow::removeIconPicture()
{
    AccessoryDefinition def = definition();
    def.iconPicture.clear();
    session_.setDefinition(def);
}

void MainWindow::editTranslations()
{
    takeFields();
    const AccessoryDefinition& current = session_.definition();
    TranslationsDialog dialog(this, current.localizedNames, current.menuName);
    if (!current.localizedNames.isEmpty() && modLocaleHoldsKey(current.rootFolder, nameKey(current)))
        dialog.setKeptKey(nameKey(current));
    if (dialog.exec() != QDialog::Accepted)
        return;
    AccessoryDefinition def = session_.definition();
    def.localizedNames = dialog.names();
    session_.setDefinition(def);
}

void MainWindow::showIconAndNames(bool retranslated)
{
    const AccessoryDefinition& def = session_.definition();
    const qsizetype translated = def.localizedNames.size();
    ui->translationsButton->setText(translated == 0 ? tr("名前の翻訳…") : tr("名前の翻訳… (%1)").arg(translated));

    const QString& picture = def.iconPicture;
    ui->removeIconPictureButton->setEnabled(!picture.isEmpty());
    const QFileInfo pictureFile(picture);
    const QDateTime modified = picture.isEmpty() ? QDateTime() : pictureFile.lastModified();
    // Read again only when the picture or its file changed: the fields are
    // shown after every keystroke.
    if (!retranslated && picture == shownIconPicture_ && modified == shownIconPictureTime_)
        return;
    shownIconPicture_ = picture;
    shownIconPictureTime_ = modified;

    ui->iconPreview->setPixmap(QPixmap());
    if (picture.isEmpty()) {
        ui->iconPictureLabel->setText(tr("アイコンの画像なし"));
        ui->iconPictureLabel->setToolTip(QString());
        ui->iconPreview->setText(tr("画像をドロップ"));
        return;
    }
    const QFontMetrics metrics(ui->iconPictureLabel->font());
    ui->iconPictureLabel->setText(
        metrics.elidedText(tr("画像: %1").arg(pictureFile.fileName()), Qt::ElideMiddle, ui->iconPictureLabel->width()));
    ui->iconPictureLabel->setToolTip(QDir::toNativeSeparators(picture));
    try {
        ui->iconPreview->setPixmap(QPixmap::fromImage(accessoryIconImage(readPicture(picture))));
    } catch (const TrinketeerError& error) {
        ui->iconPreview->setText(tr("画像を読み込めません"));
        ui->iconPictureLabel->setToolTip(error.message());
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->iconEdit && watched != ui->iconPreview)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppedIconFile(drag->mimeData()).isEmpty())
            return false; // text still drops into the field as it always did
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = droppedIconFile(drop->mimeData());
        if (file.isEmpty())
            return false;
        drop->acceptProposedAction();
        guarded([this, file] { takeIconFile(file); });
        return true;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}
