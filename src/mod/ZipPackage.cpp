// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ZipPackage.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "mod/PackageCompressor.h"
#include "mod/ZipWriter.h"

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

} // namespace

bool writeZipPackage(const QString& target, const QList<PackedFile>& files, const PackProgressCallback& callback)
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
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TrinketeerError(fileCreateErrorText(pending.target(), output.errorString()));
    ZipWriter zip(output, pending.target());
    PackageCompressor compressor(files);

    for (const PackedFile& file : files) {
        PackageCompressor::Piece piece = compressor.next();
        const ZipMethod method = piece.deflated ? ZipMethod::Deflated : ZipMethod::Stored;
        if (piece.last) {
            // Most files are one piece: known whole, written without going back.
            zip.addMember(file.name, method, file.size, piece.modified, piece.crc, piece.data);
            progress.read(piece.inputSize);
        } else {
            zip.beginMember(file.name, method, file.size, piece.modified);
            quint32 crc = piece.crc;
            for (;;) {
                zip.writeData(piece.data);
                progress.read(piece.inputSize);
                if (piece.last)
                    break;
                if (!progress.report(false))
                    return false;
                piece = compressor.next();
                crc = static_cast<quint32>(crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.inputSize)));
            }
            zip.endMember(crc);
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
