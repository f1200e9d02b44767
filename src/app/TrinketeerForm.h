#pragma once
// The main window: every input of the accessory, the execute button, the
// project menu and the status bar with the project in use.

#include "app/FileDialog.h"
#include "app/StartupEnvironment.h"
#include "definition/AccessoryDefinition.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class TTrinketeerForm;
}
class QLabel;
class MaxLengthValidator;

class TTrinketeerForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window in its design state and runs the start-up steps that
    // belong to its construction. Throws TrinketeerError when one fails.
    explicit TTrinketeerForm(const StartupEnvironment& environment, QWidget* parent = nullptr);
    ~TTrinketeerForm() override;

    // Reads the controls at the moment a command runs; sets them back.
    AccessoryDefinition definition() const;
    void setDefinition(const AccessoryDefinition& definition);

    QString currentProjectPath() const;
    void setCurrentProjectPath(const QString& path);
    const QStringList& truckList() const { return TruckList; }
    const QString& truckDate() const { return TruckDate; }

    // Runs a command; an error is shown in the general error report and the
    // window stays usable.
    void guarded(const std::function<void()>& command);

    // Raised once construction has completed.
    void FormCreate();

    void JobStartClick();
    void ProjectLoad();
    void S1Click();
    void N4Click();
    void N2Click();
    void N1Click();
    void UKEnabledClick();
    void X1Click();
    void N6Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button6Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadSettings();
    void CheckTruckDataUpdate();
    void SaveSettings();
    void FormClose();
    void LoadTruckList(const QString& name);

    std::unique_ptr<Ui::TTrinketeerForm> ui;
    StartupEnvironment environment_;
    MaxLengthValidator* accNameValidator_;
    QLabel* CurrentProjectPath;
    QLabel* statusPanel2;
    QStringList TruckList;
    QString TruckDate;
    bool oldProjectWarningShown_ = false;

    FileDialog FileOpenDialog1;
    FileDialog FileOpenDialog2;
    FileDialog FileOpenDialog3;
    FileDialog FileOpenDialog4;
    FileDialog FileSaveDialog1;
};
