// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The units of a text SII file (SiiNunit), read tolerantly: what the truck
// list needs of data.sii and of the locale files, and no more. Binary,
// encrypted and 3nK-encoded files are told apart so that their callers can
// leave a name unknown instead of failing.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

enum class SiiFormat { Text, Binary, Encrypted, ThreeNK, Unknown };

// By the first bytes (after a UTF-8 byte-order mark for text).
SiiFormat siiFormat(const QByteArray& bytes);

struct SiiUnit {
    QString className; // accessory_truck_data
    QString name;      // scania.g_2016.data
    // Every attribute in file order, its value unquoted and unescaped when it
    // was a string, else as written (trimmed).
    std::vector<std::pair<QString, QString>> attributes;

    // The values of an array attribute: "name[]: v" appends, "name[N]: v"
    // sets place N (a gap reads as empty). A bare "name: count" line is the
    // array's size in the game's files and is not a value.
    QStringList array(const QString& name) const;
};

// The units of a text SII. Comments (#, //, /* */), @include lines and
// anything that is no unit or attribute are passed over; a broken line never
// ends the reading. Bytes that are not valid UTF-8 are replaced, not refused.
std::vector<SiiUnit> readSiiUnits(const QByteArray& bytes);

// One line of SII text without its comments: # or // outside a string ends
// it, /* opens a block that may close on a later line (inBlock carries that
// over). Each comment begun is counted in comments, when given.
QString siiLineWithoutComments(QStringView line, bool& inBlock, int* comments = nullptr);
