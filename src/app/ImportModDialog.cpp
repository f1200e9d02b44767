// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ImportModDialog.h"

#include "ui_ImportModDialog.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

// Collects the import choices and hands them out through mod(), into() and game(), which read the
// widgets afresh on each call. The text of modEdit drives the rest: a picker or the user changes
// it, textChanged runs updateInto(), and isPacked() looks the path up on disk to decide whether
// the unpack folder applies.
ImportModDialog::ImportModDialog(QWidget* parent, const QString& documents)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ImportModDialog>())
    , folderDialog_(this, {})
    , archiveDialog_(this, {{QT_TRANSLATE_NOOP("FileDialog", "MOD の .scs ファイル"), QStringLiteral("*.scs;*.zip")}})
    , intoDialog_(this, {})
{
    ui->setupUi(this);
    for (FileDialog* dialog : {&folderDialog_, &archiveDialog_, &intoDialog_})
        dialog->setDirectory(documents);
    folderDialog_.setMode(FileDialog::Mode::Folders);
    intoDialog_.setMode(FileDialog::Mode::Folders);
    archiveDialog_.setMode(FileDialog::Mode::OpenFile);
    // The order is what game() relies on: index 1 is Ets2 and 2 is Ats. Entry 0 stays blank until
    // retranslate() fills it.
    ui->gameCombo->addItems({QString(), gameShortName(Game::Ets2), gameShortName(Game::Ats)});
    retranslate();
    connect(ui->chooseModFolderButton, &QPushButton::clicked, this, &ImportModDialog::chooseModFolder);
    connect(ui->chooseModArchiveButton, &QPushButton::clicked, this, &ImportModDialog::chooseModArchive);
    connect(ui->chooseIntoButton, &QPushButton::clicked, this, &ImportModDialog::chooseInto);
    connect(ui->modEdit, &QLineEdit::textChanged, this, &ImportModDialog::updateInto);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // textChanged has not fired for the initial text, so the first enabled states are set here.
    updateInto();
}

ImportModDialog::~ImportModDialog() = default;

QString ImportModDialog::mod() const
{
    return ui->modEdit->text().trimmed();
}

QString ImportModDialog::into() const
{
    // intoEdit keeps its text while disabled, so a leftover path must not be returned for a mod
    // folder.
    return isPacked() ? ui->intoEdit->text().trimmed() : QString();
}

std::optional<Game> ImportModDialog::game() const
{
    switch (ui->gameCombo->currentIndex()) {
    case 1:
        return Game::Ets2;
    case 2:
        return Game::Ats;
    default:
        return std::nullopt;
    }
}

bool ImportModDialog::isPacked() const
{
    // False also for an empty path or one that does not exist.
    return QFileInfo(mod()).isFile();
}

void ImportModDialog::chooseModFolder()
{
    folderDialog_.setTitle(tr("読み込む MOD のフォルダを選択してください"));
    if (const QStringList chosen = folderDialog_.exec(); !chosen.isEmpty())
        ui->modEdit->setText(QDir::toNativeSeparators(chosen.first()));
}

void ImportModDialog::chooseModArchive()
{
    archiveDialog_.setTitle(tr("読み込む MOD の .scs ファイルを選択してください"));
    const QStringList chosen = archiveDialog_.exec();
    if (chosen.isEmpty())
        return;
    ui->modEdit->setText(QDir::toNativeSeparators(chosen.first()));
    // A new folder of the package's name beside it, unless one was given.
    if (ui->intoEdit->text().isEmpty()) {
        const QFileInfo package(chosen.first());
        // Only the last suffix goes: /mods/my.truck.scs gives /mods/my.truck.
        ui->intoEdit->setText(QDir::toNativeSeparators(package.dir().filePath(package.completeBaseName())));
    }
}

void ImportModDialog::chooseInto()
{
    intoDialog_.setTitle(tr("MOD を展開するフォルダを選択してください (空のフォルダ)"));
    if (const QStringList chosen = intoDialog_.exec(); !chosen.isEmpty())
        ui->intoEdit->setText(QDir::toNativeSeparators(chosen.first()));
}

void ImportModDialog::updateInto()
{
    const bool packed = isPacked();
    for (QWidget* widget : {static_cast<QWidget*>(ui->intoLabel), static_cast<QWidget*>(ui->intoEdit),
                            static_cast<QWidget*>(ui->chooseIntoButton)})
        widget->setEnabled(packed);
    // Only an empty path blocks OK; one that does not exist still passes.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!mod().isEmpty());
}

void ImportModDialog::retranslate()
{
    // This entry was added in code, so retranslateUi() does not translate it. The game names
    // beside it are not translated here.
    ui->gameCombo->setItemText(0, tr("トラックのフォルダから判断"));
}

void ImportModDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The pickers need nothing here, since their titles are set each time they open.
        ui->retranslateUi(this);
        retranslate();
    }
    QDialog::changeEvent(event);
}
