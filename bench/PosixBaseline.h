// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The baselines: the least the system needs to do the same work, with bare
// POSIX calls. Failures throw std::runtime_error; a benchmark reports them.

#include <QByteArray>

#include <string>

// Writes the bytes beside the target under a temporary name, optionally
// syncs them, closes and renames over the target: the same durability steps
// as replaceFile, and nothing else.
void posixReplace(const std::string& path, const char* data, size_t size, bool sync);
inline void posixReplace(const std::string& path, const QByteArray& bytes, bool sync)
{
    posixReplace(path, bytes.constData(), static_cast<size_t>(bytes.size()), sync);
}

// Creates the folder and its missing parents (mkdir -p).
void posixMakeFolders(const std::string& path);

// One read of the whole file.
QByteArray posixReadWhole(const std::string& path);
