// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The model behind the main window, and what trinketeer-cli shares of it:
// the project being edited, the file it belongs to, whether it changed since
// it was loaded or saved, the settings of this machine and the truck lists.
// The window binds its controls to it; questions go back through callbacks,
// failures are thrown as TrinketeerError.

#include "cabin/CabinPlacement.h"
#include "definition/DefinitionChecks.h"
#include "definition/DefinitionWriter.h"
#include "definition/ModDetails.h"
#include "mod/ModPacker.h"
#include "session/GameTruckSource.h"
#include "session/PackGame.h"
#include "storage/ProjectFile.h"
#include "storage/SettingsFile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One truck of a run, and where it comes from: the installed game (or one
// of its mods), or a truck list file.
struct RunTruck {
    QString id;
    std::optional<GameTruck> fromGame;
    // The list's file name ("UserTrucks.txt") when not from the game; its
    // path where two of the lists share a name (two --trucks files).
    QString listFile;
    qsizetype line = 0; // in listFile, from 1
};

// The ids of a run's trucks, in its order.
QStringList truckIds(const QList<RunTruck>& trucks);
// Where each truck of a run comes from, for the checks' findings to name.
QList<TruckLine> truckLines(const QList<RunTruck>& trucks);

enum class SaveChoice { Save, Discard, Cancel };

// What to do with the files an earlier run wrote that this run no longer
// makes: remove them after the run, keep them, or not run at all.
enum class StaleChoice { Remove, Keep, Cancel };

// The files a run offers for removal: those the project's record says an
// earlier run wrote, that are still as written and that nothing uses.
struct StaleOffer {
    QString recordFile; // the project file whose record names them; empty: not saved yet
    QString baseFolder;
    QString accType; // the project's first accessory, as this run writes it
    QString accName;
    QList<StaleFile> files;
    // Every accessory the run writes (type, internal name), the first one first.
    QList<std::pair<QString, QString>> accessories;

    QStringList paths() const;
};

// What a missing truck list file means: the window makes it (empty, for the
// user to fill), a script's default lists read as empty, and a file that a
// script names must be there.
enum class MissingList { Create, ReadAsEmpty, Refuse };

struct SessionCallbacks {
    // The project has unsaved changes that the next step would lose.
    std::function<SaveChoice()> askSaveChanges;
    // Where to save a project that has no file yet; empty when the user
    // cancelled.
    std::function<QString()> chooseSavePath;
    // Before an old (revision-1) project is read.
    std::function<void()> oldProjectWarning;
    // After a project was read: what the reading found worth telling (a newer
    // revision, a value brought into range), one text each.
    std::function<void(const QStringList& notices)> loadNotices;
    // The project's values, its path or the modified flag changed.
    std::function<void()> changed;
    // Once a run knows which trucks it writes, before it writes anything:
    // the files earlier runs of the project wrote that this one no longer
    // makes (those of another internal name or type, the definitions for the
    // trucks it leaves out), still as written and used by nothing. Left
    // empty, they are kept.
    std::function<StaleChoice(const StaleOffer& offer)> askRemoveStale;
    // The project in use became another (opened, saved under a name, a new
    // one), so the last project or the recent projects the settings keep
    // changed. The window writes the settings then, so that a crash or a
    // script run meanwhile sees them; left empty (a script), nothing is written.
    std::function<void()> rememberedProjectsChanged;
};

class Session {
public:
    // programFolder holds the settings file and the truck lists.
    explicit Session(QString programFolder);

    void setCallbacks(SessionCallbacks callbacks) { callbacks_ = std::move(callbacks); }

    const Project& project() const { return project_; }
    // The selected accessory's values, with the project's base folder: what
    // the window's form shows and edits (SessionAccessories.cpp).
    AccessoryDefinition definition() const;
    Game game() const { return project_.game; }
    // The project file in use; empty for a project that has none yet.
    const QString& path() const { return path_; }
    bool isModified() const { return modified_; }

    // Edits. A value that differs from the one held marks the project
    // modified; the same value changes nothing. setDefinition() sets the
    // selected accessory's values; their base folder is the project's.
    void setDefinition(const AccessoryDefinition& definition);

