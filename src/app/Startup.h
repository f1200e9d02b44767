#pragma once
// Start-up of the main window: construction with its start-up steps, then
// the creation handler. A failed construction is reported and gives no window.

#include "app/StartupEnvironment.h"

#include <memory>

class MainWindow;

std::unique_ptr<MainWindow> startMainWindow(const StartupEnvironment& environment);

// The whole program after QApplication exists: start, event loop, exit code.
int runTrinketeer(const StartupEnvironment& environment);
