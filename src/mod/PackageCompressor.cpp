// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/PackageCompressor.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>
#include <QFile>

#include <zlib.h>

#include <algorithm>

namespace {

// Pieces small enough for two cores to share a texture of a few MB, large
// enough that the dictionary each one starts with costs nothing.
constexpr qint64 PieceSize = 1024 * 1024;
// How much of a file tells how to pack it.
constexpr qint64 SampleSize = 64 * 1024;
// Deflate looks back at most this far.
constexpr qint64 DictionarySize = 32 * 1024;
// zlib's quickest level, and its usual trade of time for size.
constexpr int FastLevel = 1;
constexpr int ThoroughLevel = 6;
// How far the workers may run ahead of the writer.
constexpr qint64 BytesAhead = 64 * 1024 * 1024;
constexpr size_t PiecesAheadPerWorker = 4;

QString shortenedText()
{
    return QCoreApplication::translate("ZipPackage", "読み込み中にファイルが短くなりました。");
}

// One piece as raw deflate data (no zlib header), ending on a byte boundary
// or, for the last piece, with the final block.
QByteArray deflatePiece(int level, const char* dictionary, qint64 dictionarySize, const char* data, qint64 size,
                        bool last)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    if (dictionarySize > 0)
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary), static_cast<uInt>(dictionarySize));
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(size))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    qsizetype produced = 0;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        produced = out.size() - static_cast<qsizetype>(stream.avail_out);
        if (status == Z_STREAM_END || (!last && stream.avail_out > 0))
            break;
        if (status != Z_OK && status != Z_BUF_ERROR) {
            deflateEnd(&stream);
            throw std::bad_alloc();
        }
        out.resize(out.size() * 2);
    }
    deflateEnd(&stream);
    out.truncate(produced);
    return out;
}

qsizetype deflatedSize(const QByteArray& bytes, int level)
{
    return deflatePiece(level, nullptr, 0, bytes.constData(), bytes.size(), true).size();
}

// A stored block holds at most this much.
constexpr qint64 StoredBlockSize = 65535;

} // namespace

qint64 storedBlocksSize(qint64 size)
{
    return size + 5 * std::max<qint64>(1, (size + StoredBlockSize - 1) / StoredBlockSize);
}

QByteArray storedBlocks(const QByteArray& bytes, bool final)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(storedBlocksSize(bytes.size())));
    qsizetype offset = 0;
    do {
        const auto length = static_cast<quint16>(std::min<qint64>(StoredBlockSize, bytes.size() - offset));
        const bool lastBlock = offset + length >= bytes.size();
        // BFINAL and BTYPE 00 in the first bits; the rest of the byte pads to
        // the boundary the length starts on.
        out.append(static_cast<char>(final && lastBlock ? 1 : 0));
        const quint16 inverted = ~length;
        for (const quint16 value : {length, inverted}) {
            out.append(static_cast<char>(value & 0xff));
            out.append(static_cast<char>(value >> 8));
        }
        out.append(bytes.constData() + offset, length);
        offset += length;
    } while (offset < bytes.size());
    return out;
}

DeflateChoice chooseDeflate(const QByteArray& sample)
{
    if (sample.isEmpty())
        return DeflateChoice::Store;
    const qsizetype fast = deflatedSize(sample, FastLevel);
    // Less than 3 % saved is not worth the time the game takes to inflate.
    if (static_cast<double>(fast) >= static_cast<double>(sample.size()) * 0.97)
        return DeflateChoice::Store;
    return fast <= deflatedSize(sample, ThoroughLevel) ? DeflateChoice::Fast : DeflateChoice::Thorough;
}

PackageCompressor::PackageCompressor(const QList<PackedFile>& files, int threads)
    : files_(files)
    , methods_(static_cast<size_t>(files.size()), Method::Unknown)
{
    for (qsizetype i = 0; i < files_.size(); ++i) {
        const qint64 size = files_[i].size;
        qint64 offset = 0;
        do {
            const qint64 length = std::min(PieceSize, size - offset);
            tasks_.push_back(Task{i, offset, length, offset == 0, offset + length >= size});
            offset += length;
        } while (offset < size);
    }
    results_.resize(tasks_.size());
    const auto cores = static_cast<size_t>(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency()));
    const size_t count = std::min(cores, std::max<size_t>(tasks_.size(), 1));
    piecesAhead_ = std::max<size_t>(8, count * PiecesAheadPerWorker);
    workers_.reserve(count);
    for (size_t i = 0; i < count; ++i)
        workers_.emplace_back([this] { work(); });
}

PackageCompressor::~PackageCompressor()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

