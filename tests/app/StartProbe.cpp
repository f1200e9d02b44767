// SPDX-License-Identifier: GPL-3.0-or-later
// main() as the tests run it: the program's own start with the project its
// command line names, on the offscreen platform with the message boxes
// recorded instead of shown. It then prints, a line each in UTF-8, the
// project path, the menu name and every box, and ends. The tests start it
// as a process, so the project reaches it as a desktop or Explorer passes
// one; the program folder is TRINKETEER_PROBE_FOLDER.
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "app/Startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Under Wine no QT_* variable reaches a program (tests/support/gui_main.cpp).
    if (!qEnvironmentVariableIsEmpty("TRINKETEER_TEST_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("TRINKETEER_TEST_FONTDIR"));
    QApplication application(argc, argv);
    MessageBox::enableTestMode();
    StartupEnvironment environment;
    environment.programFolder = qEnvironmentVariable("TRINKETEER_PROBE_FOLDER");
    const std::unique_ptr<MainWindow> window = startMainWindow(environment, projectArgument(QApplication::arguments()));
    if (!window)
        return 1;
    QByteArray out = window->currentProjectPath().toUtf8() + '\n' + window->definition().menuName.toUtf8() + '\n';
    for (const MessageBox::Shown& box : MessageBox::takeShown())
        out += box.text.toUtf8().replace('\n', ' ') + '\n';
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}
