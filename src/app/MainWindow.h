// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every input of the accessory, the execute button, the
// project menu and the status bar with the project in use. It keeps no state
// of its own: the Session holds the project, its path, the modified flag, the
// settings and the truck lists, and the window binds its controls to it. Its
// members are spread over files by concern: MainWindow.cpp (construction,
// start-up, settings, writing, preview), MainWindowFields.cpp (controls <->
// session), MainWindowProjects.cpp (the File menu), MainWindowPickers.cpp
// (the pickers beside the fields), MainWindowIconAndNames.cpp (the icon's
// picture and the name's translations), MainWindowMod.cpp (the mod details,
// packing and installing), MainWindowTrucks.cpp (the game switch, the
// Trucks dialog, the status bar's truck count) and MainWindowAccessories.cpp
// (the list of the project's accessories and the table of values per truck).

#include "app/FileDialog.h"
#include "app/StartupEnvironment.h"
#include "base/Language.h"
#include "definition/AccessoryDefinition.h"
#include "session/Session.h"

#include <QDateTime>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class MainWindow;
}
class QLabel;
class QProgressDialog;
class QLineEdit;
struct SubUnit;
class QToolButton;
class MaxLengthValidator;
class GameTruckReader;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window in its design state and runs the start-up steps that
    // belong to its construction. Throws TrinketeerError when one fails.
    explicit MainWindow(const StartupEnvironment& environment, QWidget* parent = nullptr);
    ~MainWindow() override;

    // What the controls show, as a command takes it (a number still being
    // typed counts); setDefinition() edits the project through the controls'
    // binding, as typing would.
    AccessoryDefinition definition() const;
    void setDefinition(const AccessoryDefinition& definition);

    Session& session() { return session_; }
    QString currentProjectPath() const { return session_.path(); }
    // The truck lists as a run would read them now.
    QStringList truckList() const { return session_.trucks(); }
    const QString& truckDate() const { return session_.settings().truckDate; }

    // Runs a command; an error is shown in the general error report and the
    // window stays usable.
    void guarded(const std::function<void()>& command);

    // The last step of start-up, once the window exists.
    void loadLastProject();
    // Runs a load; when it met an old project, the Load dialog then opens
    // in that project's base folder, also when the load failed part way.
    void openPointingTheLoadDialog(const std::function<void()>& open);

    // The commands, each bound to its button or menu item through guarded().
    void writeDefinitions();
    void newProject();
    void openProject();
    // ファイル → 最近使ったプロジェクト: opens it as Load does.
    void openRecentProject(const QString& path);
    // The project named on the command line, at start, in place of the last one.
    void openGivenProject(const QString& path);
    void saveProject();
    void saveProjectAs();
    // MainWindowImport.cpp: ファイル → MODを読み込む…
    void importExistingMod();
    void quit();
    void showAbout();
    // Help → 使い方ガイド: the installed guide, else the guide on the web.
    void showGuide();
    void showPreview();
    // ツール → 車内ビュー…: the accessory in each truck's cabin.
    void showCabinView();
    // ツール → MOD情報… and パッケージ作成 (MainWindowMod.cpp).
    void editModDetails();
    void packMod();
    void packAndInstallMod();
    void chooseBaseFolder();
    void chooseModel();
    void chooseUkModel();
    void chooseIncludeFile();
    void chooseIcon();
    // A file picked or dropped for the icon: a picture becomes the one the
    // run makes the icon from (and names an icon that has no name yet); a
    // material file, as before, gives the icon name.
    void takeIconFile(const QString& file);
    void removeIconPicture();
    // 名前の翻訳…: the name in the game's languages.
    void editTranslations();
    void updateUkModelEnabled();
    // Help > 言語 / Language: switches every window at once; the choice is
    // written to the settings at once.
    void switchLanguage(Language language);
    // Tools > the game of the project; a switch marks the project modified.
    void switchGame(Game game);
    // Tools > トラック一覧…: the truck source of the project's game and the
    // trucks it gives.
    void showTrucks();
    // The truck source of the project's game changed (or the game did): the
    // installed game's trucks are read again in the background, unless the
    // session holds them for this choice already.
    void refreshTruckSource();
    // The status bar's second panel: "ETS2 · 25台".
    QString truckStatusText() const;
    bool isReadingGameTrucks() const;
    // The reading under way ends without a result (the status bar's 中止).
    void cancelTruckReading();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Pictures dropped on the icon field or the icon beside it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSettings();
    void checkTruckDataUpdate();
    void saveSettings();
    // A choice kept in the settings (the language, the truck source, the mod
    // folder, the project in use) is written at once, so that a crash does
    // not lose it and trinketeer-cli follows it while the window is open. The
    // window's place is left to the close. A failure is reported.
    void saveSettingsNow();
    // The game's one mod folder, as the mod details or Pack and install chose it.
    void chooseModFolderSetting(const QString& folder);
    // The binding: every edit of a control goes to the session, and every
    // change of the session is shown.
    void bindFields();
    void takeFields();
    void showSession();
    AccessoryDefinition readFields() const;
    void showFields(const AccessoryDefinition& definition);
    // The kind's own fields: the physics keys made once, and which of them
    // and of the screen's and the patch's fields the definition's kind shows.
    void setUpKindFields();
    void showKindFields(const AccessoryDefinition& definition);
    void orderPhysicsFields(const SubUnit* sub);
    // MainWindowAccessories.cpp: the list of the project's accessories and
    // the table of the selected one's values per truck, bound to the session.
    void bindAccessories();
    void showAccessories();
    void showTruckTable();
    void editAccessoryName();
    void takeTruckCell(int row, int column);
    void setSelectedTruckValues();
    void resetSelectedTruckValues();
    // The fields of the table's selected cells, in the columns' order, each
    // with the trucks of its selected rows.
    QList<std::pair<QString, QStringList>> selectedTruckCells() const;
    void setUpIconField();
    // The icon as the menu will show it, the picture's name, the count of
    // translations; the picture is read again when it or its file changed,
    // or when the texts must be set anew.
    void showIconAndNames(bool retranslated);
    SaveChoice askSaveChanges();
    // The recent projects' items, made afresh whenever the File menu opens:
    // a file that is gone is greyed, with its path as the tool tip.
    void showRecentProjects();
    QString chooseSavePath();
    // The run of writeDefinitions(), with how it ended.
    RunOutcome runDefinitions();
    // Before a run that no longer makes files an earlier run wrote: remove
    // them afterwards, keep them, or write nothing.
    StaleChoice askRemoveStale(const StaleOffer& offer);
    // MainWindowPack.cpp: packing, with its questions first, and installing.
    void pack(bool install);
    QString chooseModFolder();
    // Where to save the package; nothing when cancelled, an empty path to
    // let packing refuse what leaves no place for one.
    std::optional<QString> choosePackagePath();
    // The game the pack looks in, mounted on a worker thread while progress
    // shows it and the window goes on; nothing when cancelled there.
    std::optional<PackGame> mountGameForPack(QProgressDialog& progress);
    // asIs: the definition files packed though they differ from the
    // project's values (the answer No to writing them first).
    void showPackCompletion(const PackResult& result, bool install, const QString& modFolder, const QStringList& asIs);
    // The texts that the .ui does not hold, and the label sizes that follow
    // from the texts; run at construction and at every change of language.
    void retranslate();
    void fitLabels();
    // MainWindowLimits.cpp: the notes beside the fields whose input hit a
    // limit, and the limits in their tool tips.
    void setUpLimitNotes();
    void retranslateLimits();
    void showTruckStatus();
    // The status bar's first panel; it makes room for the cancel button of a reading.
    static constexpr int ProjectPathWidth = 430;
    void takeGameTrucks();
    // Before a run or a preview: waits for the game's trucks in a progress
    // box the user may cancel (false: cancelled). A reading that failed is
    // the session's to report.
    bool waitForGameTrucks();

    std::unique_ptr<Ui::MainWindow> ui;
    StartupEnvironment environment_;
    MaxLengthValidator* accNameValidator_;
    QLabel* priceLimitNote_;
    QLabel* unlockLimitNote_;
    QLabel* internalNameLimitNote_;
    Session session_;
    bool showingSession_ = false;            // controls being set from the session
    QMap<QString, QLineEdit*> physicsEdits_; // physics key -> its field
    QMap<QString, QLabel*> physicsLabels_;
    QString physicsFieldsOrder_; // the sub-unit whose order the physics fields stand in
    QStringList tableTrucks_;    // the truck of each row of the table
    QLabel* currentProjectLabel_;
    QLabel* truckStatusLabel_;
    QToolButton* cancelTruckReadingButton_;
    GameTruckReader* gameTrucksReader_;
    std::optional<Game> shownGame_;
    struct LabelBesideField {
        QLabel* label;
        QWidget* field;
        int designedX;
    };
    QList<LabelBesideField> labelsBesideFields_;
    // The picture the icon beside the field was made from, and its file's time.
    QString shownIconPicture_;
    QDateTime shownIconPictureTime_;
    bool oldProjectWarningShown_ = false;
    bool oldProjectRead_ = false; // set by the last load that met an old project

    // Load's dialog also picks the base folder, so both share its folder.
    FileDialog projectDialog_;
    FileDialog modelDialog_; // the model and the UK model
    FileDialog includeDialog_;
    FileDialog iconDialog_;
    FileDialog saveProjectDialog_;
    FileDialog modPictureDialog_;
    FileDialog modFolderDialog_;
    FileDialog packageDialog_;
};
