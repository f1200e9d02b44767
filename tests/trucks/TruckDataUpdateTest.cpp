// SPDX-License-Identifier: GPL-3.0-or-later
#include "trucks/TruckDataUpdate.h"
#include "base/TrinketeerError.h"
#include "support/CaseNames.h"
#include "support/TestFiles.h"
#include "support/TlsTestServer.h"
#include "trucks/HttpClient.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs the truck list update against a local TLS server and checks what it leaves behind: the
// bytes of the list file, the fetched date and whether that date counts as changed. A table case
// scripts one GET and one HEAD answer, puts an old list in a temporary folder and goes through
// runUpdate, which downloads first and asks for the date second. The tests after the table call
// the download or the URL builder alone. The server's answers have to be set before the client
// makes its requests.
const QString TrucksPath = QStringLiteral("/mymods/Trucks.txt");
const QString MirrorPath = QStringLiteral("/mirror/Trucks.txt");
// In the folder before a table case runs; a failed download has to leave exactly these bytes.
const QByteArray OldList = "old_truck\r\n";
// Stored byte for byte: mixed line ends, blanks and no final line end stay.
const QByteArray NewList = "daf.xf\r\nscania.r\n \tvolvo.fh";
const QByteArray Date1 = "Tue, 01 Apr 2025 10:00:00 GMT";
// A day later than Date1, used as the remembered date so that the server's date lies behind it.
const QByteArray Date2 = "Wed, 02 Apr 2025 10:00:00 GMT";

TestReply dated(const QByteArray& date)
{
    return TestReply::ok("", {{"Last-Modified", date}});
}

TestReply withStatus(int status)
{
    TestReply reply;
    reply.status = status;
    return reply;
}

// Closes the connection before the body is complete. The table expects the client to miss 1 byte
// and to reject the whole list, though nearly all of it arrived.
TestReply cutShort(const QByteArray& body)
{
    TestReply reply = TestReply::ok(body);
    reply.ending = TestReply::Ending::Close;
    return reply;
}

// What one start's update does to the core: the download under its own
// guard, then the date request.
struct Outcome {
    QString downloadFailure;
    QString dateFailure;
    QString fetched;
    bool notice = false;
};

Outcome runUpdate(HttpClient& client, const QString& url, const QString& programFolder, const QString& truckDate)
{
    Outcome outcome;
    try {
        downloadTruckList(client, url, programFolder);
    } catch (const TrinketeerError& error) {
        outcome.downloadFailure = error.message();
    }
    // A separate guard, so a failed download does not stop the date request: with 404 on GET and
    // Date1 on HEAD the file stays old, yet fetched is Date1 and notice is true.
    try {
        outcome.fetched = fetchTruckDate(client, url);
        // Skipped when the fetch throws, which leaves fetched empty and notice false.
        outcome.notice = truckDateChanged(truckDate, outcome.fetched);
    } catch (const TrinketeerError& error) {
        outcome.dateFailure = error.message();
    }
    return outcome;
}

} // namespace

struct UpdateCase {
    const char* name;
    TestReply get;
    TestReply head;
    // The date remembered from an earlier start, empty on a first one.
    QString truckDate;
    // Expected; a failure is given by a piece of its reason, empty when the
    // step succeeds.
    const char* downloadFailure;
    QByteArray trucksFile;
    const char* dateFailure;
    QString fetched;
    bool notice;
    // Last and with a default, so that rows using the matching certificate can leave it out.
    TlsTestServer::Identity identity = TlsTestServer::Identity::Localhost;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of a dump of
// its bytes.
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.name;
}

class ServerBehaviour : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(ServerBehaviour, DecidesTheFileTheDateAndTheNotice)
{
    const UpdateCase& c = GetParam();
    TlsTestServer server(c.identity);
    server.answerGet(TrucksPath, c.get);
    server.answerHead(TrucksPath, c.head);
    // The mirror is set up for GET only. A redirected GET is followed to it and brings NewList; a
    // redirected HEAD is not followed and fails with its 302 status.
    server.answerGet(MirrorPath, TestReply::ok(NewList));
    TempFolder programFolder;
    writeBytes(programFolder.file(QStringLiteral("Trucks.txt")), OldList);
    HttpClient client(HttpOptions{TlsTestServer::caFile(), 10, 10});
    const QString url = truckListUrl(server.host());
    const QString failurePrefix = QStringLiteral("\"%1\" を取得できません。").arg(url);

    const Outcome outcome = runUpdate(client, url, programFolder.path(), c.truckDate);

