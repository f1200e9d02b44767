// SPDX-License-Identifier: GPL-3.0-or-later
#include "trucks/TruckDataUpdate.h"

#include "base/SafeFile.h"
#include "base/TrinketeerError.h"
#include "base/TruckListNames.h"
#include "trucks/HttpClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringDecoder>

#include <algorithm>

// Builds the list's address, fetches the list or just its date through the caller's HttpClient,
// and judges both answers. A downloaded body passes checkTruckListBody before replaceFile sees it,
// while the date goes from fetchTruckDate to truckDateChanged as plain text. The functions keep no
// state between calls.
QString truckListUrl(const QString& host)
{
    if (host.isEmpty())
        return QString();
    return QStringLiteral("https://") + host + QStringLiteral("/mymods/Trucks.txt");
}

void checkTruckListBody(const QByteArray& body, const QString& url)
{
    // Throws, so each check below runs only once those before it have passed.
    auto refuse = [&](const QString& reason) {
        throw TrinketeerError(
            QCoreApplication::translate("TruckDataUpdate",
                                        "\"%1\" を取得できません。答えがトラック一覧ではないため、Trucks.txt "
                                        "は前のまま使います: %2")
                .arg(url, reason));
    };
    if (body.trimmed().isEmpty())
        refuse(QCoreApplication::translate("TruckDataUpdate", "中身がありません。"));
    // The list is read in the system's encoding for truck lists; a byte that
    // no text has (a NUL, a control character) means some other file.
    const bool controlCharacter = std::any_of(body.cbegin(), body.cend(), [](char c) {
        // Where char is signed, a lead byte such as 0x83 would be -125 and count as a control
        // character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
    });
    QStringDecoder decoder(QStringDecoder::System);
    // Naming QString here runs the lazy decoding, which must happen before hasError() is asked.
    const QString text = decoder.decode(body);
    if (controlCharacter || decoder.hasError())
        refuse(QCoreApplication::translate("TruckDataUpdate", "テキストではありません。"));
    if (text.contains(u'<') || text.contains(u'>'))
        refuse(QCoreApplication::translate("TruckDataUpdate", "HTML などのマークアップを含んでいます。"));
}

void downloadTruckList(HttpClient& client, const QString& url, const QString& programFolder)
{
    const HttpResponse response = client.get(url);
    checkTruckListBody(response.body, url);
    // The bytes are written as received, not re-encoded from the decoded text.
    replaceFile(QDir(programFolder).filePath(truckListNames(Game::Ets2).list), response.body);
}

QString fetchTruckDate(HttpClient& client, const QString& url)
{
    return client.head(url).header("Last-Modified");
}

bool truckDateChanged(const QString& current, const QString& fetched)
{
    // With no date seen yet, any fetched value counts as a change.
    return !fetched.isEmpty() && fetched != current;
}

QString downloadingText()
{
    return QCoreApplication::translate("TruckDataUpdate", "Trucks.txtデータをダウンロードしています。");
}

QString downloadedText()
{
    return QCoreApplication::translate("TruckDataUpdate", "Trucks.txtデータの更新が完了しました。");
}
