// SPDX-License-Identifier: GPL-3.0-or-later
// Packing: the box that ends a pack beside the package's contents list.
#include "Scene.h"
#include "app/FileDialog.h"
#include "app/MainWindow.h"
#include "base/SafeFile.h"
#include "mod/ModPacker.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <memory>

SCENE(pack_done)
{
    const StandIn& s = standIn();
    // What a mod maker keeps beside the mod's files, which stays out.
    replaceFile(s.baseFolder + QStringLiteral("/notes.txt"), "to do: a goose");
    replaceFile(s.baseFolder + QStringLiteral("/model/duck_charm/.duck.pmd.swp"), "swap");
    const auto window = windowWithProject();
    // The definition files as a run writes them, without the run's own box.
    window->session().run(WriterOptions{}, WriterCallbacks{});

    // The save dialog answers from its queue: a scene opens no file dialog.
    FileDialog::enableTestMode();
    FileDialog::setNextResult({defaultPackagePath(s.baseFolder)});
    // The progress dialog is modal too while the archive is written: the
    // box wanted is the one with the Contents button.
    QImage done;
    QImage contents;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        auto* button = box ? box->findChild<QPushButton*>(QStringLiteral("contentsButton")) : nullptr;
        if (!button || !box->isVisible())
            return;
        poll.stop();
        settle(300);
        done = box->grab().toImage();
        contents = grabModal([button] { button->click(); });
        box->close();
    });
    poll.start();
    childOf<QAction>(window.get(), "packModAction")->trigger();
    poll.stop();
    if (done.isNull() || contents.isNull())
        sceneFailed(QStringLiteral("the box at the end of the pack did not come up"));
    FileDialog::disableTestMode();

    // The box, and the list its Contents button shows, side by side.
    constexpr int Gap = 16;
    QImage picture(done.width() + Gap + contents.width(), std::max(done.height(), contents.height()),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(0, 0, done);
    painter.drawImage(done.width() + Gap, 0, contents);
    return picture;
}
