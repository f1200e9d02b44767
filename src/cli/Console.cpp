// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Console.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Wraps standard output and standard error for the rest of the program. Callers write without
// checking a result: the first failure on standard output is kept here as an errno value, and
// finishOutput() turns it into a reason at the end. 0 means nothing has failed.
int outputErrno = 0;

void write(std::FILE* stream, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream)
            != static_cast<size_t>(bytes.size())
        && stream == stdout && outputErrno == 0)
        outputErrno = errno != 0 ? errno : EIO;
}

} // namespace

void writeOutput(const QByteArray& bytes)
{
    write(stdout, bytes);
}

void printLine(const QString& line)
{
    write(stdout, QFile::encodeName(line) + '\n');
}

void printMessage(const QString& message)
{
    // What went to standard output before stays before the message.
    std::fflush(stdout);
    write(stderr, (QStringLiteral("trinketeer-cli: ") + message).toLocal8Bit() + '\n');
}

QString finishOutput()
{
    // Buffered bytes may leave only now, so the flush can be the first step to fail.
    if (std::fflush(stdout) != 0 && outputErrno == 0)
        outputErrno = errno != 0 ? errno : EIO;
    if (outputErrno == 0)
        return {};
    return QString::fromLocal8Bit(std::strerror(outputErrno));
}
