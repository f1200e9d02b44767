// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line program's two output streams: standard output carries the
// results (exact bytes for a preview), standard error the messages.

#include <QByteArray>
#include <QString>

// Makes standard output and error carry exact bytes (on Windows no CR is
// put before each LF). Called once, before anything is written.
void useExactStreams();
// Exact bytes to standard output; a failure is kept for finishOutput().
void writeOutput(const QByteArray& bytes);
// A line of text to standard output; a path in it is written as its file
// name bytes.
void printLine(const QString& line);
// "trinketeer-cli: <message>" and a line break to standard error.
void printMessage(const QString& message);
// Flushes standard output. Returns the reason when anything written to it
// was lost (a full disk, a closed pipe), empty otherwise.
QString finishOutput();
