// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the window's controls and the session meet: every edit
// goes to the session at once, and every change of the session is shown.
#include "app/MainWindow.h"

#include "app/MaxLengthValidator.h"
#include "ui_MainWindow.h"

#include "app/MessageBox.h"
#include "definition/UnitKinds.h"

#include <QDir>
#include <QLabel>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

QStringList linesOf(const QPlainTextEdit* edit)
{
    // The raw text keeps characters such as no-break spaces that the plain
    // text conversion would change. Blocks are separated by U+2029, and
    // Shift+Enter puts U+2028 inside a block: both show as a line break.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void setLines(QPlainTextEdit* edit, const QStringList& lines)
{
    QString text = lines.join(u'\n');
    // A final empty line needs its own break, or reading drops it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        text += u'\n';
    edit->setPlainText(text);
}

void setAccessoryType(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(text);
}

} // namespace

AccessoryDefinition MainWindow::definition() const
{
    // A number still being typed counts, as the spinner would take it.
    ui->priceSpin->interpretText();
    ui->unlockSpin->interpretText();
    return readFields();
}

void MainWindow::setDefinition(const AccessoryDefinition& definition)
{
    session_.setDefinition(definition);
}

AccessoryDefinition MainWindow::readFields() const
{
    // What the form does not hold (the icon's picture, edited beside the
    // field; the translations, in a dialog of their own) stays as the
    // session holds it.
    AccessoryDefinition d = session_.definition();
    d.rootFolder = ui->baseFolderEdit->text();
    d.accType = ui->typeCombo->currentText();
    d.accName = ui->internalNameEdit->text();
    d.menuName = ui->nameEdit->text();
    d.menuPrice = ui->priceSpin->value();
    d.menuUnlock = ui->unlockSpin->value();
    d.menuIcon = ui->iconEdit->text();
    d.menuAftermarket = ui->aftermarketCheck->isChecked();
    d.menuModel = ui->modelEdit->text();
    d.ukEnabled = ui->ukModelCheck->isChecked();
    d.menuUkModel = ui->ukModelEdit->text();
    d.extendSetting = linesOf(ui->extraLinesEdit);
    d.includeFile = ui->includeEdit->text();
    d.kind = UnitKind(ui->kindCombo->currentData().toInt());
    d.token = ui->tokenEdit->text();
    d.exteriorModel = ui->exteriorModelEdit->text();
    d.exteriorUkModel = ui->exteriorUkModelEdit->text();
    d.coll = ui->collEdit->text();
    d.look = ui->lookEdit->text();
    d.variant = ui->variantEdit->text();
    d.suitableFor = linesOf(ui->suitableForEdit);
    d.uiPath = ui->uiPathEdit->text();
    d.uiDrawableTexturePath = ui->uiDrawableTexturePathEdit->text();
    d.uiDrawableSize = ui->uiDrawableSizeEdit->text();
    d.hangingToy = ui->hangingToyCheck->isChecked();
    // A key no field stands for stays as it is.
    for (auto edit = physicsEdits_.cbegin(); edit != physicsEdits_.cend(); ++edit) {
        if (edit.value()->text().isEmpty())
            d.physics.remove(edit.key());
        else
            d.physics.insert(edit.key(), edit.value()->text());
    }
    return d;
}

void MainWindow::showFields(const AccessoryDefinition& d)
{
    ui->baseFolderEdit->setText(d.rootFolder);
    setAccessoryType(ui->typeCombo, d.accType);
    accNameValidator_->allowProgramText(d.accName);
    ui->internalNameEdit->setText(d.accName);
    ui->nameEdit->setText(d.menuName);
    ui->priceSpin->setValue(d.menuPrice);
    ui->unlockSpin->setValue(d.menuUnlock);
    ui->iconEdit->setText(d.menuIcon);
    ui->aftermarketCheck->setChecked(d.menuAftermarket);
    ui->modelEdit->setText(d.menuModel);
    ui->ukModelCheck->setChecked(d.ukEnabled);
    ui->ukModelEdit->setText(d.menuUkModel);
    setLines(ui->extraLinesEdit, d.extendSetting);
    ui->includeEdit->setText(d.includeFile);
    ui->kindCombo->setCurrentIndex(ui->kindCombo->findData(int(d.kind)));
    ui->tokenEdit->setText(d.token);
    ui->exteriorModelEdit->setText(d.exteriorModel);
    ui->exteriorUkModelEdit->setText(d.exteriorUkModel);
    ui->collEdit->setText(d.coll);
    ui->lookEdit->setText(d.look);
    ui->variantEdit->setText(d.variant);
    if (linesOf(ui->suitableForEdit) != d.suitableFor)
        setLines(ui->suitableForEdit, d.suitableFor);
    ui->uiPathEdit->setText(d.uiPath);
    ui->uiDrawableTexturePathEdit->setText(d.uiDrawableTexturePath);
    ui->uiDrawableSizeEdit->setText(d.uiDrawableSize);
    ui->hangingToyCheck->setChecked(d.hangingToy);
    for (auto edit = physicsEdits_.cbegin(); edit != physicsEdits_.cend(); ++edit)
        edit.value()->setText(d.physics.value(edit.key()));
}

