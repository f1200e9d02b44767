// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview: for a truck of the list, the exact definition file a run would
// write, where it would go, and what the checks before a run found (the
// session's, the installed game's finding included). It shows the fields as
// they were when it opened; it changes nothing.

#include "definition/AccessoryDefinition.h"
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
    PreviewWindow(QWidget* owner, const AccessoryDefinition& definition, const QStringList& trucks,
                  const QList<Finding>& findings);
    ~PreviewWindow() override;

private:
    void showTruck(int index);
    void fitToText();

    std::unique_ptr<Ui::PreviewWindow> ui;
    AccessoryDefinition definition_;
    QStringList trucks_;
};
