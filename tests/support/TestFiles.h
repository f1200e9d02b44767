// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What tests that work on real files in temporary folders need: a folder
// that goes away, whole-file reads and writes.

#include "support/Printers.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// The bytes of a key-value file as the program writes it: the UTF-8
// byte-order mark, then every line ended by CR LF.
QByteArray keyValueBytes(std::initializer_list<const char*> lines);

// A temporary folder that must exist; removed with its content at the end.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
};