    // An empty expectation means the step has to succeed, so the failure must be empty too.
    // Otherwise the message needs both the prefix with the URL and the expected piece of the
    // reason.
    for (const auto& [failure, expected] :
         {std::pair{outcome.downloadFailure, c.downloadFailure}, std::pair{outcome.dateFailure, c.dateFailure}}) {
        if (*expected == '\0') {
            EXPECT_EQ(failure, QString());
        } else {
            EXPECT_TRUE(failure.startsWith(failurePrefix)) << failure.toStdString();
            EXPECT_TRUE(failure.contains(QString::fromUtf8(expected))) << failure.toStdString();
        }
    }
    EXPECT_EQ(readBytes(programFolder.file(QStringLiteral("Trucks.txt"))), c.trucksFile);
    EXPECT_EQ(outcome.fetched, c.fetched);
    EXPECT_EQ(outcome.notice, c.notice);
    // Hidden files are listed too, so that a leftover whose name starts with a dot is also caught,
    // after failures as well as successes.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Trucks.txt")})
        << "a temporary file was left behind";
    // With a certificate that does not fit, the TLS handshake has to fail before a request is
    // sent, so the server sees neither the GET nor the HEAD.
    if (c.identity != TlsTestServer::Identity::Localhost) {
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

// The notice depends on the two texts being different, not on which is later: Date2 remembered and
// Date1 fetched gives true, and so does Date1 against its own lower-case form. A reply without a
// date gives false even though Date1 was remembered. An empty body counts as a failed download,
// since saving it would wipe the old list.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerBehaviour,
    ::testing::Values(
        UpdateCase{"FirstStartWithADate", TestReply::ok(NewList), dated(Date1), QString(), "", NewList, "", Date1,
                   true},
        UpdateCase{"TheSameDateAgain", TestReply::ok(NewList), dated(Date1), Date1, "", NewList, "", Date1, false},
        UpdateCase{"NoLastModified", TestReply::ok(NewList), TestReply::ok(""), Date1, "", NewList, "", QString(),
                   false},
        UpdateCase{"ADateThatMovesBackwards", TestReply::ok(NewList), dated(Date1), Date2, "", NewList, "", Date1,
                   true},
        UpdateCase{"TheSameDateWrittenDifferently", TestReply::ok(NewList), dated(Date1.toLower()), Date1, "", NewList,
                   "", Date1.toLower(), true},
        UpdateCase{"GetAnsweredByARedirect", TestReply::redirect(MirrorPath, 301), dated(Date1), QString(), "", NewList,
                   "", Date1, true},
        UpdateCase{"GetRedirectedInALoop", TestReply::redirect(TrucksPath), dated(Date1), Date1,
                   "Maximum (15) redirects followed", OldList, "", Date1, false},
        UpdateCase{"HeadAnsweredByARedirect", TestReply::ok(NewList), TestReply::redirect(MirrorPath), QString(), "",
                   NewList, "HTTP/1.1 302 Found", QString(), false},
        UpdateCase{"NotFoundOnGet", withStatus(404), dated(Date1), QString(), "HTTP/1.1 404 Not Found", OldList, "",
                   Date1, true},
        UpdateCase{"ServerErrorOnBoth", withStatus(500), withStatus(500), QString(),
                   "HTTP/1.1 500 Internal Server Error", OldList, "HTTP/1.1 500 Internal Server Error", QString(),
                   false},
        UpdateCase{"AnEmptyBody", TestReply::ok(""), dated(Date1), Date1, "中身がありません", OldList, "", Date1,
                   false},
        UpdateCase{"ABodyCutShort", cutShort(NewList), dated(Date1), Date1,
                   "transfer closed with 1 bytes remaining to read", OldList, "", Date1, false},
        UpdateCase{"ACertificateForAnotherHost", TestReply::ok(NewList), dated(Date1), QString(),
                   "no alternative certificate subject name matches target host name '127.0.0.1'", OldList,
                   "no alternative certificate subject name matches target host name '127.0.0.1'", QString(), false,
                   TlsTestServer::Identity::OtherHost},
        UpdateCase{"ACertificateFromAnUnknownCa", TestReply::ok(NewList), dated(Date1), QString(),
                   "unable to get local issuer certificate", OldList, "unable to get local issuer certificate",
                   QString(), false, TlsTestServer::Identity::UnknownCa}),
    ByLabel());

TEST(TruckDataUpdate, TheDownloadLandsInTheProgramFolderWhateverTheCurrentFolder)
{
    TlsTestServer server;
    server.answerGet(TrucksPath, TestReply::ok(NewList));
    TempFolder programFolder;
    TempFolder elsewhere;
    const QString previous = QDir::currentPath();
    // A relative path inside the download would now resolve to the other folder, which the last
    // check would catch.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    HttpClient client(HttpOptions{TlsTestServer::caFile(), 10, 10});

    // The folder has a trailing slash here and none in the other tests; both have to work.
    downloadTruckList(client, truckListUrl(server.host()), programFolder.path() + QLatin1Char('/'));
    // The current folder belongs to the whole process, so later tests would inherit the change.
    QDir::setCurrent(previous);

    EXPECT_EQ(readBytes(programFolder.file(QStringLiteral("Trucks.txt"))), NewList);
    EXPECT_FALSE(QFileInfo::exists(elsewhere.file(QStringLiteral("Trucks.txt"))));
}

TEST(TruckDataUpdate, AFailedWriteIsReportedWithTheFileName)
{
    TlsTestServer server;
    server.answerGet(TrucksPath, TestReply::ok(NewList));
    TempFolder programFolder;
    const QString target = programFolder.file(QStringLiteral("Trucks.txt"));
    // A folder under the list's name makes the write fail although the server delivers the list,
    // so the error has to name the file and not the URL.
    ASSERT_TRUE(QDir().mkdir(target));
    HttpClient client(HttpOptions{TlsTestServer::caFile(), 10, 10});

    try {
        downloadTruckList(client, truckListUrl(server.host()), programFolder.path());
        // Without this the test would pass when nothing is thrown.
        ADD_FAILURE() << "the download reported success";
    } catch (const TrinketeerError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("ファイル \"%1\" を作成できません。").arg(target)))
            << error.message().toStdString();
    }
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST(TruckDataUpdate, NoHostMeansNoUrl)
{
    // No host has to give an empty URL, not one with a gap where the host belongs.
    EXPECT_EQ(truckListUrl(QString()), QString());
    EXPECT_EQ(truckListUrl(QStringLiteral("lists.example.org")),
              QStringLiteral("https://lists.example.org/mymods/Trucks.txt"));
}
