// Replacing a file with POSIX calls: open with O_EXCL, write, fsync, rename.
#include "base/SafeFile.h"

#include "base/TrinketeerError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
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

void replaceFile(const QString& path, const QByteArray& bytes, FileSync sync)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    auto fail = [&](int error) { throw TrinketeerError(fileCreateErrorText(full, systemErrorText(error))); };

    // One look at the target instead of several: a run writes thousands of
    // files, and on a fast disk these calls cost as much as the writing.
    QByteArray target = QFile::encodeName(full);
    struct stat existing {};
    bool exists = ::lstat(target.constData(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        // Through a link, the file it points to is the one replaced; a link
        // that points nowhere is replaced itself.
        exists = ::stat(target.constData(), &existing) == 0;
        if (exists)
            target = QFile::encodeName(QFileInfo(full).canonicalFilePath());
    }
    if (exists && S_ISDIR(existing.st_mode))
        fail(EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0)
        fail(errno);

    // A new file gets the usual mode; a replaced one keeps its own.
    TemporaryFile temp(target, exists ? 0600 : 0666);
    if (!temp.isOpen())
        fail(errno);
    if (exists && ::fchmod(temp.fd(), existing.st_mode & 07777) != 0)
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
    if (::rename(temp.name(), target.constData()) != 0)
        fail(errno);
    temp.markRenamed();
}
