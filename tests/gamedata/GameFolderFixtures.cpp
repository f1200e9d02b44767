// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFolderFixtures.h"

#include <QDir>

// Brand comes first and series second: the two info[] lines differ only in their order.
QByteArray truckData(const QString& id, const QString& brand, const QString& series)
{
    return QStringLiteral("SiiNunit\n{\naccessory_truck_data : %1.data\n{\n\tinfo[]: \"%2\"\n\tinfo[]: \"%3\"\n}\n}\n")
        .arg(id, brand, series)
        .toUtf8();
}

QByteArray localeFile(const QMap<QString, QString>& values)
{
    QString text = QStringLiteral("SiiNunit\n{\nlocalization_db : .localization\n{\n");
    // QMap iterates in key order, so equal maps give equal bytes. Each val[] directly follows its
    // key[], which is what pairs them.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text += QStringLiteral("\tkey[]: \"%1\"\n\tval[]: \"%2\"\n").arg(it.key(), it.value());
    return (text + QStringLiteral("}\n}\n")).toUtf8();
}
