// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/ArchiveFile.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>

#include <zlib.h>

#include <algorithm>

// Gives the archive readers bounded access to bytes on disk or in memory, through one QIODevice
// and a size fixed at opening. readAt insists on the full range and throws, while readSome, which
// it is built on, gives what there is and reports failure as -1. Both move the device's shared
// position, so calls on one object must not overlap. inflateExactly stands apart and unpacks bytes
// that have already been read.
ArchiveFile::ArchiveFile(const QString& path)
    : location_(path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw TrinketeerError(archiveOpenErrorText(path, file->errorString()));
    size_ = static_cast<quint64>(file->size());
    device_ = std::move(file);
}

ArchiveFile::ArchiveFile(const QByteArray& bytes, const QString& name)
    : location_(name)
{
    auto buffer = std::make_unique<QBuffer>();
    // The buffer holds its own QByteArray, so the caller's bytes need not outlive this object.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    size_ = static_cast<quint64>(bytes.size());
    device_ = std::move(buffer);
}

QByteArray ArchiveFile::readAt(quint64 offset, quint64 length, const QString& damaged)
{
    // contains subtracts instead of adding, so huge values cannot wrap round: with size 100 and
    // offset 90, a length of 20 is compared with the 10 bytes left. The cap comes before the
    // allocation below.
    if (!contains(offset, length) || length > maxArchivePieceBytes)
        throw ArchiveFault{damaged};
    QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
    // A short read without an error is a file that shrank since it was
    // opened (the game updated meanwhile): the range is no longer there.
    const qint64 got = readSome(offset, bytes.data(), length);
    if (got < 0)
        throw ArchiveFault{device_->errorString()};
    if (got != static_cast<qint64>(length))
        throw ArchiveFault{damaged};
    return bytes;
}

qint64 ArchiveFile::readSome(quint64 offset, char* into, quint64 length)
{
    // Starting at or past the end is an ordinary end of data, not an error. It also keeps the
    // subtraction below from going under zero.
    if (offset >= size_)
        return 0;
    length = std::min(length, size_ - offset);
    if (!device_->seek(static_cast<qint64>(offset)))
        return -1;
    qint64 done = 0;
    while (static_cast<quint64>(done) < length) {
        const qint64 got = device_->read(into + done, static_cast<qint64>(length) - done);
        // An early end returns the bytes gathered so far, but an error gives -1 even when some
        // bytes were already copied.
        if (got <= 0)
            return got < 0 ? -1 : done;
        done += got;
        bytesRead_ += static_cast<quint64>(got);
    }
    return done;
}

QByteArray inflateExactly(const QByteArray& compressed, quint64 size, const QString& damaged)
{
    // Deflate cannot expand data by more than about 1032 to 1; a size beyond
    // that is a lie told by a damaged or hostile file.
    if (size > maxArchivePieceBytes || size > static_cast<quint64>(compressed.size()) * 1032 + 64)
        throw ArchiveFault{damaged};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw ArchiveFault{damaged};
    QByteArray out;
    // The first buffer follows the input, not the claimed size: 1000 bytes claiming 1000000 start
    // with 8096, which then doubles to 16192 and so on, up to the claim.
    out.resize(static_cast<qsizetype>(std::min<quint64>(size, static_cast<quint64>(compressed.size()) * 4 + 4096)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    int status = Z_OK;
    quint64 produced = 0;
    while (status == Z_OK) {
        if (produced == static_cast<quint64>(out.size())) {
            if (produced == size) {
                // Full: the stream must end here, with no byte more.
                char extra;
                // zlib may fill the output before it has read the end of the stream, so one more
                // call is needed to reach it. The spare byte gives that call room and shows
                // whether more data follows. A size of 0 comes straight here.
                stream.next_out = reinterpret_cast<Bytef*>(&extra);
                stream.avail_out = 1;
                status = inflate(&stream, Z_NO_FLUSH);
                if (stream.avail_out == 0)
                    status = Z_DATA_ERROR;
                break;
            }
            out.resize(static_cast<qsizetype>(std::min<quint64>(size, produced * 2)));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(static_cast<quint64>(out.size()) - produced);
        // A stream cut short runs out of input, and the next call that makes no progress returns
        // Z_BUF_ERROR, which ends the loop.
        status = inflate(&stream, Z_NO_FLUSH);
        produced = static_cast<quint64>(out.size()) - stream.avail_out;
    }
    inflateEnd(&stream);
    // The size is tested as well because a stream can end properly and still give fewer bytes than
    // promised.
    if (status != Z_STREAM_END || produced != size)
        throw ArchiveFault{damaged};
    return out;
}