void MainWindow::setUpKindFields()
{
    for (UnitKind kind : unitKinds())
        ui->kindCombo->addItem(unitKindName(kind), int(kind));
    // One field per key of either sub-unit; a key both have is one field.
    for (const SubUnit* unit : {&toyPhysics(), &patchPhysics()}) {
        for (const SubUnitKey& key : unit->keys) {
            if (physicsEdits_.contains(key.key))
                continue;
            auto* label = new QLabel(key.key, ui->physicsFields);
            auto* edit = new QLineEdit(ui->physicsFields);
            edit->setObjectName(QStringLiteral("physics_%1Edit").arg(key.key));
            label->setObjectName(QStringLiteral("physics_%1Label").arg(key.key));
            ui->physicsForm->addRow(label, edit);
            physicsEdits_.insert(key.key, edit);
            physicsLabels_.insert(key.key, label);
        }
    }
}

void MainWindow::showKindFields(const AccessoryDefinition& d)
{
    // Only the fields the kind has, and any other that still holds a value,
    // so that what the checks find of another kind can be seen and cleared.
    const bool screen = d.kind == UnitKind::InteriorUi;
    const bool patch = d.kind == UnitKind::Patch;
    auto show = [](std::initializer_list<QWidget*> widgets, bool shown) {
        for (QWidget* widget : widgets)
            widget->setVisible(shown);
    };
    show({ui->unlockLabel, ui->unlockSpin}, !patch || d.menuUnlock != 0);
    show({ui->uiPathLabel, ui->uiPathEdit}, screen || !d.uiPath.isEmpty());
    show({ui->uiDrawableTexturePathLabel, ui->uiDrawableTexturePathEdit}, screen || !d.uiDrawableTexturePath.isEmpty());
    show({ui->uiDrawableSizeLabel, ui->uiDrawableSizeEdit}, screen || !d.uiDrawableSize.isEmpty());
    show({ui->hangingToyCheck}, (!screen && !patch) || d.hangingToy);
    ui->exteriorUkModelLabel->setEnabled(d.ukEnabled);
    ui->exteriorUkModelEdit->setEnabled(d.ukEnabled);
    const SubUnit* sub = subUnitOf(d);
    orderPhysicsFields(sub);
    bool anyPhysics = false;
    for (auto edit = physicsEdits_.cbegin(); edit != physicsEdits_.cend(); ++edit) {
        const bool ofSub = sub && std::any_of(sub->keys.cbegin(), sub->keys.cend(), [&](const SubUnitKey& key) {
                               return key.key == edit.key();
                           });
        const bool shown = ofSub || !edit.value()->text().isEmpty();
        anyPhysics = anyPhysics || shown;
        show({edit.value(), physicsLabels_.value(edit.key())}, shown);
        if (ofSub) {
            for (const SubUnitKey& key : sub->keys) {
                if (key.key == edit.key())
                    edit.value()->setPlaceholderText(valueFormText(key.form));
            }
        }
    }
    ui->physicsGroup->setVisible(anyPhysics);
    if (sub)
        ui->physicsGroup->setTitle(tr("物理 (%1)").arg(sub->className));
}