    // The project's accessories as the window lists them, the first one
    // first, and the one selected for editing (never past the last: a
    // project holds one at least). Selecting changes nothing in the project;
    // every other edit below marks it modified and notifies.
    QList<Accessory> accessoryList() const { return projectAccessories(project_); }
    qsizetype accessoryCount() const { return 1 + project_.moreAccessories.size(); }
    qsizetype selectedAccessory() const { return selected_; }
    Accessory accessoryAt(qsizetype index) const;
    Accessory selected() const { return accessoryAt(selected_); }
    void selectAccessory(qsizetype index);
    // A new accessory of the defaults in the selected one's type, after the
    // last, with an internal name no other accessory has; it is selected.
    void addAccessory();
    // A copy of the selected one right after it, its internal name made
    // unique; the copy is selected.
    void duplicateAccessory();
    // Removes the selected accessory and selects the one that took its
    // place. False, with nothing removed, for the project's last one.
    bool removeAccessory();
    // The selected accessory's internal name (its file name).
    void renameAccessory(const QString& name);
    // Moves an accessory to another place in the list; the selection stays
    // on the accessory it was on.
    void moveAccessory(qsizetype from, qsizetype to);
    // Which trucks of a run the selected accessory goes on.
    void setAccessoryTrucks(TruckChoice choice, const QStringList& chosen);
    // A value of the selected accessory for each of trucks, or their return
    // to its own value. False, with nothing set, for a field that is not set
    // per truck or a text that is no value of it.
    bool setTruckValue(const QStringList& trucks, const QString& field, const QString& text);
    void resetTruckValue(const QStringList& trucks, const QString& field);
    void setGame(Game game);
    void setModDetails(const ModDetails& mod);

    // The settings of this machine (Trinketeer.ini). readSettings() takes
    // the last project from them; writeSettings() puts back the one in use.
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    void readSettings();
    void writeSettings() const;

    // Whether the project may be set aside: asks about unsaved changes and
    // saves when told to. False when the user cancelled, here or in Save As.
    bool maySetAside();

    // The File menu. newProject() and the caller of open() ask maySetAside()
    // first; open() takes the path it is given.
    bool newProject();
    // A file that cannot be read changes nothing. A file whose reading stops
    // part way leaves what was read, modified and without a path, so that
    // neither the old nor the failed file is overwritten by a plain Save.
    void open(const QString& path);
    // For a script, the command line and the recent projects: the file must
    // exist, and an error that does not name it is given its path.
    void openExisting(const QString& path);
    // The project named on the command line, at start, in place of the last
    // project: when it cannot be opened, the last project stays the one the
    // settings name for the next start.
    void openInsteadOfLast(const QString& path);
    // The last project of the settings, at start. A missing file leaves the
    // defaults without a path and throws a message naming the file; the
    // settings keep naming it until another project takes its place.
    void openLastProject();
    // The projects last opened or saved, the latest first (at most
    // MaxRecentProjects), kept in the settings.
    const QStringList& recentProjects() const { return settings_.recentProjects; }

    // Save without a path is Save As. Both return false when cancelled.
    // Saved as another file than its own, a project starts with an empty
    // record of written files: the first file keeps its record, and only it
    // may remove what that names.
    bool save();
    bool saveAs();
    void saveTo(const QString& path);

    // Where this user's folders are, for every lookup of the game, its mod
    // folder and its Workshop items. Until set, none: nothing is found.
    void setUserFolders(const UserFolders& user) { userFolders_ = user; }
    const UserFolders& userFolders() const { return userFolders_; }

    // The truck source of the project's game, as the settings choose it.
    TruckSourceSetting truckSourceSetting() const { return settings_.trucksOf(project_.game); }
    bool readsTheGame() const { return truckSourceSetting().source == TruckSource::Game; }
    // What to read when the game is the source.
    GameTruckRequest gameTruckRequest(std::optional<Language> namesIn = std::nullopt) const;
    // The reading of a request; it counts while it answers the current one
    // (the same game, setting and user folders).
    void setGameTruckSource(GameTruckSource source);
    // The reading that answers the current request, or nullptr.
    const GameTruckSource* gameTruckSource() const;
    // Reads the current request here and now (for a program without a
    // window, which has no other work to do meanwhile).
    void readGameTrucks(std::optional<Language> namesIn = std::nullopt, const Cancellation* cancellation = nullptr);

