// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and replacing with the program's error texts. A file is
// replaced through a temporary file in the same folder that is renamed over
// it, so a failure at any point leaves the old file exactly as it was.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

// The system's text for an errno value, in the system's language.
QString systemErrorText(int error);

// "ファイル "<path>" を開けません。<reason>"
QString fileOpenErrorText(const QString& path, const QString& reason);
// "ファイル "<path>" を作成できません。<reason>"
QString fileCreateErrorText(const QString& path, const QString& reason);

// Writes all the bytes, going on after a short write: a write the system
// cuts short (a full disk, a file-size limit) gives no reason, the next one
// fails with it. False when the bytes could not all be written; the
// device's errorString() then says why. A QFile gives the system's reason
// only when opened Unbuffered: its buffer's flush loses it.
bool writeFully(QIODevice& device, const char* data, qint64 size);
inline bool writeFully(QIODevice& device, const QByteArray& bytes)
{
    return writeFully(device, bytes.constData(), bytes.size());
}

// Reads the whole file. Throws TrinketeerError (file-open error) when it
// cannot be read.
QByteArray readWholeFile(const QString& path);
// The same for a caller to whom a file that cannot be read is an answer, not
// an error: nothing then.
std::optional<QByteArray> readWholeFileIfReadable(const QString& path);

// Refuses, before anything is written, a target that is a folder or an
// existing file that may not be written. Throws TrinketeerError
// (file-creation error) naming the path and the reason.
void checkReplaceable(const QString& path);

// Whether replaceFile waits until the new bytes are on the disk before it
// renames the temporary file over the target. The program always does;
// Unsynced exists so that the benchmarks can show what the wait costs.
enum class FileSync { Durable, Unsynced };

// Replaces (or creates) the file with exactly these bytes. Throws
// TrinketeerError (file-creation error) naming the path and the reason.
void replaceFile(const QString& path, const QByteArray& bytes, FileSync sync = FileSync::Durable);

// A file that replaces another only when it is complete: a new file under a
// name of its own beside the target, which whoever holds path() fills (a
// library that writes to a path of its own, a copy), then commit() makes it
// durable and renames it over the target. Dropped without a commit, the new
// file is removed and the target is exactly as it was. As with replaceFile,
// through a symbolic link the file it points to is the one replaced.
class PendingFile {
public:
    // Refuses a target that checkReplaceable refuses. Throws TrinketeerError
    // (file-creation error) naming the target.
    explicit PendingFile(const QString& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The new file, empty at first; a replaced file's permissions are on it.
    const QString& path() const { return path_; }
    // The target as given, made absolute.
    const QString& target() const { return target_; }
    // Syncs the new file and renames it over the target. Throws
    // TrinketeerError (file-creation error) naming the target.
    void commit();

private:
    QString target_;   // absolute, as given
    QString replaced_; // the file the rename replaces: the target, or where its link points
    QString path_;
    bool committed_ = false;
};