PackageCompressor::Piece PackageCompressor::next()
{
    std::unique_lock lock(mutex_);
    const size_t index = nextTaken_;
    changed_.wait(lock, [&] { return results_[index].ready; });
    Result result = std::move(results_[index]);
    results_[index] = Result{};
    bytesAhead_ -= tasks_[index].length;
    ++nextTaken_;
    lock.unlock();
    changed_.notify_all();
    if (!result.error.isEmpty())
        throw TrinketeerError(result.error);
    return std::move(result.piece);
}

void PackageCompressor::work()
{
    for (;;) {
        size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            // At least one piece is always allowed, whatever its size.
            changed_.wait(lock, [&] {
                return stopping_ || nextTask_ >= tasks_.size()
                    || (nextTask_ - nextTaken_ < piecesAhead_ && (bytesAhead_ < BytesAhead || nextTask_ == nextTaken_));
            });
            if (stopping_ || nextTask_ >= tasks_.size())
                return;
            index = nextTask_++;
            bytesAhead_ += tasks_[index].length;
        }
        Result result;
        try {
            result = compress(tasks_[index]);
        } catch (const std::bad_alloc&) {
            result.error = fileOpenErrorText(files_[tasks_[index].file].path, outOfMemoryText());
            if (tasks_[index].first)
                decide(tasks_[index].file, Method::Failed);
        }
        {
            const std::lock_guard lock(mutex_);
            result.ready = true;
            results_[index] = std::move(result);
        }
        changed_.notify_all();
    }
}

PackageCompressor::Method PackageCompressor::methodOf(qsizetype file)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopping_ || methods_[static_cast<size_t>(file)] != Method::Unknown; });
    return stopping_ ? Method::Failed : methods_[static_cast<size_t>(file)];
}

void PackageCompressor::decide(qsizetype file, Method method)
{
    {
        const std::lock_guard lock(mutex_);
        methods_[static_cast<size_t>(file)] = method;
    }
    changed_.notify_all();
}

PackageCompressor::Result PackageCompressor::compress(const Task& task)
{
    const PackedFile& packed = files_[task.file];
    Result result;
    // The first piece decides for the file; the others wait for it, which
    // never waits long, since pieces are taken in order.
    const Method method = task.first ? Method::Unknown : methodOf(task.file);
    if (method == Method::Failed) {
        result.error = fileOpenErrorText(packed.path, QString());
        return result;
    }
    auto failed = [&](const QString& reason) {
        result.error = fileOpenErrorText(packed.path, reason);
        if (task.first)
            decide(task.file, Method::Failed);
        return result;
    };

    QFile input(packed.path);
    if (!input.open(QIODevice::ReadOnly))
        return failed(input.errorString());
    const qint64 dictionary = std::min(DictionarySize, task.offset);
    if (!input.seek(task.offset - dictionary))
        return failed(input.errorString());
    const QByteArray bytes = input.read(dictionary + task.length);
    if (input.error() != QFileDevice::NoError)
        return failed(input.errorString());
    if (bytes.size() != dictionary + task.length)
        return failed(shortenedText());

    Piece& piece = result.piece;
    const char* data = bytes.constData() + dictionary;
    piece.offset = task.offset;
    piece.inputSize = task.length;
    piece.last = task.last;
    piece.crc = static_cast<quint32>(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(task.length)));
    Method chosen = method;
    if (task.first) {
        const DeflateChoice choice = chooseDeflate(QByteArray::fromRawData(data, std::min(SampleSize, task.length)));
        chosen = choice == DeflateChoice::Thorough ? Method::Thorough
            : choice == DeflateChoice::Fast        ? Method::Fast
                                                   : Method::Probe;
        piece.modified = input.fileTime(QFileDevice::FileModificationTime);
        decide(task.file, chosen);
    }
    auto deflateAt
        = [&](int level) { return deflatePiece(level, bytes.constData(), dictionary, data, task.length, task.last); };
    QByteArray deflated = deflateAt(chosen == Method::Thorough ? ThoroughLevel : FastLevel);
    // Measured against the cheapest way the raw bytes can go in: a file's
    // first piece may make the member a stored one, any other piece becomes
    // stored blocks.
    const qint64 raw = task.first ? task.length : storedBlocksSize(task.length);
    if (chosen == Method::Probe && deflated.size() < raw) {
        if (QByteArray thorough = deflateAt(ThoroughLevel); thorough.size() < deflated.size())
            deflated = std::move(thorough);
    }
    piece.stored = deflated.size() >= raw;
    piece.data = piece.stored ? bytes.mid(dictionary) : std::move(deflated);
    return result;
}
