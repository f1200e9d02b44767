#pragma once
// Small helpers for tests that work on real files in temporary folders.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A temporary folder that must exist; removed with its content at the end.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
};
