// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod/ZipPackage.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "mod/ZipOpen.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

// How much of a file is tried with deflate to decide how it is stored.
constexpr qint64 SampleSize = 256 * 1024;
// The progress is told at most once per this many bytes, and after each file.
constexpr qint64 ProgressStep = 1024 * 1024;
// The deflate level of the package: zlib's usual trade of time for size.
constexpr zip_uint32_t DeflateLevel = 6;

// What the file sources of one archive share while libzip reads them.
class Reading {
public:
    Reading(const PackProgressCallback& progress, PackProgress totals)
        : progress_(progress)
        , state_(totals)
    {
    }

    // False when the writing is to stop.
    bool report(bool always)
    {
        if (stopped_)
            return false;
        if (!progress_ || (!always && state_.bytesDone - reported_ < ProgressStep))
            return true;
        reported_ = state_.bytesDone;
        stopped_ = !progress_(state_);
        return !stopped_;
    }
    void read(qint64 bytes) { state_.bytesDone += bytes; }
    void fileDone() { ++state_.filesDone; }
    bool stopped() const { return stopped_; }

    void fail(const QString& message)
    {
        if (failure_.isEmpty())
            failure_ = message;
    }
    const QString& failure() const { return failure_; }

private:
    const PackProgressCallback& progress_;
    PackProgress state_;
    qint64 reported_ = 0;
    bool stopped_ = false;
    QString failure_; // the first file that could not be read, as the user reads it
};

// One file of the package as libzip reads it: through QFile, so that any
// name opens, with our own error text, and with every read counted.
struct FileSource {
    FileSource(const PackedFile& packed, Reading& reading)
        : file(packed)
        , shared(reading)
    {
        zip_error_init(&error);
    }
    ~FileSource() { zip_error_fini(&error); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    const PackedFile& file;
    Reading& shared;
    QFile input;
    zip_error_t error;
};

zip_int64_t fail(FileSource& source, int code, const QString& message)
{
    if (!message.isEmpty())
        source.shared.fail(message);
    zip_error_set(&source.error, code, 0);
    return -1;
}

zip_int64_t readFileSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    FileSource& source = *static_cast<FileSource*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        if (source.shared.stopped())
            return fail(source, ZIP_ER_CANCELLED, {});
        source.input.setFileName(source.file.path);
        if (!source.input.open(QIODevice::ReadOnly))
            return fail(source, ZIP_ER_OPEN, fileOpenErrorText(source.file.path, source.input.errorString()));
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 read
            = source.input.read(static_cast<char*>(data),
                                static_cast<qint64>(std::min<zip_uint64_t>(length, std::numeric_limits<int>::max())));
        if (read < 0)
            return fail(source, ZIP_ER_READ, fileOpenErrorText(source.file.path, source.input.errorString()));
        source.shared.read(read);
        if (!source.shared.report(false))
            return fail(source, ZIP_ER_CANCELLED, {});
        return read;
    }
    case ZIP_SOURCE_CLOSE:
        source.input.close();
        source.shared.fileDone();
        // A stop asked for here takes effect when the next file opens.
        source.shared.report(true);
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source.error);
        if (!stat)
            return -1;
        zip_stat_init(stat);
        stat->size = static_cast<zip_uint64_t>(source.file.size);
        stat->mtime = static_cast<time_t>(QFileInfo(source.file.path).lastModified().toSecsSinceEpoch());
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
        return 0; // the sources belong to writeZipPackage
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The archive until it is closed; discarded, with whatever libzip wrote for
// it, when it is not.
class OpenArchive {
public:
    explicit OpenArchive(zip_t* archive)
        : archive_(archive)
    {
    }
    ~OpenArchive()
    {
        if (archive_)
            zip_discard(archive_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return archive_; }
    bool close()
    {
        if (zip_close(archive_) != 0)
            return false;
        archive_ = nullptr;
        return true;
    }
    QString errorText() const { return QString::fromLocal8Bit(zip_strerror(archive_)); }

private:
    zip_t* archive_;
};

bool deflates(const PackedFile& file)
{
    QFile input(file.path);
    if (!input.open(QIODevice::ReadOnly))
        throw TrinketeerError(fileOpenErrorText(file.path, input.errorString()));
    const QByteArray sample = input.read(SampleSize);
    if (input.error() != QFileDevice::NoError)
        throw TrinketeerError(fileOpenErrorText(file.path, input.errorString()));
    return deflateHelps(sample);
}

} // namespace

bool deflateHelps(const QByteArray& sample)
{
    if (sample.isEmpty())
        return false;
    // A quick level is enough to tell noise from text or geometry.
    uLongf size = compressBound(static_cast<uLong>(sample.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(sample.constData()),
                  static_cast<uLong>(sample.size()), Z_BEST_SPEED)
        != Z_OK)
        return true;
    // Less than 3 % saved is not worth the time the game takes to inflate.
    return static_cast<double>(size) < static_cast<double>(sample.size()) * 0.97;
}

bool writeZipPackage(const QString& target, const QList<PackedFile>& files, const PackProgressCallback& progress)
{
    PackProgress totals;
    totals.filesTotal = files.size();
    for (const PackedFile& file : files)
        totals.bytesTotal += file.size;
    Reading reading(progress, totals);
    if (!reading.report(true))
        return false;

    PendingFile pending(target);
    const QString full = pending.target();
    zip_error_t openError;
    zip_error_init(&openError);
    zip_t* opened = openZipForWriting(pending.path(), &openError);
    if (!opened) {
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&openError));
        zip_error_fini(&openError);
        throw TrinketeerError(fileCreateErrorText(full, reason));
    }
    zip_error_fini(&openError);

    // The sources outlive the archive that reads them.
    std::vector<std::unique_ptr<FileSource>> sources;
    sources.reserve(static_cast<size_t>(files.size()));
    OpenArchive archive(opened);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const PackedFile& file = files[i];
        // Trying the start of thousands of files takes a while: a stop asked
        // for meanwhile is heard.
        if (i % 64 == 63 && !reading.report(true))
            return false;
        const zip_int32_t method = deflates(file) ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        auto& source = sources.emplace_back(std::make_unique<FileSource>(file, reading));
        zip_source_t* zipSource = zip_source_function(archive.get(), readFileSource, source.get());
        if (!zipSource)
            throw TrinketeerError(fileCreateErrorText(full, archive.errorText()));
        const zip_int64_t index
            = zip_file_add(archive.get(), file.name.toUtf8().constData(), zipSource, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(zipSource);
            throw TrinketeerError(fileCreateErrorText(full, archive.errorText()));
        }
        if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), method,
                                     method == ZIP_CM_DEFLATE ? DeflateLevel : 0)
            != 0)
            throw TrinketeerError(fileCreateErrorText(full, archive.errorText()));
    }

    if (!archive.close()) {
        if (reading.stopped())
            return false;
        if (!reading.failure().isEmpty())
            throw TrinketeerError(reading.failure());
        throw TrinketeerError(fileCreateErrorText(full, archive.errorText()));
    }
    pending.commit();
    return true;
}
