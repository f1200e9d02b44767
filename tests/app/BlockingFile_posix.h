// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file that a reading of the game blocks on until the test lets it go, so
// that a test can look at the window while the reading is under way without
// a race against it. (POSIX: FIFOs.)

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO at path that a reader opens at once and then blocks on until
// release(), which also puts a plain (empty) file in its place for any
// reading that comes later.
class BlockingFile {
public:
    explicit BlockingFile(const QString& path)
        : path_(path)
    {
        QDir().mkpath(QFileInfo(path).path());
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        // Held open for reading and writing: a reader's open() returns, and
        // its read() waits for data that never comes while this is open.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR);
        if (fd_ < 0)
            throw std::runtime_error("cannot open the FIFO");
    }
    ~BlockingFile() { release(); }

    void release()
    {
        if (fd_ < 0)
            return;
        const QString plain = path_ + QStringLiteral(".plain");
        writeBytes(plain, "");
        ::rename(QFile::encodeName(plain).constData(), QFile::encodeName(path_).constData());
        ::close(fd_); // the blocked read ends: no writer is left
        fd_ = -1;
    }

private:
    QString path_;
    int fd_ = -1;
};

// Runs look on window's progress box of that name once the window's event
// loop runs again, during the wait the box stands for; looked is set only
// when that happened with the box up.
inline void whileBoxIsUp(QWidget* window, const QString& name, bool& looked,
                         const std::function<void(QProgressDialog&)>& look)
{
    QTimer::singleShot(0, [window, name, &looked, look] {
        auto* box = window->findChild<QProgressDialog*>(name);
        if (!box || !box->isVisible())
            return;
        looked = true;
        look(*box);
    });
}
