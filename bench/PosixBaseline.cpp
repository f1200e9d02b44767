// SPDX-License-Identifier: GPL-3.0-or-later
#include "PosixBaseline.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads errno, so it must be called straight after the failed call, before anything else can
// change it.
[[noreturn]] void fail(const char* what, const std::string& path)
{
    throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(errno));
}

} // namespace

// Empty input skips the write loop and still replaces the target, with an empty file.
void posixReplace(const std::string& path, const char* data, size_t size, bool sync)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("open", temp);
    // write may take fewer bytes than asked, so each pass moves on by what was taken.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
            fail("write", temp);
        data += written;
        size -= static_cast<size_t>(written);
    }
    // Synced before the rename, so the target's name does not come to point at bytes still
    // unwritten.
    if (sync && ::fsync(fd) != 0)
        fail("fsync", temp);
    if (::close(fd) != 0)
        fail("close", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        fail("rename", path);
}

// Tries the deepest folder first, so an existing parent costs a single call. With only a present,
// a/b/c fails with ENOENT, the recursion makes a/b, and the second mkdir makes a/b/c.
void posixMakeFolders(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST)
        return;
    if (errno != ENOENT)
        fail("mkdir", path);
    const auto slash = path.find_last_of('/');
    // Ends the recursion where no parent is left to make.
    if (slash == std::string::npos || slash == 0)
        fail("mkdir", path);
    posixMakeFolders(path.substr(0, slash));
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        fail("mkdir", path);
}

QByteArray posixReadWhole(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("open", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        fail("fstat", path);
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0)
            fail("read", path);
        // The file ended before the size fstat gave; truncate then drops the unfilled tail.
        if (got == 0)
            break;
        done += got;
    }
    ::close(fd);
    bytes.truncate(done);
    return bytes;
}