    // The truck lists, read afresh at every call, so edits to them count at
    // once. By default the program folder's lists of the project's game
    // (Trucks.txt and UserTrucks.txt, TrucksATS.txt and UserTrucksATS.txt),
    // created empty when missing.
    void setTruckListFiles(const QStringList& files, MissingList missing);
    // Until set, the program folder's lists of the project's game; with the
    // game as the source, only the user's own list of them.
    QStringList truckListFiles() const;
    // The trucks of a run, in its order. With the game as the source, the
    // game's trucks come first, then the listed ones the game does not have
    // (a listed truck the game has is written once, in the game's place).
    // Throws TrinketeerError when the game is the source and its reading
    // failed (the reason) or is not there yet.
    QList<RunTruck> runTrucks() const;
    QStringList trucks() const;
    // The trucks of the list files alone, each with its file's name.
    QList<RunTruck> listedTrucks() const;

    // The accessories that a run, the checks and the preview take: every
    // one of the project, or those named (a file name, or "<slot>/<file
    // name>"), in the project's order. accessories() throws TrinketeerError
    // for a name that no accessory has.
    void setAccessoryNames(const QStringList& names) { accessoryNames_ = names; }
    QList<Accessory> accessories() const;

    // The run, as the execute button starts it. A list without a truck
    // writes nothing and is refused with noTrucksMessage(). What it wrote is
    // kept in the project's record (and its file at once, when it has one),
    // however it ends, an error included; the files it no longer makes are
    // offered for removal before it writes (askRemoveStale) and removed once
    // it completed (a dry run says which it would remove), and the
    // completion says how many.
    RunOutcome run(const WriterOptions& options, const WriterCallbacks& callbacks);
    // The files that a run of every listed truck would offer to remove now.
    QStringList staleFiles() const;
    // Why the project file could not keep the record of the last run or
    // packing (it is then kept for the next save); empty when it could.
    const QString& recordError() const { return recordError_; }
    // The checks before a run, on the lists as they are now.
    QList<Finding> check() const;
    // The same for the trucks that runTrucks() gave, without reading the lists again.
    QList<Finding> check(const QList<RunTruck>& trucks) const;
    // Packing the mod of the project as it is now: the checks before packing
    // (over every accessory of the project, whatever setAccessoryNames
    // chose), the mod's root files and the .scs (PackOptions::output, or
    // beside the base folder). The paths the definitions name are looked up
    // in the game of packGameRequest(), mounted here and now (for a program
    // without a window); the root files packing wrote go into the record.
    PackResult pack(const PackOptions& options, const PackCallbacks& callbacks);
    // The same in the game mounted beforehand (mountPackGame, on another
    // thread for the window); a game whose mount failed is a warning that
    // names the reason, and a cancelled one packs nothing and writes nothing.
    PackResult pack(const PackOptions& options, const PackCallbacks& callbacks, const PackGame& game);
    // The definition files below the base folder of the accessories() that
    // differ from what a run would write now, each accessory resolved for the
    // file's truck (paths on the disk).
    QStringList outdatedDefinitions() const;
    // The installed game whose files count as the game's own when packing
    // looks for the paths the definitions name: the one set (a script's
    // --game-folder), else, with the game as the project's truck source,
    // the setting's folder or the one Steam's libraries hold; else none.
    void setGameFolder(const QString& folder) { gameFolder_ = folder; }
    // Finds it at once, which may read Steam's files.
    QString gameFolder() const { return packGameFolder(packGameRequest()); }
    // What gameFolder() looks at, without looking yet: for a caller that
    // finds and mounts the game elsewhere (mountPackGame).
    PackGameRequest packGameRequest() const;
    // The package copied into modFolder (which the caller found or asked
    // for: defaultModFolder). Returns the installed path, empty when
    // replaceExisting said no.
    QString install(const QString& package, const QString& modFolder,
                    const std::function<bool(const QString& path)>& replaceExisting) const;
    // The accessory in every cabin of these trucks, each with its values for
    // that truck, and what keeps it from sitting well there (SessionCabin.cpp):
    // the files as the game sees them with the mod, the base folder first,
    // then the game of gameFolder() and its DLCs. Throws TrinketeerError when
    // there is no game to look in or it cannot be mounted.
    std::vector<TruckCabinPlacement> cabinPlacements(const Accessory& accessory, const QStringList& trucks) const;
    // "トラック一覧にトラックが1台もないため…": names the list files.
    QString noTrucksMessage() const;

private:
    // What the game and the base folder add to the checks of these trucks:
    // the ones without a folder for the accessory type, a base folder that
    // holds the other game's definitions, a unit name that a file there the
    // run does not write declares already, and what the cabins find (none
    // when the lists are the source).
    // plan: the chosen accessories planned on those trucks (planRun).
    QList<Finding> gameFindings(const QList<Accessory>& chosen, const QList<PlannedAccessory>& plan,
                                const QStringList& trucks) const;
    // The cabins' findings when the game is the truck source and was read,
    // each text once; none when the game cannot be mounted again.
    QList<Finding> cabinFindings(const QList<Accessory>& chosen, const QStringList& trucks) const;
    // The trucks of the other game's lists in the program folder: a base
    // folder that holds their definitions belongs to the other game.
    QStringList otherGameListedTrucks() const;
    // One run's part in the record (SessionRecord.cpp): the question about
    // the files it no longer makes, what it wrote during it, the removal and
    // the record after it.
    struct RunRecording {
        QStringList trucks; // the list the run was given
        StaleOffer offer;
        StaleChoice choice = StaleChoice::Keep;
        QStringList written;            // every file it wrote
        QStringList reported;           // every file it wrote, kept or would write
        QHash<QString, QString> hashes; // path -> SHA-256 of what a file it wrote or left holds
        std::optional<QString> completion;
        QList<Accessory> accessories;    // those the run writes
        QList<PlannedAccessory> planned; // each with the trucks it writes, once it knows
    };
    // The files a run of these trucks offers, leaving out leftOut.
    // The files a run offers that writes these accessories on these trucks
    // of runTrucks: a truck of the run an accessory does not write is left out.
    StaleOffer staleOffer(const QList<PlannedAccessory>& writing, const QStringList& runTrucks) const;
    WriterCallbacks recordingCallbacks(RunRecording& recording, const WriterCallbacks& callbacks);
    void endRecording(const RunRecording& recording, RunOutcome outcome, const WriterOptions& options,
                      const WriterCallbacks& callbacks);
    void keepRecord(const RunRecording& recording, const QStringList& removed);
    // Keeps the record in the project file at once, or, without one, marks
    // the project modified so that a save keeps it.
    void saveRecord();
    // The accessory types of the game's trucks; empty when the lists are the source.
    GameAccessoryTypes gameTypes() const;
    void replace(const Project& project, const QString& path, bool modified);
    // The selected accessory's values and trucks where the project keeps them.
    AccessoryTrucks& selectedTrucks();
    // Puts an edited list back, selects index, marks modified and notifies.
    void takeAccessories(const QList<Accessory>& accessories, qsizetype index);
    // Puts path first among the recent projects.
    void remember(const QString& path);
    void notifyChanged() const;
    // The last project to name at the next start.
    QString lastProjectToKeep() const { return path_.isEmpty() ? missingLastProject_ : path_; }
    // Tells rememberedProjectsChanged when the last or the recent projects
    // differ from those read or told before.
    void tellRememberedProjects();

    QString programFolder_;
    SessionCallbacks callbacks_;
    Project project_;
    qsizetype selected_ = 0;
    QString path_;
    bool modified_ = false;
    Settings settings_;
    // A last project that was missing at start: still the one to open next
    // time, until the user works on another.
    QString missingLastProject_;
    // The last and the recent projects as last read or told.
    QString toldLastProject_;
    QStringList toldRecentProjects_;
    // Until listsGiven_, the lists follow the project's game instead.
    QStringList truckListFiles_;
    bool listsGiven_ = false;
    MissingList missingLists_ = MissingList::Create;
    QString gameFolder_;
    QString recordError_;
    QStringList accessoryNames_;
    UserFolders userFolders_;
    std::optional<GameTruckSource> gameTruckSource_;
};

// "ゲームのトラックをまだ読み込んでいません。": a run asked for before the reading ended.
QString gameTrucksNotReadText();

// "前回のプロジェクト「<path>」が見つかりません。…"
QString missingLastProjectText(const QString& path);
