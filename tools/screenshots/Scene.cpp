// SPDX-License-Identifier: GPL-3.0-or-later
#include "Scene.h"

#include "base/TrinketeerError.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <map>

// The map is a local static, built on the first call. Registrations are static objects in several
// source files, whose order of construction is not fixed, so a global map might not exist yet when
// the first one runs.
std::map<QString, SceneFunction>& sceneRegistry()
{
    static std::map<QString, SceneFunction> scenes;
    return scenes;
}

SceneRegistration::SceneRegistration(const char* name, SceneFunction scene)
{
    // emplace keeps an existing entry, so a second scene of the same name would be dropped without
    // a message.
    sceneRegistry().emplace(QString::fromLatin1(name), std::move(scene));
}

QString StandIn::gameFolder(bool ats) const
{
    return steamFolder + QStringLiteral("/steamapps/common/")
        + (ats ? QStringLiteral("American Truck Simulator") : QStringLiteral("Euro Truck Simulator 2"));
}

QString StandIn::modFolder(bool ats) const
{
    const QString game = ats ? QStringLiteral("American Truck Simulator") : QStringLiteral("Euro Truck Simulator 2");
#ifdef Q_OS_WIN
    return home + QStringLiteral("/Documents/") + game + QStringLiteral("/mod");
#else
    return home + QStringLiteral("/.local/share/") + game + QStringLiteral("/mod");
#endif
}

const StandIn& standIn()
{
    // The lambda runs once, on the first call, so the home folder must be set up before then;
    // later changes to it are not seen.
    static const StandIn folders = [] {
        StandIn s;
        s.home = QDir::homePath();
#ifdef Q_OS_WIN
        // make-windows.sh: C:\Users\mia in a Wine prefix of its own, Steam
        // where it installs itself, the files of an installed copy in
        // %LOCALAPPDATA%.
        s.programFolder = s.home + QStringLiteral("/AppData/Local/trinketeer");
        s.baseFolder = s.home + QStringLiteral("/Documents/mods/duck_charm");
        s.steamFolder = QStringLiteral("C:/Program Files (x86)/Steam");
#else
        s.programFolder = s.home + QStringLiteral("/.config/trinketeer");
        s.baseFolder = s.home + QStringLiteral("/mods/duck_charm");
        s.steamFolder = s.home + QStringLiteral("/.local/share/Steam");
#endif
        s.project = s.home + QStringLiteral("/Documents/duck_charm.trnprj");
        s.picture = s.home + QStringLiteral("/Pictures/duck.png");
        return s;
    }();
    return folders;
}

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The body runs at least once, even for 0 ms. The short sleep keeps the wait from using a
    // whole processor core.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    } while (timer.elapsed() < ms);
}

void waitUntil(const std::function<bool()>& done, const char* what, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        // The deadline is checked only after done() has returned false, so a condition that
        // already holds passes whatever the timeout.
        if (deadline.hasExpired())
            sceneFailed(QStringLiteral("waited %1 ms for %2").arg(timeoutMs).arg(QString::fromUtf8(what)));
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    settle();
}

QImage grabWithMenus(QWidget* window, const QList<QMenu*>& menus)
{
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    // Menus are windows of their own, placed in screen coordinates. With the window at (100, 50),
    // a menu at (120, 80) is drawn at (20, 30). The picture keeps the window's size, so what hangs
    // over its edge is cut off.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    for (QMenu* menu : menus) {
        if (menu->isVisible())
            painter.drawPixmap(menu->pos() - origin, menu->grab());
    }
    return picture;
}

QImage grabModal(const std::function<void()>& open, const std::function<void(QWidget*)>& prepare,
                 const std::function<bool(QWidget*)>& answer)
{
    QImage picture;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        // answer() is asked only about a visible box; when it returns true, the timer goes on and
        // looks for the next one.
        if (!box || !box->isVisible() || (answer && answer(box)))
            return;
        // Stopped first, because prepare() and settle() can run events, and another tick must not
        // handle the same box again.
        poll.stop();
        if (prepare)
            prepare(box);
        settle(300);
        picture = box->grab().toImage();
        // Closing the box ends its modal loop, which lets open() return.
        box->close();
    });
    // Started before open(), which blocks while the box is up; the ticks arrive through the box's
    // own event loop.
    poll.start();
    open();
    poll.stop();
    if (picture.isNull())
        sceneFailed(QStringLiteral("no modal box came up"));
    return picture;
}

void sceneFailed(const QString& what)
{
    throw TrinketeerError(what);
}
