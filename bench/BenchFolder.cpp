// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

// Creates one temporary folder on first use and returns its path from then on, while removeTree
// deletes the tree it is given and throws on an empty path.
QString benchFolder()
{
    static QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error("cannot create the benchmark folder in the current folder");
    return folder.path();
}

void removeTree(const QString& path)
{
    // QDir("") is the current folder: never that.
    if (path.isEmpty())
        throw std::logic_error("removeTree without a path");
    QDir(path).removeRecursively();
}
