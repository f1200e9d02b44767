// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text SII file of a mod as it stands, for bringing it into a project:
// its units with every attribute in file order and its value as written
// (strings with their quotes and escapes), the @include lines and where they
// stood, the comments counted, and what could not be read. Tolerant of what
// hand-written files hold: spaces, inline comments, CR LF or LF, a
// byte-order mark, a unit's header over several lines, no final line break.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One line of a unit: "key: value", or an @include directive (key "@include",
// value the rest of the line).
struct ModSiiLine {
    QString key;
    QString value;
    int line = 0; // 1-based

    bool operator==(const ModSiiLine&) const = default;
};

struct ModSiiUnit {
    QString className;
    QString name;
    int line = 0;
    QList<ModSiiLine> lines;

    bool operator==(const ModSiiUnit&) const = default;
};

// An @include outside any unit, and how many units came before it.
struct ModSiiInclude {
    QString value;
    qsizetype unitsBefore = 0;
};

struct ModSiiFile {
    bool isText = false; // SiiNunit text; false: binary, encrypted, not UTF-8, or no SiiNunit
    QList<ModSiiUnit> units;
    QList<ModSiiInclude> includes;
    int comments = 0;
    // Each a line number and what was wrong there, for the report.
    QList<ModSiiLine> unreadable;
};

ModSiiFile readModSii(const QByteArray& bytes);

// A quoted value's text between its quotes, escapes as they stand; nothing
// when the value is not one quoted string.
std::optional<QString> quotedText(const QString& value);
