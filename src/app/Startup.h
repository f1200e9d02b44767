// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up of the main window: construction with its start-up steps, then
// the creation handler. A failed construction is reported and gives no window.

#include "app/StartupEnvironment.h"
#include "base/Language.h"

#include <QIcon>
#include <QStringList>

#include <memory>

class MainWindow;

// The program's icon, in every size that it was drawn for.
QIcon programIcon();

// What the desktop shows for every window of the program: the program's icon
// (for the message boxes and file dialogs too) and the desktop entry that it
// groups the windows under. Call it before the first window is made.
void setProgramIdentity();

// The project that the command line names (trinketeer PROJECT.trnprj, as a
// desktop or Explorer starts it with a file): the first argument that is no
// option, a file: URL taken as its file, made absolute against the current
// folder. Empty when there is none. Qt's own options are gone by then.
QString projectArgument(const QStringList& arguments);

// The window with its start-up steps, then the project: the one given (from
// the command line) in place of the last one. A project that cannot be
// opened is reported and the window still starts.
std::unique_ptr<MainWindow> startMainWindow(const StartupEnvironment& environment, const QString& project = {});

// The language to start in: the one chosen in the settings of programFolder,
// else the system's. A settings file that cannot be read counts as no choice;
// the window's own start reports it.
Language startupLanguage(const QString& programFolder);

// The whole program after QApplication exists: start, event loop, exit code.
int runTrinketeer(const StartupEnvironment& environment, const QString& project = {});
