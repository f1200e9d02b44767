#include "trucks/TruckDataUpdate.h"

#include "base/SafeFile.h"
#include "trucks/HttpClient.h"

#include <QCoreApplication>
#include <QDir>

QString truckListUrl(const QString& host)
{
    if (host.isEmpty())
        return QString();
    return QStringLiteral("https://") + host + QStringLiteral("/mymods/Trucks.txt");
}

void downloadTruckList(HttpClient& client, const QString& url, const QString& programFolder)
{
    const HttpResponse response = client.get(url);
    replaceFile(QDir(programFolder).filePath(QStringLiteral("Trucks.txt")), response.body);
}

QString fetchTruckDate(HttpClient& client, const QString& url)
{
    return client.head(url).header("Last-Modified");
}

bool truckDateChanged(const QString& current, const QString& fetched)
{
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
