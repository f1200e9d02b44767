// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the bytes of a truck list file, fed in pieces as they are read, into
// its entries: one per line, exactly as written, decoded with the system's
// narrow encoding. A UTF-8 byte-order mark at the very start is skipped.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringList>

// The size of the pieces the list files are read in.
inline constexpr qsizetype TruckListBufferSize = 1024;

class TruckListSplitter {
public:
    TruckListSplitter();

    // CR LF, LF and a lone CR each end a line, also when the CR ends one piece
    // and the LF starts the next.
    void feed(QByteArrayView bytes);
    // The entries. Nothing after the last break gives no entry; an empty line
    // between two breaks gives an empty one.
    QStringList finish();

private:
    QByteArrayView withoutMark(QByteArrayView line) const;
    // Ends the line made of line_ (what earlier pieces held of it) and tail.
    void endLine(QByteArrayView tail);

    QStringDecoder decoder_;
    QStringList entries_;
    QByteArray line_; // the start of a line that the last piece did not end
    bool firstLine_ = true;
    bool afterCr_ = false;
};

// The same for bytes at hand, fed in pieces of TruckListBufferSize as the file
// reader does.
QStringList splitTruckList(QByteArrayView bytes);
