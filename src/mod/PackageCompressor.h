// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a package read and compressed on every core, ahead of the one
// thread that writes the archive. A file is cut into pieces of a mebibyte, so
// that one large texture keeps every core busy too; each piece is deflated
// with the end of the piece before it as its dictionary and ends on a byte
// boundary, so the pieces joined are one deflate stream of about the size a
// single pass would give. A piece that deflate does not shrink is handed over
// as it is, for the writer to store: each piece is judged on its own, so a
// file whose start is noise and whose rest is not still deflates. The writer
// takes the pieces in archive order; workers run at most a bounded amount
// ahead of it.

#include "mod/PackageContents.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// How thoroughly a file is deflated, told by its first bytes: Store when
// zlib's quickest level saves less than 3 % of them (an already compressed
// picture or sound: each of its pieces is tried at the quickest level, and
// only one that shrinks there is deflated thoroughly too); Fast when the quickest level makes them no
// larger than the usual one (level 1 against 6: noisy textures), which takes
// a fraction of the time; else Thorough.
enum class DeflateChoice { Store, Fast, Thorough };
DeflateChoice chooseDeflate(const QByteArray& sample);

// The bytes size bytes take as stored blocks inside a deflate stream: five
// bytes of header for each 65,535 of data, and one block at least.
qint64 storedBlocksSize(qint64 size);
// The bytes as stored blocks inside a deflate stream, which is byte-aligned
// where they begin; final marks the stream's last block.
QByteArray storedBlocks(const QByteArray& bytes, bool final);

class PackageCompressor {
public:
    // One piece of a file as the writer takes it.
    struct Piece {
        QByteArray data;      // deflated, or the bytes themselves when stored
        bool stored = false;  // deflate did not shrink the piece
        quint32 crc = 0;      // CRC-32 of the piece's own bytes
        qint64 offset = 0;    // where the piece begins in its file
        qint64 inputSize = 0; // the piece's bytes before compression
        bool last = false;
        QDateTime modified; // set on a file's first piece
    };

    // Starts the workers (threads: 0 for one per core).
    explicit PackageCompressor(const QList<PackedFile>& files, int threads = 0);
    // Stops the workers; pieces not taken are dropped.
    ~PackageCompressor();
    PackageCompressor(const PackageCompressor&) = delete;
    PackageCompressor& operator=(const PackageCompressor&) = delete;

    // The pieces of all files in archive order: a file's pieces follow one
    // another, first to last. Blocks until the next one is ready. Throws
    // TrinketeerError naming a file that could not be read.
    Piece next();

private:
    struct Task {
        qsizetype file = 0;
        qint64 offset = 0;
        qint64 length = 0;
        bool first = false;
        bool last = false;
    };
    struct Result {
        bool ready = false;
        QString error;
        Piece piece;
    };
    // Unknown until the file's first piece has been looked at.
    enum class Method { Unknown, Probe, Fast, Thorough, Failed };

    void work();
    Result compress(const Task& task);
    Method methodOf(qsizetype file);
    void decide(qsizetype file, Method method);

    QList<PackedFile> files_;
    std::vector<Task> tasks_;
    std::vector<Result> results_;
    std::vector<Method> methods_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t nextTask_ = 0;    // the next one a worker takes
    size_t nextTaken_ = 0;   // the next one the writer takes
    qint64 bytesAhead_ = 0;  // taken by workers, not yet by the writer
    size_t piecesAhead_ = 0; // the most pieces workers may hold for the writer
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
