// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/Finding.h"

#include "base/Characters.h"

#include <QCoreApplication>
#include <QStringList>

// Makes the text in which findings are shown. findingsText adds each finding unchanged, so a value
// must go through shownInFinding before it becomes part of one.
QString findingsText(const QList<Finding>& findings)
{
    // Each language's own bullet: "・", "• ".
    const QString bullet = QCoreApplication::translate("Finding", "・");
    QStringList paragraphs;
    for (const Finding& finding : findings)
        paragraphs.append(bullet + finding.text);
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString shownInFinding(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (isControlCharacter(c))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}
