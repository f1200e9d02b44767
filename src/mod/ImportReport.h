// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an import of a mod read and what it did not carry into the project:
// the window's report box and the CLI's standard output show the same lines.

#include "base/Game.h"

#include <QList>
#include <QString>
#include <QStringList>

// Why something of the mod is not in the project as it stands.
enum class ImportNoteKind {
    HookupFile,        // addon_hookup_storage.*.sii, an .sui: not carried
    OtherUnitKind,     // a unit that is no accessory nor its sub-unit: not carried
    TwoAccessoryUnits, // a file with more than one accessory unit: not carried
    NoAccessoryUnit,   // a .sii of an accessory folder without one: not carried
    NotSiiText,        // binary, encrypted, not UTF-8, no SiiNunit: skipped
    OtherFileName,     // an accessory folder's file not named <name>.sii: not read
    UnitNameKept,      // the unit name is not <token>.<truck>.<slot>: kept as the truck's unit name
    RepeatedKey,       // a key twice: the later one kept as an extra line
    UnreadableValue,   // a value not of its key's form: kept as an extra line
    UnreadableLine,    // a line that is no key and value: not carried
    SubUnitKeyLost,    // a sub-unit's key that is unknown, repeated or unreadable: not carried
    OrderChanged,      // a sub-unit before its unit, an @include before the units: written in our order
    IncludeLost,       // a second @include outside the units: not carried
    SubUnitAdded,      // a patch without its sub-unit: a run writes one
    NameMixed,         // a key of the mod on some trucks, text on others: every name read as text
};

struct ImportNote {
    ImportNoteKind kind;
    QString file;   // below the mod's root, '/' between the pieces
    QString detail; // the unit, key, line or class it is about
};

struct ImportReport {
    QString source;     // the folder or archive read
    QString baseFolder; // the project's base folder
    Game game = Game::Ets2;
    bool gameGuessed = false; // taken from the trucks, not given
    qsizetype unpackedFiles = 0;
    qsizetype definitionFiles = 0; // read into the project
    qsizetype accessories = 0;
    QStringList trucks; // every truck an accessory covers, sorted
    // Those the game's truck lists do not know, for which a run writes
    // nothing until they are listed (or the installed game has them).
    QStringList unlistedTrucks;
    qsizetype truckValues = 0;
    qsizetype comments = 0; // dropped
    QStringList localeKeys; // names kept in the mod's own locale files
    bool manifest = false;
    QList<ImportNote> notes;
};

// The report as lines of text in the interface's language: what was read,
// then one line per note.
QStringList importReportLines(const ImportReport& report);
// Its two parts: what was read, and the notes (a heading, then a line each).
QStringList importSummaryLines(const ImportReport& report);
QStringList importNoteLines(const ImportReport& report);
// The line of one note.
QString importNoteText(const ImportNote& note);
