// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/Finding.h"

#include <QStringList>

QString findingsText(const QList<Finding>& findings)
{
    QStringList paragraphs;
    for (const Finding& finding : findings)
        paragraphs.append(QStringLiteral("・") + finding.text);
    return paragraphs.join(QStringLiteral("\n\n"));
}
