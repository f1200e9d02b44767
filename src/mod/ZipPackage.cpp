// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ZipPackage.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "mod/PackageCompressor.h"
#include "mod/ZipWriter.h"

#include <QCoreApplication>
#include <QFile>

#include <zlib.h>

namespace {

// The progress is told at most once per this many bytes, and after each file.
constexpr qint64 ProgressStep = 1024 * 1024;

// The progress callback, told now and then.
class Progress {
public:
    Progress(const PackProgressCallback& callback, PackProgress totals)
        : callback_(callback)
        , state_(totals)
    {
    }

    // False when the writing is to stop.
    bool report(bool always)
    {
        if (!callback_ || (!always && state_.bytesDone - reported_ < ProgressStep))
            return true;
        reported_ = state_.bytesDone;
        return callback_(state_);
    }
    void read(qint64 bytes) { state_.bytesDone += bytes; }
    void fileDone() { ++state_.filesDone; }

private:
    const PackProgressCallback& callback_;
    PackProgress state_;
    qint64 reported_ = 0;
};

quint32 crcOf(const QByteArray& bytes, quint32 crc = 0)
{
    return static_cast<quint32>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<z_size_t>(bytes.size())));
}

QString changedText()
{
    return QCoreApplication::translate("ZipPackage", "読み込み中にファイルが変わりました。");
}

// Part of a file read again by the writer.
QByteArray readAgain(const PackedFile& file, qint64 offset, qint64 length)
{
    QFile input(file.path);
    if (!input.open(QIODevice::ReadOnly) || !input.seek(offset))
        throw TrinketeerError(fileOpenErrorText(file.path, input.errorString()));
    QByteArray bytes = input.read(length);
    if (input.error() != QFileDevice::NoError)
        throw TrinketeerError(fileOpenErrorText(file.path, input.errorString()));
    if (bytes.size() != length)
        throw TrinketeerError(fileOpenErrorText(file.path, changedText()));
    return bytes;
}

// A member of several pieces, written as they come. Its method follows its
// first piece: stored while no piece shrinks, so a file deflate cannot
// shrink is never larger than itself. When a later piece does shrink by more
// than the stored blocks cost, the member starts again as one deflate
// stream, what went in so far going again as stored blocks; one that shrinks
// by less goes in as it is.
class MemberStream {
public:
    MemberStream(ZipWriter& zip, const PackedFile& file, const PackageCompressor::Piece& first)
        : zip_(zip)
        , file_(file)
        , method_(first.stored ? ZipMethod::Stored : ZipMethod::Deflated)
    {
        zip_.beginMember(file.name, method_, file.size, first.modified);
    }

    void add(const PackageCompressor::Piece& piece)
    {
        const quint32 before = crc_;
        crc_ = piece.offset == 0
            ? piece.crc
            : static_cast<quint32>(crc32_combine(crc_, piece.crc, static_cast<z_off_t>(piece.inputSize)));
        if (method_ == ZipMethod::Deflated) {
            zip_.writeData(piece.stored ? storedBlocks(piece.data, piece.last) : piece.data);
            return;
        }
        if (piece.stored) {
            zip_.writeData(piece.data);
            return;
        }
        if (piece.data.size() + storedBlocksSize(piece.offset) - piece.offset >= piece.inputSize) {
            // Not worth starting again.
            const QByteArray bytes = readAgain(file_, piece.offset, piece.inputSize);
            if (crcOf(bytes) != piece.crc)
                throw TrinketeerError(fileOpenErrorText(file_.path, changedText()));
            zip_.writeData(bytes);
            return;
        }
        zip_.restartMember(ZipMethod::Deflated);
        method_ = ZipMethod::Deflated;
        constexpr qint64 Chunk = 1024 * 1024;
        quint32 again = 0;
        for (qint64 offset = 0; offset < piece.offset; offset += Chunk) {
            const QByteArray bytes = readAgain(file_, offset, std::min(Chunk, piece.offset - offset));
            again = crcOf(bytes, again);
            zip_.writeData(storedBlocks(bytes, false));
        }
        if (again != before)
            throw TrinketeerError(fileOpenErrorText(file_.path, changedText()));
        zip_.writeData(piece.data);
    }

    quint32 crc() const { return crc_; }

private:
    ZipWriter& zip_;
    const PackedFile& file_;
    ZipMethod method_;
    quint32 crc_ = 0;
};

} // namespace

bool writeZipPackage(const QString& target, const QList<PackedFile>& files, const PackProgressCallback& callback,
                     int threads)
{
    PackProgress totals;
    totals.filesTotal = files.size();
    for (const PackedFile& file : files)
        totals.bytesTotal += file.size;
    Progress progress(callback, totals);
    if (!progress.report(true))
        return false;

    // Destroyed in reverse: the workers stop, the file closes, and an
    // archive that was not committed goes.
    PendingFile pending(target);
    QFile output(pending.path());
    // Unbuffered: ZipWriter writes in large parts anyway, and a failed
    // write keeps the system's reason.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw TrinketeerError(fileCreateErrorText(pending.target(), output.errorString()));
    ZipWriter zip(output, pending.target());
    PackageCompressor compressor(files, threads);

    for (const PackedFile& file : files) {
        PackageCompressor::Piece piece = compressor.next();
        if (piece.last) {
            // Most files are one piece: known whole, written without going back.
            zip.addMember(file.name, piece.stored ? ZipMethod::Stored : ZipMethod::Deflated, file.size, piece.modified,
                          piece.crc, piece.data);
            progress.read(piece.inputSize);
        } else {
            MemberStream member(zip, file, piece);
            for (;;) {
                member.add(piece);
                progress.read(piece.inputSize);
                if (piece.last)
                    break;
                if (!progress.report(false))
                    return false;
                piece = compressor.next();
            }
            zip.endMember(member.crc());
        }
        progress.fileDone();
        if (!progress.report(true))
            return false;
    }
    zip.finish();
    if (!output.flush())
        throw TrinketeerError(fileCreateErrorText(pending.target(), output.errorString()));
    output.close();
    pending.commit();
    return true;
}
