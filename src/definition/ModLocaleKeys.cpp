// SPDX-License-Identifier: GPL-3.0-or-later
#include "definition/ModLocaleKeys.h"

#include "definition/LocalizedNames.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Our own file: the one key, in the form localeFileText writes it.
bool isOurLocaleFile(const QString& fileName, const QString& key, const QByteArray& bytes)
{
    if (fileName != QStringLiteral("local_module.%1.sii").arg(key))
        return false;
    // The bytes around the value, which is all a run changes in it.
    const QByteArray empty = localeFileText(key, QString());
    const qsizetype value = empty.indexOf("val[]: \"") + 8;
    const QByteArrayView before = QByteArrayView(empty).first(value);
    const QByteArrayView after = QByteArrayView(empty).sliced(value);
    return bytes.size() >= empty.size() && bytes.startsWith(before) && bytes.endsWith(after)
        && !QByteArrayView(bytes).sliced(value, bytes.size() - empty.size()).contains('\n');
}

} // namespace

bool modLocaleHoldsKey(const QString& rootFolder, const QString& key)
{
    if (rootFolder.isEmpty() || key.isEmpty())
        return false;
    const QDir locale(QDir(rootFolder).filePath(QStringLiteral("locale")));
    if (!locale.exists())
        return false;
    // key[]: "<key>" with any spacing; the key goes in literally.
    const QRegularExpression holds(QStringLiteral(R"(key\s*\[\s*\]\s*:\s*"%1")").arg(QRegularExpression::escape(key)));
    for (const QString& language : locale.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(locale.filePath(language));
        for (const QString& name : folder.entryList({QStringLiteral("local*.sii")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            if (isOurLocaleFile(name, key, bytes))
                continue;
            if (holds.match(QString::fromUtf8(bytes)).hasMatch())
                return true;
        }
    }
    return false;
}
