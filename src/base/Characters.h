// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Characters that every layer judges the same way.

#include <QChar>

// A control character (C0 or DEL) or a line or paragraph separator: what a
// one-line value (an SII string, a field of a listing, a truck id) must not
// hold, since it would end the line or the string where none is meant.
inline bool isControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// '/' or '\\': a folder boundary in a path of either system.
inline bool isPathSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// The value of a hexadecimal digit (either case), or -1 for any other
// character.
inline int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
