// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PreviewWindow.h"

#include "app/ScreenRoom.h"
#include "app/WindowFont.h"
#include "definition/DefinitionPaths.h"
#include "definition/DefinitionWriter.h"
#include "definition/LocalizedNames.h"
#include "definition/RunFiles.h"
#include "definition/SiiText.h"
#include "ui_PreviewWindow.h"

#include <QDir>
#include <QFontDatabase>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {

constexpr int TabWidth = 4; // in blanks
constexpr int FindingsLines = 6;
constexpr int ExtraFilesLines = 4;

QFont monospaceFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

// Where the file goes, or why it would not be written.
QString destination(const AccessoryDefinition& def, const QString& truck)
{
    if (const QString refusal = refusalText(def); !refusal.isEmpty())
        return PreviewWindow::tr("書き出されません: %1").arg(QString(refusal).replace(u'\n', u' '));
    // The truck is the one chosen above: the reason alone says it.
    if (const QString refusal = definitionPathRefusal(def, truck); !refusal.isEmpty())
        return PreviewWindow::tr("書き出されません: %1").arg(refusal);
    return PreviewWindow::tr("書き出し先: %1").arg(QDir::toNativeSeparators(definitionFilePath(def, truck)));
}

// The icon's three files and the locale files, or why nothing is written.
QString extraFilesText(const AccessoryDefinition& def)
{
    if (const QString refusal = refusalText(def); !refusal.isEmpty())
        return PreviewWindow::tr("書き出されません: %1").arg(QString(refusal).replace(u'\n', u' '));
    QStringList paths = extraRunFilePaths(def);
    if (paths.isEmpty())
        return PreviewWindow::tr("ありません (アイコンの画像も名前の翻訳もありません)");
    for (QString& path : paths)
        path = QDir::toNativeSeparators(path);
    return paths.join(u'\n');
}

} // namespace

PreviewWindow::PreviewWindow(QWidget* owner, const QList<Accessory>& accessories, qsizetype shown,
                             const QStringList& runTrucks, const QList<Finding>& findings)
    : QDialog(owner)
    , ui(std::make_unique<Ui::PreviewWindow>())
    , accessories_(accessories)
    , runTrucks_(runTrucks)
{
    ui->setupUi(this);
    setFont(windowFont(12));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->buttonBox->button(QDialogButtonBox::Close)->setText(tr("閉じる"));
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QFont monospace = monospaceFont();
    ui->textView->setFont(monospace);
    ui->pathLabel->setFont(monospace);
    ui->textView->setTabStopDistance(TabWidth * QFontMetricsF(monospace).horizontalAdvance(u' '));

    ui->extraFilesView->setFont(monospace);
    ui->extraFilesView->setFixedHeight(ExtraFilesLines * QFontMetrics(monospace).lineSpacing()
                                       + 2 * (ui->extraFilesView->frameWidth() + 4));

    ui->findingsView->setPlainText(findings.isEmpty() ? tr("問題は見つかりませんでした。") : findingsText(findings));
    const QFontMetrics findingsMetrics(ui->findingsView->font());
    ui->findingsView->setFixedHeight(FindingsLines * findingsMetrics.lineSpacing()
                                     + 2 * (ui->findingsView->frameWidth() + 4));

    for (const Accessory& accessory : accessories_)
        ui->accessoryCombo->addItem(accessoryLabel(accessory.values));
    ui->accessoryLabel->setVisible(accessories_.size() > 1);
    ui->accessoryCombo->setVisible(accessories_.size() > 1);
    connect(ui->truckCombo, &QComboBox::currentIndexChanged, this, &PreviewWindow::showTruck);
    connect(ui->accessoryCombo, &QComboBox::currentIndexChanged, this, &PreviewWindow::showAccessory);
    const int first = int(std::clamp<qsizetype>(shown, 0, std::max<qsizetype>(0, accessories_.size() - 1)));
    if (ui->accessoryCombo->currentIndex() == first)
        showAccessory(first);
    else
        ui->accessoryCombo->setCurrentIndex(first);
    fitToText();
    ui->truckCombo->setFocus();
}

