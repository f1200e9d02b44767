// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of an archive, read only where asked: every read is checked
// against the real size (no offset or length from inside the file is
// trusted) and counted, so a reader can show how little of a large archive
// it touched. A file on disk, or bytes in memory for the fuzz targets.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

// The largest single piece (a table, a file, a listing) a reader will hold:
// far above anything a game archive has, far below what would hurt.
inline constexpr quint64 maxArchivePieceBytes = 512ull * 1024 * 1024;

// Thrown inside the readers with the reason alone; the public calls turn it
// into a TrinketeerError that also names the archive and the path.
struct ArchiveFault {
    QString reason;
};

class ArchiveFile {
public:
    // Throws TrinketeerError (the archive cannot be opened) naming the file.
    explicit ArchiveFile(const QString& path);
    ArchiveFile(const QByteArray& bytes, const QString& name);

    QString location() const { return location_; }
    quint64 size() const { return size_; }
    quint64 bytesRead() const { return bytesRead_; }

    // Exactly length bytes from offset. Throws ArchiveFault with `damaged`
    // as the reason when the range leaves the file, and with the system's
    // reason when the read fails.
    QByteArray readAt(quint64 offset, quint64 length, const QString& damaged);
    // At most length bytes from offset (fewer at the end); for libzip.
    qint64 readSome(quint64 offset, char* into, quint64 length);

private:
    bool contains(quint64 offset, quint64 length) const { return offset <= size_ && length <= size_ - offset; }

    QString location_;
    std::unique_ptr<QIODevice> device_;
    quint64 size_ = 0;
    quint64 bytesRead_ = 0;
};

// Inflates a zlib stream that must give exactly `size` bytes. The buffer
// grows with what the stream really yields, so a false size costs nothing.
// Throws ArchiveFault(damaged) on a broken stream or another size.
QByteArray inflateExactly(const QByteArray& compressed, quint64 size, const QString& damaged);
