// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedata/ZipArchive.h"

#include "base/TrinketeerError.h"
#include "gamedata/ArchivePaths.h"

#include <QCoreApplication>

#include <zip.h>

// libzip reads through this source instead of opening the file itself, so
// that every byte goes through ArchiveFile's checked and counted reads and
// Windows paths need no conversion.
struct ZipSourceState {
    ArchiveFile* file = nullptr;
    quint64 position = 0;
    zip_error_t error;
};

// libzip's callback: the command decides what data and length mean. A failure is first stored in
// the state and then told by -1; libzip fetches the details with ZIP_SOURCE_ERROR.
static zip_int64_t readSource(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* state = static_cast<ZipSourceState*>(user);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        state->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // A read may give fewer bytes than asked for; the position moves by what came, and 0 tells
        // libzip that the file has ended.
        const qint64 got = state->file->readSome(state->position, static_cast<char*>(data), length);
        if (got < 0) {
            zip_error_set(&state->error, ZIP_ER_READ, 0);
            return -1;
        }
        state->position += static_cast<quint64>(got);
        return got;
    }
    // There is nothing to release: the file and the state belong to the ZipArchive and outlive the
    // source.
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) {
            zip_error_set(&state->error, ZIP_ER_INVAL, 0);
            return -1;
        }
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = state->file->size();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&state->error, data, length);
    case ZIP_SOURCE_SEEK: {
        // data holds an offset and its origin; the helper turns them into an absolute position and
        // refuses one outside the file. On failure the old position stays.
        const zip_int64_t position
            = zip_source_seek_compute_offset(state->position, state->file->size(), data, length, &state->error);
        if (position < 0)
            return -1;
        state->position = static_cast<quint64>(position);
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(state->position);
    // Seeking is needed because the central directory lies at the end of a zip.
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        zip_error_set(&state->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

static QString zipErrorText(zip_error_t* error)
{
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
        return QCoreApplication::translate("Archive", "zip の中央ディレクトリが見つかりません。");
    case ZIP_ER_INCONS:
        return QCoreApplication::translate("Archive", "zip の中央ディレクトリが壊れています。");
    case ZIP_ER_MEMORY:
        return tooLargeText();
    default:
        return QCoreApplication::translate("Archive", "zip を読み込めません (%1)。")
            .arg(QString::fromUtf8(zip_error_strerror(error)));
    }
}

// Opens the zip through readSource and enters its members into files_ and folders_, which then
// answer lookups without libzip. A constructor that throws runs no destructor, so the failure
// paths below release the libzip objects themselves.
ZipArchive::ZipArchive(std::unique_ptr<ArchiveFile> archiveFile, const Cancellation* cancellation)
    : file_(std::move(archiveFile))
    , source_(std::make_unique<ZipSourceState>())
{
    source_->file = file_.get();
    zip_error_init(&source_->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(readSource, source_.get(), &error);
    if (source)
        zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip_) {
        // The text is made before zip_error_fini, which may free the message it is taken from.
        const QString reason = zipErrorText(&error);
        zip_error_fini(&error);
        // A successful open hands the source over to zip_; after a failed one it is still ours to
        // free.
        if (source)
            zip_source_free(source);
        zip_error_fini(&source_->error);
        throw TrinketeerError(archiveOpenErrorText(location(), reason));
    }
    zip_error_fini(&error);
    // The root has the empty path as its key. It is there even in an archive without members, and
    // the climb in addFolder ends at it.
    folders_[QString()];
    try {
        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            if (i % 4096 == 0)
                checkCancelled(cancellation);
            const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
            if (!name)
                throw TrinketeerError(archiveOpenErrorText(location(), zipErrorText(zip_get_error(zip_))));
            addMember(QString::fromUtf8(name), static_cast<quint64>(i));
        }
    } catch (...) {
        zip_discard(zip_);
        zip_error_fini(&source_->error);
        throw;
    }
    for (FolderListing& listing : folders_)
        sortListing(listing);
}

ZipArchive::~ZipArchive()
{
    // The zip goes first: discarding it still calls readSource, which needs the state.
    zip_discard(zip_);
    zip_error_fini(&source_->error);
}

void ZipArchive::addMember(const QString& written, quint64 index)
{
    // Older Windows zip tools write backslashes; the game reads them as
    // separators, and so does this reader. A name that still points outside
    // the archive's tree after that refuses the whole archive: it is not a
    // mod the game reads, and extracting it would be dangerous.
    const QString name = QString(written).replace(u'\\', u'/');
    const bool folderEntry = name.endsWith(u'/');
    const QString path = folderEntry ? name.chopped(1) : name;
    const std::optional<QString> checked = checkedGamePath(path);
    // A lone / leaves an empty path and is refused here; the last test catches drive names such as
    // C:.
    if (path.isEmpty() || path.startsWith(u'/') || !checked || (path.size() >= 2 && path[1] == u':'))
        throw TrinketeerError(archiveOpenErrorText(
            location(),
            QCoreApplication::translate("Archive", "名前 \"%1\" はアーカイブの外を指しています。").arg(written)));
    if (folderEntry) {
        addFolder(*checked);
    } else if (!files_.contains(*checked)) {
        // The first member with a given path wins; a later duplicate is passed over, so the
        // listing names the file once.
        files_.insert(*checked, index);
        const QString parent = gamePathParent(*checked);
        // Must come before folders_[parent]: that would create the parent without listing it in
        // its own parent, and addFolder would then take it for known.
        addFolder(parent);
        folders_[parent].files.append(gamePathName(*checked));
    }
}

