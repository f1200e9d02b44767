// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The README's pictures, each made by a scene: a function that sets up a
// window on the stand-in user's folders and returns its picture. A scene
// registers itself from its own file (SCENE(name) { … }), so that adding a
// picture touches no other file.

#include "base/Language.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MainWindow;
class QMenu;

// Where the stand-in user keeps things; every path is below $HOME, which
// make.sh points at a private /home/mia. On Windows (make-windows.sh, a Wine
// prefix of its own) the home is C:\Users\mia and Steam is where it installs
// itself, C:\Program Files (x86)\Steam.
struct StandIn {
    QString home;                       // /home/mia
    QString programFolder;              // ~/.config/trinketeer (%LOCALAPPDATA%\trinketeer): Trinketeer.ini, lists
    QString baseFolder;                 // ~/mods/duck_charm (Documents\mods\duck_charm): the mod being built
    QString project;                    // ~/Documents/duck_charm.trnprj
    QString picture;                    // ~/Pictures/duck.png
    QString steamFolder;                // ~/.local/share/Steam
    QString gameFolder(bool ats) const; // in Steam's library
    QString modFolder(bool ats) const;  // the native game's own mod folder
};
const StandIn& standIn();

struct SceneContext {
    Language language;
};
using SceneFunction = std::function<QImage(const SceneContext&)>;

struct SceneRegistration {
    SceneRegistration(const char* name, SceneFunction scene);
};

#define SCENE_JOIN2(a, b) a##b
#define SCENE_JOIN(a, b) SCENE_JOIN2(a, b)
// SCENE(main_window) { … return picture; }: the picture is written as
// docs/<name with '-' for '_'>.png, and <name>-en.png in English.
#define SCENE(name)                                                                                                    \
    static QImage SCENE_JOIN(scene_, name)(const SceneContext& context);                                               \
    static const SceneRegistration SCENE_JOIN(registration_, name)(#name, SCENE_JOIN(scene_, name));                   \
    static QImage SCENE_JOIN(scene_, name)([[maybe_unused]] const SceneContext& context)

// The main window on the stand-in user's program folder, shown, with the
// stand-in project open.
std::unique_ptr<MainWindow> windowWithProject();
// The same, with the installed stand-in game (and its mods when withMods)
// as ETS2's truck source, once its trucks are read.
std::unique_ptr<MainWindow> windowReadingTheGame(bool withMods = false);

// Lets queued events run (layouts, paints, a worker's finished signal) for
// at least ms milliseconds.
void settle(int ms = 100);
// Waits, letting events run, until done() or the time is up (then fails the
// scene with a message naming what it waited for).
void waitUntil(const std::function<bool()>& done, const char* what, int timeoutMs = 30000);

// The widget's picture with its open popup menus drawn where they stand.
QImage grabWithMenus(QWidget* window, const QList<QMenu*>& menus);

// Runs open(), which shows a modal box or dialog; once it is up, takes its
// picture (after prepare(), when given, has filled it) and closes it. A box
// that answer(), when given, answers (returning true) comes before the one
// pictured and is not taken.
QImage grabModal(const std::function<void()>& open, const std::function<void(QWidget*)>& prepare = {},
                 const std::function<bool(QWidget*)>& answer = {});

// Throws with a message that names the scene's step that failed.
[[noreturn]] void sceneFailed(const QString& what);

// The widget of that object name below parent; fails the scene without one.
template <typename T>
T* childOf(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        sceneFailed(QStringLiteral("no widget named %1").arg(QString::fromLatin1(name)));
    return widget;
}
