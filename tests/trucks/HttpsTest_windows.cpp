// SPDX-License-Identifier: GPL-3.0-or-later
// HTTPS on Windows, through curl's Schannel backend: the in-process TLS
// server needs OpenSSL, which has no Windows build here, so
// scripts/windows/test.sh starts a TLS server on the Linux side and names it
// in the environment. It serves data/Trucks.txt at /mymods/Trucks.txt with a
// Last-Modified header and a Content-Length. Two more servers serve the same
// with a certificate the client must refuse: one of the test CA for another
// host name, one for this host from a CA the client does not know.
#include "base/TrinketeerError.h"
#include "support/TestFiles.h"
#include "support/UnderWine.h"
#include "trucks/HttpClient.h"
#include "trucks/TruckDataUpdate.h"

#include <QDir>

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

const QString TrucksPath = QStringLiteral("/mymods/Trucks.txt");

struct TestServer {
    QString url;          // https://localhost:PORT
    QString caFile;       // the test CA (PEM), a Windows path
    QString date;         // the Last-Modified value it sends
    QString otherHostUrl; // a server whose certificate (of the test CA) names another host
    QString unknownCaUrl; // a server whose certificate for localhost comes from another CA
};

TestServer testServer()
{
    TestServer server{qEnvironmentVariable("TRINKETEER_TEST_HTTPS_URL"),
                      qEnvironmentVariable("TRINKETEER_TEST_HTTPS_CA"),
                      qEnvironmentVariable("TRINKETEER_TEST_HTTPS_DATE"),
                      qEnvironmentVariable("TRINKETEER_TEST_HTTPS_OTHER_HOST_URL"),
                      qEnvironmentVariable("TRINKETEER_TEST_HTTPS_UNKNOWN_CA_URL")};
    if (server.url.isEmpty() || server.caFile.isEmpty() || server.date.isEmpty() || server.otherHostUrl.isEmpty()
        || server.unknownCaUrl.isEmpty())
        throw std::runtime_error("no TLS test servers: run through scripts/windows/test.sh, or start them as it does "
                                 "and name them in the TRINKETEER_TEST_HTTPS_* variables");
    return server;
}

// The request is refused, with a message that names the URL, and no list is taken.
void expectRefused(HttpClient& client, const QString& url)
{
    try {
        const HttpResponse response = client.get(url);
        ADD_FAILURE() << "the certificate was accepted (status " << response.status << ")";
    } catch (const TrinketeerError& e) {
        EXPECT_TRUE(e.message().contains(url)) << e.message().toStdString();
    }
}

constexpr const char* WineAcceptsAnyCa
    = "needs a real Windows: Wine's Schannel accepts a certificate from an unknown CA, so under Wine this "
      "refusal could not fail";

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
// accepts a certificate from an unknown CA; they run on a real Windows (and
// their Linux twins in HttpClientTest and TruckDataUpdateTest).
TEST(Https, TheSystemRootsDoNotTrustTheTestCa)
{
    if (runningUnderWine())
        GTEST_SKIP() << WineAcceptsAnyCa;
    const TestServer server = testServer();
    HttpClient systemRoots(HttpOptions{QString(), 10, 10});
    expectRefused(systemRoots, server.url + TrucksPath);
}

TEST(Https, ACertificateForAnotherHostOrFromAnUnknownCaIsRefused)
{
    if (runningUnderWine())
        GTEST_SKIP() << WineAcceptsAnyCa;
    const TestServer server = testServer();
    HttpClient client(HttpOptions{server.caFile, 10, 10});
    for (const QString& url : {server.otherHostUrl, server.unknownCaUrl}) {
        SCOPED_TRACE(url.toStdString());
        expectRefused(client, url + TrucksPath);
    }
    // The same client still takes the server whose certificate is right.
    EXPECT_EQ(client.get(server.url + TrucksPath).body, shippedList());
}
