// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thing the checks before a run or a pack found, and the form in which
// the window and the packing questions list them.

#include <QList>
#include <QString>

struct Finding {
    QString
        field; // the value's name in AccessoryDefinition's terms (RootFolder, MenuIcon, …); "TruckList" for the list
    QString text; // one line: the field, its value, what the game will do, the fix

    bool operator==(const Finding&) const = default;
};

// The findings as one text: a paragraph each, in their order.
QString findingsText(const QList<Finding>& findings);

// A value as it stands in a one-line finding or message: control characters
// written as escapes (\t, \n, \r, \uXXXX), so that it never breaks a line.
QString shownInFinding(const QString& value);
