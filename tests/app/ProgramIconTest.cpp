// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "app/AboutBox.h"
#include "app/Startup.h"
#include "app/UpdateDialog.h"

#include <QDir>
#include <QIcon>
#include <QImage>

// The title bars, the task bar and the window switcher show the program's
// icon for every window, at each size it was drawn for; message boxes and file
// dialogs take it from the application as these do.
TEST_F(MainWindowTest, EveryWindowShowsTheProgramIconInEverySize)
{
    setProgramIdentity();
    open();
    AboutBox about(form.get());
    UpdateDialog notice(form.get(), [] {});

    const QDir drawn(QStringLiteral(TRINKETEER_ICON_DIR));
    for (const QWidget* window :
         {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&about), static_cast<QWidget*>(&notice)}) {
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage expected(drawn.filePath(QStringLiteral("trinketeer-%1.png").arg(size)));
            ASSERT_FALSE(expected.isNull());
            const QImage shown = window->windowIcon().pixmap(QSize(size, size)).toImage();
            EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      expected.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << window->objectName().toStdString() << " at " << size << " px";
        }
    }
}
