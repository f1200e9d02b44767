#pragma once
// Whole-file reading and replacing with the program's error texts. A file is
// replaced through a temporary file in the same folder that is renamed over
// it, so a failure at any point leaves the old file exactly as it was.

#include <QByteArray>
#include <QString>

// The system's text for an errno value, in the system's language.
QString systemErrorText(int error);

// "ファイル "<path>" を開けません。<reason>"
QString fileOpenErrorText(const QString& path, const QString& reason);
// "ファイル "<path>" を作成できません。<reason>"
QString fileCreateErrorText(const QString& path, const QString& reason);

// Reads the whole file. Throws TrinketeerError (file-open error) when it
// cannot be read.
QByteArray readWholeFile(const QString& path);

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
