// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/WindowsNames.h"

#include <QRegularExpression>

bool windowsCanName(QStringView piece)
{
    // "." and ".." name folders that are there; whether they lead out of
    // the base folder is the path rules' question.
    if (piece.isEmpty() || piece == u"." || piece == u"..")
        return true;
    if (piece.back() == u'.' || piece.back() == u' ')
        return false;
    // The device is named by what comes before the first dot; Windows
    // ignores blanks between it and the extension ("con .sii").
    QStringView stem = piece.first(piece.indexOf(u'.') < 0 ? piece.size() : piece.indexOf(u'.'));
    while (!stem.isEmpty() && stem.back() == u' ')
        stem.chop(1);
    if (stem.size() == 3) {
        for (const char* device : {"con", "prn", "aux", "nul"})
            if (stem.compare(QLatin1StringView(device), Qt::CaseInsensitive) == 0)
                return false;
        return true;
    }
    // COM1 to COM9 and LPT1 to LPT9.
    return !(stem.size() == 4 && stem[3] >= u'1' && stem[3] <= u'9'
             && (stem.first(3).compare(QLatin1StringView("com"), Qt::CaseInsensitive) == 0
                 || stem.first(3).compare(QLatin1StringView("lpt"), Qt::CaseInsensitive) == 0));
}

QString pieceWindowsCannotName(const QString& value)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    for (const QString& piece : value.split(separators))
        if (!windowsCanName(piece))
            return piece;
    return QString();
}
