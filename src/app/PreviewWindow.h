// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview: for a truck of the list, the exact definition file a run would
// write, where it would go, and what the checks before a run found (the
// session's, the installed game's finding included). It shows the fields as
// they were when it opened; it changes nothing.

#include "definition/Accessory.h"
#include "definition/Finding.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class PreviewWindow;
}

class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    // The accessories of the run, the one shown first, and the trucks of
    // the run: each accessory is shown on the trucks it goes on, with their
    // own values. The accessory's choice is hidden for a project of one.
    PreviewWindow(QWidget* owner, const QList<Accessory>& accessories, qsizetype shown, const QStringList& runTrucks,
                  const QList<Finding>& findings);
    // One accessory of these values on every truck.
    PreviewWindow(QWidget* owner, const AccessoryDefinition& definition, const QStringList& trucks,
                  const QList<Finding>& findings)
        : PreviewWindow(owner, {Accessory{definition, {}}}, 0, trucks, findings)
    {
    }
    ~PreviewWindow() override;

protected:
    // Shown over its owner, then moved wholly onto the screen.
    void showEvent(QShowEvent* event) override;

private:
    void showAccessory(int index);
    void showTruck(int index);
    void fitToText();

    std::unique_ptr<Ui::PreviewWindow> ui;
    QList<Accessory> accessories_;
    QStringList runTrucks_;
    Accessory accessory_; // the one shown
    QStringList trucks_;  // those it goes on
};