void MainWindow::bindFields()
{
    // Each edit as the controls hold it; a command takes a number still
    // being typed too (takeFields).
    auto take = [this] {
        if (!showingSession_)
            session_.setDefinition(readFields());
    };
    for (QLineEdit* edit : {ui->baseFolderEdit, ui->internalNameEdit, ui->nameEdit, ui->iconEdit, ui->modelEdit,
                            ui->ukModelEdit, ui->includeEdit})
        connect(edit, &QLineEdit::textChanged, this, take);
    connect(ui->typeCombo, &QComboBox::currentTextChanged, this, take);
    connect(ui->typeCombo, &QComboBox::editTextChanged, this, take);
    for (QSpinBox* spinner : {static_cast<QSpinBox*>(ui->priceSpin), static_cast<QSpinBox*>(ui->unlockSpin)})
        connect(spinner, &QSpinBox::valueChanged, this, take);
    for (QCheckBox* box : {ui->aftermarketCheck, ui->ukModelCheck})
        connect(box, &QCheckBox::toggled, this, take);
    connect(ui->extraLinesEdit, &QPlainTextEdit::textChanged, this, take);
    for (QLineEdit* edit : {ui->tokenEdit, ui->exteriorModelEdit, ui->exteriorUkModelEdit, ui->collEdit, ui->lookEdit,
                            ui->variantEdit, ui->uiPathEdit, ui->uiDrawableTexturePathEdit, ui->uiDrawableSizeEdit})
        connect(edit, &QLineEdit::textChanged, this, take);
    for (QLineEdit* edit : std::as_const(physicsEdits_))
        connect(edit, &QLineEdit::textChanged, this, take);
    connect(ui->suitableForEdit, &QPlainTextEdit::textChanged, this, take);
    connect(ui->kindCombo, &QComboBox::currentIndexChanged, this, take);
    connect(ui->hangingToyCheck, &QCheckBox::toggled, this, take);
    bindAccessories();

    SessionCallbacks callbacks;
    callbacks.askSaveChanges = [this] { return askSaveChanges(); };
    callbacks.chooseSavePath = [this] { return chooseSavePath(); };
    callbacks.oldProjectWarning = [this] {
        oldProjectRead_ = true;
        if (oldProjectWarningShown_)
            return;
        MessageBox::show(this, oldProjectWarningText(), MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
        oldProjectWarningShown_ = true;
    };
    callbacks.loadNotices = [this](const QStringList& notices) {
        MessageBox::show(this, notices.join(QStringLiteral("\n\n")), MessageBox::Icon::Warning,
                         MessageBox::Buttons::Ok);
    };
    callbacks.changed = [this] { showSession(); };
    callbacks.askRemoveStale = [this](const StaleOffer& offer) { return askRemoveStale(offer); };
    callbacks.rememberedProjectsChanged = [this] { saveSettingsNow(); };
    session_.setCallbacks(std::move(callbacks));
    showSession();
}

void MainWindow::takeFields()
{
    session_.setDefinition(definition());
}

void MainWindow::showSession()
{
    // Only what differs is set, so that a control being typed into keeps its
    // cursor and its text as typed.
    if (readFields() != session_.definition()) {
        const QScopedValueRollback showing(showingSession_, true);
        showFields(session_.definition());
    }
    showKindFields(session_.definition());
    showIconAndNames(false);
    showAccessories();
    currentProjectLabel_->setText(QDir::toNativeSeparators(session_.path()));
    ui->recentProjectsMenu->setEnabled(!session_.recentProjects().isEmpty());
    setWindowModified(session_.isModified());
    ui->ets2Action->setChecked(session_.game() == Game::Ets2);
    ui->atsAction->setChecked(session_.game() == Game::Ats);
    // A project of the other game has other trucks.
    if (shownGame_ != session_.game()) {
        shownGame_ = session_.game();
        refreshTruckSource();
    }
}

void MainWindow::orderPhysicsFields(const SubUnit* sub)
{
    // A key both sub-units have stands where the shown one writes it.
    const QString order = sub ? sub->className : QString();
    if (order == physicsFieldsOrder_)
        return;
    physicsFieldsOrder_ = order;
    QStringList keys;
    if (sub) {
        for (const SubUnitKey& key : sub->keys)
            keys.append(key.key);
    }
    for (const QString& key : physicsEdits_.keys()) {
        if (!keys.contains(key))
            keys.append(key);
    }
    while (ui->physicsForm->rowCount() > 0)
        ui->physicsForm->takeRow(0);
    for (const QString& key : keys)
        ui->physicsForm->addRow(physicsLabels_.value(key), physicsEdits_.value(key));
}
