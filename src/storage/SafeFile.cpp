/*
 * Reads files whole and replaces them in one step, turning each failure into a TrinketeerError
 * that names the file and the system's reason. A replacement is written to a temporary file beside
 * the target, given its permissions, optionally synced, closed and then renamed over it. Until
 * that rename the old file is untouched, and a throw at an earlier step lets the TemporaryFile
 * destructor clear up.
 */
#include "storage/SafeFile.h"

#include "definition/TrinketeerError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Removes the temporary file unless the rename took it over.
class TemporaryFile {
public:
    // The temporary file is in the target's own folder because rename() cannot cross file systems.
    // mkstemps() fills in the six X's inside name_ itself, and the 4 is the length of ".tmp", the
    // part it must leave alone.
    explicit TemporaryFile(const QString& target)
        : name_(QFile::encodeName(target + QStringLiteral(".XXXXXX.tmp")))
    {
        fd_ = ::mkstemps(name_.data(), 4);
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(name_.constData());
    }
    // A copy would close the same descriptor and unlink the same name a second time.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const char* name() const { return name_.constData(); }
    // Some file systems report a failed write only at close, so the result counts. fd_ is reset
    // beforehand so that the destructor does not close the number again, even after a failure.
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

// mkstemps() creates files as 0600, so a new file needs the usual mode worked out here. The mask
// can be read only by setting it, hence the second call to put it back. A mask of 022 gives 0644.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QString fileOpenErrorText(const QString& path, const QString& reason)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("ファイル \"%1\" を開けません。%2").arg(QDir::toNativeSeparators(path), reason);
}

QString fileCreateErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("ファイル \"%1\" を作成できません。%2").arg(QDir::toNativeSeparators(path), reason);
}

QByteArray readWholeFile(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(full).isDir())
        throw TrinketeerError(fileOpenErrorText(full, systemReason(EISDIR)));
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly))
        throw TrinketeerError(fileOpenErrorText(full, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got even after a failure, so only error() tells a broken read
    // from an empty or short file.
    if (file.error() != QFileDevice::NoError)
        throw TrinketeerError(fileOpenErrorText(full, file.errorString()));
    return bytes;
}

void checkReplaceable(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw TrinketeerError(fileCreateErrorText(info.absoluteFilePath(), systemReason(EISDIR)));
    // rename() asks for write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced. A path that does not exist passes.
    if (info.exists() && !info.isWritable())
        throw TrinketeerError(fileCreateErrorText(info.absoluteFilePath(), systemReason(EACCES)));
}

void replaceFile(const QString& path, const QByteArray& bytes, FileSync sync)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    checkReplaceable(full);
    // Through a link, the file it points to is the one replaced.
    const QFileInfo info(full);
    // Renaming onto the link would put a plain file in its place. A link whose target is missing
    // has nothing to resolve, so there the link itself is replaced.
    const QString target = info.isSymLink() && info.exists() ? info.canonicalFilePath() : full;
    // The error number is passed by value, so errno is taken before building the message or the
    // clean-up can change it.
    auto fail = [&](int error) { throw TrinketeerError(fileCreateErrorText(full, systemReason(error))); };

    TemporaryFile temp(target);
    if (!temp.isOpen())
        fail(errno);

    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &existing) == 0;
    // The rename brings the temporary file's mode with it, so an existing file's permission bits
    // are copied over first.
    if (::fchmod(temp.fd(), exists ? (existing.st_mode & 07777) : newFileMode()) != 0)
        fail(errno);

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // write() may take less than it was given: 4096 of 10000 bytes leaves 5904 for the next round.
    // An interrupted call is repeated, and empty input skips the loop and gives an empty file.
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
    if (::rename(temp.name(), QFile::encodeName(target).constData()) != 0)
        fail(errno);
    // From here the temporary name is no longer ours, and the destructor must not unlink it.
    temp.markRenamed();
}
