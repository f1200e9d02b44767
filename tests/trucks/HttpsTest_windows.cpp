// HTTPS on Windows, through curl's Schannel backend: the in-process TLS
// server needs OpenSSL, which has no Windows build here, so
// scripts/windows/test.sh starts a TLS server on the Linux side and names it
// in the environment. It serves data/Trucks.txt at /mymods/Trucks.txt with a
// Last-Modified header and a Content-Length.
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"
#include "trucks/HttpClient.h"
#include "trucks/TruckDataUpdate.h"

#include <QDir>

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

const QString TrucksPath = QStringLiteral("/mymods/Trucks.txt");

struct TestServer {
    QString url;    // https://127.0.0.1:PORT
    QString caFile; // the test CA (PEM), a Windows path
    QString date;   // the Last-Modified value it sends
};

TestServer testServer()
{
    TestServer server{qEnvironmentVariable("TRINKETEER_TEST_HTTPS_URL"),
                      qEnvironmentVariable("TRINKETEER_TEST_HTTPS_CA"),
                      qEnvironmentVariable("TRINKETEER_TEST_HTTPS_DATE")};
    if (server.url.isEmpty() || server.caFile.isEmpty() || server.date.isEmpty())
        throw std::runtime_error("no TLS test server: run through scripts/windows/test.sh");
    return server;
}

QByteArray shippedList()
{
    return readBytes(QStringLiteral(TRINKETEER_SOURCE_FOLDER "/data/Trucks.txt"));
}

} // namespace

TEST(Https, TheTlsBackendIsSchannel)
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    ASSERT_NE(info->ssl_version, nullptr);
    EXPECT_TRUE(QByteArray(info->ssl_version).contains("Schannel")) << info->ssl_version;
}

TEST(Https, GetDownloadsTheListAndHeadReadsItsDateTrustingTheTestCa)
{
    const TestServer server = testServer();
    HttpClient client(HttpOptions{server.caFile, 10, 10});
    const HttpResponse got = client.get(server.url + TrucksPath);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, shippedList());
    const HttpResponse head = client.head(server.url + TrucksPath);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("last-modified"), server.date);
}

TEST(Https, TheUpdateStoresTheListInTheProgramFolderAndSeesTheNewDate)
{
    const TestServer server = testServer();
    TempFolder program;
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "old_truck\r\n");
    HttpClient client(HttpOptions{server.caFile, 10, 10});
    downloadTruckList(client, server.url + TrucksPath, program.path());
    EXPECT_EQ(readBytes(program.file(QStringLiteral("Trucks.txt"))), shippedList());
    const QString fetched = fetchTruckDate(client, server.url + TrucksPath);
    EXPECT_EQ(fetched, server.date);
    EXPECT_TRUE(truckDateChanged(QString(), fetched));
    EXPECT_FALSE(truckDateChanged(server.date, fetched));
}

TEST(Https, AMissingFileIsAnErrorStatusThatNamesTheUrl)
{
    const TestServer server = testServer();
    HttpClient client(HttpOptions{server.caFile, 10, 10});
    const QString url = server.url + QStringLiteral("/mymods/Nothing.txt");
    try {
        client.get(url);
        ADD_FAILURE() << "a 404 answer was taken";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().contains(url)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("404"))) << e.message().toStdString();
    }
}

// The refusals of bad certificates cannot fail under Wine, whose Schannel
// accepts a certificate from an unknown CA; they run on Linux.
TEST(Https, TheSystemRootsDoNotTrustTheTestCa)
{
    GTEST_SKIP() << "Linux-only: Wine's Schannel accepts a certificate from an unknown CA, so under Wine "
                    "this refusal could not fail";
}

TEST(Https, ACertificateForAnotherHostOrFromAnUnknownCaIsRefused)
{
    GTEST_SKIP() << "Linux-only: Wine's Schannel accepts a certificate from an unknown CA, so under Wine "
                    "this refusal could not fail";
}