void ZipArchive::addFolder(const QString& path)
{
    // A folder that is known is listed in its parent already, and so are the
    // folders above it: each member costs the pieces of its name that are
    // new, whatever the number of siblings.
    if (folders_.contains(path))
        return;
    folders_.insert(path, FolderListing());
    QString child = path;
    while (!child.isEmpty()) {
        const QString parent = gamePathParent(child);
        // Asked before folders_[parent], which creates a missing parent. For a/b/c with only the
        // root known, c goes into a/b, b into a and a into the root, where the climb stops.
        const bool parentKnown = folders_.contains(parent);
        folders_[parent].folders.append(gamePathName(child));
        if (parentKnown)
            break;
        child = parent;
    }
}

bool ZipArchive::isFolder(const QString& path)
{
    // Lookups pass through the same checkedGamePath as the stored names, so both sides have one
    // form. A path it refuses is simply no folder.
    const std::optional<QString> checked = checkedGamePath(path);
    return checked && folders_.contains(*checked);
}

bool ZipArchive::isFile(const QString& path)
{
    const std::optional<QString> checked = checkedGamePath(path);
    return checked && files_.contains(*checked);
}

std::optional<FolderListing> ZipArchive::list(const QString& folder)
{
    const std::optional<QString> checked = checkedGamePath(folder);
    if (!checked)
        return std::nullopt;
    const auto found = folders_.constFind(*checked);
    if (found == folders_.constEnd())
        return std::nullopt;
    return found.value();
}

QByteArray ZipArchive::read(const QString& file)
{
    const std::optional<QString> checked = checkedGamePath(file);
    if (!checked)
        throw TrinketeerError(archiveReadErrorText(location(), file, invalidPathText()));
    const auto found = files_.constFind(*checked);
    if (found == files_.constEnd())
        throw TrinketeerError(
            archiveReadErrorText(location(), file, folders_.contains(*checked) ? isFolderText() : noSuchFileText()));
    // readMember gives only the reason; the archive and the file name are added here. bad_alloc
    // can come from the buffer for a large member.
    try {
        return readMember(found.value());
    } catch (const ArchiveFault& fault) {
        throw TrinketeerError(archiveReadErrorText(location(), file, fault.reason));
    } catch (const std::bad_alloc&) {
        throw TrinketeerError(archiveReadErrorText(location(), file, outOfMemoryText()));
    }
}

QByteArray ZipArchive::readMember(quint64 index)
{
    zip_stat_t stat;
    if (zip_stat_index(zip_, index, 0, &stat) != 0)
        throw ArchiveFault{damagedDataText()};
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw ArchiveFault{encryptedText()};
    if (!(stat.valid & ZIP_STAT_COMP_METHOD)
        || (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
        throw ArchiveFault{QCoreApplication::translate("Archive", "この圧縮形式 (%1) には対応していません。")
                               .arg(stat.valid & ZIP_STAT_COMP_METHOD ? stat.comp_method : -1)};
    // No member can be packed into more bytes than the archive has. This also bounds the product
    // comp_size * 1032 below.
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE) || stat.comp_size > file_->size())
        throw ArchiveFault{damagedDataText()};
    // In the size test that follows, a deflated member of 100 packed bytes may claim up to 100 *
    // 1032 + 64 = 103,264 bytes, a stored one exactly 100.
    if (stat.size > maxArchivePieceBytes)
        throw ArchiveFault{tooLargeText()};
    // The sizes come from the central directory: one that a deflated
    // member could not reach is a lie, and is refused before any allocation.
    if (stat.comp_method == ZIP_CM_STORE ? stat.size != stat.comp_size : stat.size > stat.comp_size * 1032 + 64)
        throw ArchiveFault{damagedDataText()};

    zip_file_t* member = zip_fopen_index(zip_, index, 0);
    if (!member)
        throw ArchiveFault{damagedDataText()};
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_int64_t done = 0;
    bool failed = false;
    while (static_cast<zip_uint64_t>(done) < stat.size) {
        const zip_int64_t got = zip_fread(member, bytes.data() + done, stat.size - static_cast<zip_uint64_t>(done));
        // Getting 0 before stat.size bytes are in means that the data ends early, which counts as
        // damage just like -1.
        if (got <= 0) {
            failed = true;
            break;
        }
        done += got;
    }
    // One read more lets libzip reach the end of the data and check its CRC.
    char extra;
    // A positive result means that the member holds more than its stated size, which is refused
    // too.
    if (!failed && zip_fread(member, &extra, 1) != 0)
        failed = true;
    zip_fclose(member);
    if (failed)
        throw ArchiveFault{damagedDataText()};
    return bytes;
}
