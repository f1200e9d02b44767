// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file with POSIX calls: open with O_EXCL, write, fsync, rename.
#include "base/SafeFile.h"

#include "base/TrinketeerError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A new file beside the target, under a name no other file has; removed
// again unless the rename took it over.
class TemporaryFile {
public:
    TemporaryFile(const QByteArray& target, mode_t mode)
    {
        // O_EXCL makes the name ours; the system applies the umask to mode.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(name_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const char* name() const { return name_.constData(); }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void markRenamed() { renamed_ = true; }

private:
    QByteArray name_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

namespace {

// The file that a write to full replaces, looked at once.
struct ReplacedFile {
    QByteArray path;
    bool exists = false;
    struct stat status {};
};

ReplacedFile replacedFile(const QString& full, const std::function<void(int)>& fail)
{
    // One look at the target instead of several: a run writes thousands of
    // files, and on a fast disk these calls cost as much as the writing.
    ReplacedFile file;
    file.path = QFile::encodeName(full);
    file.exists = ::lstat(file.path.constData(), &file.status) == 0;
    if (file.exists && S_ISLNK(file.status.st_mode)) {
        // Through a link, the file it points to is the one replaced; a link
        // that points nowhere is replaced itself.
        file.exists = ::stat(file.path.constData(), &file.status) == 0;
        if (file.exists)
            file.path = QFile::encodeName(QFileInfo(full).canonicalFilePath());
    }
    if (file.exists && S_ISDIR(file.status.st_mode))
        fail(EISDIR);
    if (file.exists && ::access(file.path.constData(), W_OK) != 0)
        fail(errno);
    return file;
}

} // namespace

void replaceFile(const QString& path, const QByteArray& bytes, FileSync sync)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    auto fail = [&](int error) { throw TrinketeerError(fileCreateErrorText(full, systemErrorText(error))); };
    const ReplacedFile target = replacedFile(full, fail);

    // A new file gets the usual mode; a replaced one keeps its own.
    TemporaryFile temp(target.path, target.exists ? 0600 : 0666);
    if (!temp.isOpen())
        fail(errno);
    if (target.exists && ::fchmod(temp.fd(), target.status.st_mode & 07777) != 0)
        fail(errno);

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(temp.fd(), data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        data += written;
        left -= written;
    }
    // The rename must not be able to reach the disk before the bytes do.
    if (sync == FileSync::Durable && ::fsync(temp.fd()) != 0)
        fail(errno);
    if (!temp.close())
        fail(errno);
    if (::rename(temp.name(), target.path.constData()) != 0)
        fail(errno);
    temp.markRenamed();
}

PendingFile::PendingFile(const QString& target)
    : target_(QFileInfo(target).absoluteFilePath())
{
    auto fail = [&](int error) { throw TrinketeerError(fileCreateErrorText(target_, systemErrorText(error))); };
    const ReplacedFile replaced = replacedFile(target_, fail);
    TemporaryFile temp(replaced.path, replaced.exists ? 0600 : 0666);
    if (!temp.isOpen())
        fail(errno);
    if (replaced.exists && ::fchmod(temp.fd(), replaced.status.st_mode & 07777) != 0)
        fail(errno);
    if (!temp.close())
        fail(errno);
    // From here the destructor removes the file.
    temp.markRenamed();
    path_ = QFile::decodeName(temp.name());
    replaced_ = QFile::decodeName(replaced.path);
}

PendingFile::~PendingFile()
{
    if (!committed_)
        ::unlink(QFile::encodeName(path_).constData());
}

void PendingFile::commit()
{
    auto fail = [&](int error) { throw TrinketeerError(fileCreateErrorText(target_, systemErrorText(error))); };
    const QByteArray name = QFile::encodeName(path_);
    // Whoever filled the file may have put a new one under its name, so it
    // is opened again to sync what is there now.
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(name.constData(), QFile::encodeName(replaced_).constData()) != 0)
        fail(errno);
    committed_ = true;
}
