// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file with Windows calls: a temporary file beside the target
// made with CREATE_NEW, every write checked, FlushFileBuffers, then
// MoveFileExW over the target (replace, write-through). Every call gets the
// long form of its path, so that a mod deep in the user's folders works.

#include "base/SafeFile.h"

#include "base/LongPath.h"
#include "base/TrinketeerError.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

#include <string>

namespace {

// The system's text for a Windows error code, in the user's language.
QString windowsReason(DWORD error)
{
    return qt_error_string(static_cast<int>(error));
}

// A new file beside the target, under a name no other file has; removed
// again unless the move took it over.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString& target)
    {
        for (int attempt = 0; attempt < 100 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
            name_ = longNativePath(target + u'.' + QString::number(QRandomGenerator::global()->generate(), 36)
                                   + QStringLiteral(".tmp"));
            handle_
                = ::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            error_ = handle_ == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
            if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                break;
        }
    }
    ~TemporaryFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        if (!moved_)
            ::DeleteFileW(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD openError() const { return error_; }
    HANDLE handle() const { return handle_; }
    const wchar_t* name() const { return name_.c_str(); }
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }
    void markMoved() { moved_ = true; }

private:
    std::wstring name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = ERROR_SUCCESS;
    bool moved_ = false;
};

} // namespace

void replaceFile(const QString& path, const QByteArray& bytes, FileSync sync)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    auto fail = [&](DWORD error) { throw TrinketeerError(fileCreateErrorText(full, windowsReason(error))); };

    // Through a symbolic link, the file it points to is the one replaced; a
    // link that points nowhere is replaced itself.
    QString target = full;
    if (const QFileInfo link(full); link.isSymLink() && link.exists())
        target = link.canonicalFilePath();
    const std::wstring nativeTarget = longNativePath(target);
    const DWORD attributes = ::GetFileAttributesW(nativeTarget.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // Refused before anything is written, as on Linux, with the reason that
    // Windows gives for opening a folder or a read-only file for writing.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        fail(ERROR_ACCESS_DENIED);

    TemporaryFile temp(target);
    if (!temp.isOpen())
        fail(temp.openError());
    // A replaced file keeps its hidden and system marks.
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) : 0;

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        DWORD written = 0;
        if (!::WriteFile(temp.handle(), data, chunk, &written, nullptr))
            fail(::GetLastError());
        if (written == 0)
            fail(ERROR_WRITE_FAULT);
        data += written;
        left -= written;
    }
    // The move must not be able to reach the disk before the bytes do.
    if (sync == FileSync::Durable && !::FlushFileBuffers(temp.handle()))
        fail(::GetLastError());
    if (!temp.close())
        fail(::GetLastError());
    if (kept != 0)
        ::SetFileAttributesW(temp.name(), kept);
    if (!::MoveFileExW(temp.name(), nativeTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(::GetLastError());
    temp.markMoved();
}

PendingFile::PendingFile(const QString& target)
    : target_(QFileInfo(target).absoluteFilePath())
{
    auto fail = [&](DWORD error) { throw TrinketeerError(fileCreateErrorText(target_, windowsReason(error))); };
    replaced_ = target_;
    if (const QFileInfo link(target_); link.isSymLink() && link.exists())
        replaced_ = link.canonicalFilePath();
    const DWORD attributes = ::GetFileAttributesW(longNativePath(replaced_).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        fail(ERROR_ACCESS_DENIED);

    TemporaryFile temp(replaced_);
    if (!temp.isOpen())
        fail(temp.openError());
    if (!temp.close())
        fail(::GetLastError());
    // From here the destructor removes the file.
    temp.markMoved();
    path_ = QString::fromStdWString(temp.name());
}

PendingFile::~PendingFile()
{
    if (!committed_)
        ::DeleteFileW(longNativePath(path_).c_str());
}

void PendingFile::commit()
{
    auto fail = [&](DWORD error) { throw TrinketeerError(fileCreateErrorText(target_, windowsReason(error))); };
    const std::wstring name = longNativePath(path_);
    // Whoever filled the file may have put a new one under its name, so it
    // is opened again to flush what is there now.
    const HANDLE handle
        = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail(::GetLastError());
    if (!::FlushFileBuffers(handle)) {
        const DWORD error = ::GetLastError();
        ::CloseHandle(handle);
        fail(error);
    }
    ::CloseHandle(handle);
    if (!::MoveFileExW(name.c_str(), longNativePath(replaced_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        fail(::GetLastError());
    committed_ = true;
}