void PreviewWindow::showAccessory(int index)
{
    accessory_ = accessories_.value(index);
    trucks_ = accessoryTrucks(accessory_, runTrucks_);
    // The name as a player who reads the interface's language sees it.
    const QString folder = languageFolder(currentLanguage());
    ui->menuNameLabel->setText(tr("メニューに出る名前 (%1): %2").arg(folder, localizedName(accessory_.values, folder)));
    ui->extraFilesView->setPlainText(extraFilesText(accessory_.values));
    // An entry may stand in the list more than once; the index tells them apart.
    {
        const QSignalBlocker quiet(ui->truckCombo);
        ui->truckCombo->clear();
        for (const QString& truck : trucks_)
            ui->truckCombo->addItem(truck);
    }
    if (trucks_.isEmpty()) {
        ui->pathLabel->setText(runTrucks_.isEmpty() ? tr("トラック一覧が空です。書き出すファイルはありません。")
                                                    : tr("このアクセサリを書き出すトラックがありません。"));
        ui->textView->clear();
    } else {
        showTruck(0);
    }
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::showTruck(int index)
{
    if (index < 0 || index >= trucks_.size())
        return;
    const QString& truck = trucks_[index];
    const AccessoryDefinition definition = resolve(accessory_, truck);
    ui->pathLabel->setText(destination(definition, truck));
    // The edit shows lines, not line ends: every line of the file, the last
    // one too, ends in CR LF.
    QString text = QString::fromUtf8(siiText(definition, truck));
    text.chop(2);
    ui->textView->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    keepOnScreen(this, parentWidget());
}

void PreviewWindow::fitToText()
{
    // Measured as the edit lays the text out: tabs, and lines whose glyphs
    // come from a taller fallback font, are as wide and high as shown.
    QPlainTextEdit* edit = ui->textView;
    auto* textLayout = qobject_cast<QPlainTextDocumentLayout*>(edit->document()->documentLayout());
    qreal textWidth = 0;
    qreal textHeight = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        textLayout->ensureBlockLayout(block);
        textWidth = std::max(textWidth, block.layout()->maximumWidth());
        textHeight += textLayout->blockBoundingRect(block).height();
    }
    const QFontMetrics metrics(edit->font());
    const int margins = 2 * (edit->frameWidth() + qCeil(edit->document()->documentMargin()));
    // Room for a scroll bar, and for a longer truck identifier than the first.
    const int slack = edit->verticalScrollBar()->sizeHint().width() + TabWidth * metrics.averageCharWidth();
    QSize wanted(qCeil(textWidth) + margins + slack, qCeil(textHeight) + margins + metrics.lineSpacing());
    // A long file scrolls rather than run off the screen.
    const QRect room = roomFor(parentWidget());
    const QSize smallest(metrics.averageCharWidth() * 20, metrics.lineSpacing() * 4);
    wanted = wanted.boundedTo(QSize(room.width() * 8 / 10, room.height() * 6 / 10)).expandedTo(smallest);
    edit->setMinimumSize(wanted);
    // The path wraps (a refusal can be long): its lines count at the width
    // the text gives the window.
    layout()->activate();
    adjustSize();
    int height = layout()->totalHeightForWidth(width());
    // The lists below the text and the Close button stay on a low screen:
    // the text gives up what the window lacks.
    if (height > room.height()) {
        edit->setMinimumHeight(std::max(smallest.height(), wanted.height() - (height - room.height())));
        layout()->activate();
        height = layout()->totalHeightForWidth(width());
    }
    resize(width(), std::min(height, room.height()));
    edit->setMinimumSize(smallest);
    keepOnScreen(this, parentWidget());
}
