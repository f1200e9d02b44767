#pragma once
// Start-up of the main window: construction with its start-up steps, then
// the creation handler. A failed construction is reported and gives no window.

#include "app/StartupEnvironment.h"
#include "base/Language.h"

#include <memory>

class MainWindow;

std::unique_ptr<MainWindow> startMainWindow(const StartupEnvironment& environment);

// The language to start in: the one chosen in the settings of programFolder,
// else the system's. A settings file that cannot be read counts as no choice;
// the window's own start reports it.
Language startupLanguage(const QString& programFolder);

// The whole program after QApplication exists: start, event loop, exit code.
int runTrinketeer(const StartupEnvironment& environment);
