// SPDX-License-Identifier: GPL-3.0-or-later
// The truck data update as part of start-up, with the real window and a real
// HTTPS server on 127.0.0.1.
#include "MainWindowFixture.h"

#include "app/Startup.h"
#include "app/UpdateDialog.h"
#include "storage/KeyValueFile.h"
#include "support/TlsTestServer.h"
#include "trucks/TruckDataUpdate.h"

#include <QApplication>
#include <QTimer>

namespace {

// The server answers for this path, so it has to be the path part of what truckListUrl() builds,
// or the scripted replies would never be met.
const QString listPath = QStringLiteral("/mymods/Trucks.txt");
// The Last-Modified value is compared character for character with truckDate() and with TruckDate
// in the settings file, so the date travels as plain text.
const QByteArray firstDate = "Tue, 01 Dec 2026 10:00:00 GMT";

// count adds up over every notice in a test, while text and busy hold what the latest one showed.
struct NoticeSeen {
    int count = 0;
    QString text;
    bool busy = false;
};

// Answers the update notice with OK as soon as it is shown, noting what it said.
void acceptNoticesInto(NoticeSeen& seen, QObject* context)
{
    // Start-up shows the notice from inside startMainWindow(), before the test gets control back,
    // so a timer running in the notice's own event loop has to answer it. context owns the timer
    // and ends it.
    auto* timer = new QTimer(context);
    timer->setInterval(5);
    // seen is captured by reference and has to outlive the timer's last tick.
    QObject::connect(timer, &QTimer::timeout, context, [&seen] {
        // The cast gives null when no modal widget is up or when it is of another type, and that
        // tick then does nothing.
        if (auto* notice = qobject_cast<UpdateDialog*>(QApplication::activeModalWidget())) {
            ++seen.count;
            seen.text = notice->statusText();
            seen.busy = notice->isBusy();
            // Text and busy state are read before this, while the notice is still up. Accepting
            // hides it, so the next tick does not count the same notice twice.
            notice->accept();
        }
    });
    timer->start();
}

} // namespace

// Each test scripts a server, starts acceptNoticesInto() where a notice may come up, and then runs
// the whole start-up. GoogleTest builds a new fixture per test, so notice.count begins at 0.
class TruckUpdateStartupTest : public MainWindowTest {
protected:
    StartupEnvironment serverEnvironment(const QString& host) const
    {
        StartupEnvironment env = environment();
        env.truckListUrl = truckListUrl(host);
        // The test server's certificate is checked against this CA file; without it the HTTPS
        // connection would not be accepted.
        env.caFile = TlsTestServer::caFile();
        env.connectTimeoutSeconds = 5;
        env.stallTimeoutSeconds = 5;
        return env;
    }

    QObject context;
    NoticeSeen notice;
};

TEST_F(TruckUpdateStartupTest, FirstStartDownloadsTheListAndShowsTheNoticeOnceTheDateIsNew)
{
    TlsTestServer server;
    // Start-up makes two requests: GET brings the list, HEAD brings the date that decides whether
    // there is anything to announce.
    server.answerGet(listPath, TestReply::ok("daf.xf\r\nscania.r\r\n"));
    server.answerHead(listPath, TestReply::ok("", {{"Last-Modified", firstDate}}));
    writeBytes(program.file(QStringLiteral("UserTrucks.txt")), "mine\n");
    // This has to come before startMainWindow(), which would otherwise wait on a notice nobody
    // closes.
    acceptNoticesInto(notice, &context);

    std::unique_ptr<MainWindow> window = startMainWindow(serverEnvironment(server.host()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(notice.count, 1);
    EXPECT_EQ(notice.text, QStringLiteral("Trucks.txtデータの更新が完了しました。"));
    EXPECT_FALSE(notice.busy);
    EXPECT_EQ(window->truckDate(), QString::fromLatin1(firstDate));
    EXPECT_EQ(window->truckList(),
              (QStringList{QStringLiteral("daf.xf"), QStringLiteral("scania.r"), QStringLiteral("mine")}));
    EXPECT_TRUE(MessageBox::takeShown().isEmpty());
    window->close();
    EXPECT_EQ(KeyValueFile(program.file(QStringLiteral("Trinketeer.ini")))
                  .readText(QStringLiteral("Data"), QStringLiteral("TruckDate"), QString()),
              QString::fromLatin1(firstDate));

    // The next start downloads again but has nothing new to announce.
    server.answerGet(listPath, TestReply::ok("volvo.fh16\r\n"));
    // The HEAD answer is unchanged, so its date equals the stored one and the count stays at 1.
    // The downloaded names are replaced as a whole, while "mine" from UserTrucks.txt stays at the
    // end.
    window = startMainWindow(serverEnvironment(server.host()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(notice.count, 1);
    EXPECT_EQ(window->truckList(), (QStringList{QStringLiteral("volvo.fh16"), QStringLiteral("mine")}));
}

TEST_F(TruckUpdateStartupTest, AFailedDownloadIsReportedAndTheNoticeStillAnnouncesANewDate)
{
    TlsTestServer server;
    server.answerGet(listPath, TestReply{404, {}, "gone", TestReply::Ending::Complete});
    // The date still arrives although the GET fails, which shows that the second request does not
    // depend on the first.
    server.answerHead(listPath, TestReply::ok("", {{"Last-Modified", firstDate}}));
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "old.truck\r\n");
    acceptNoticesInto(notice, &context);

    std::unique_ptr<MainWindow> window = startMainWindow(serverEnvironment(server.host()));
    ASSERT_NE(window, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("404"))) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].icon, MessageBox::Icon::Critical);
    EXPECT_EQ(notice.count, 1);
    // After a failed download the notice keeps its downloading text and stays busy; only a
    // finished one changes it to the completed text.
    EXPECT_EQ(notice.text, QStringLiteral("Trucks.txtデータをダウンロードしています。"));
    EXPECT_TRUE(notice.busy);
    EXPECT_EQ(window->truckDate(), QString::fromLatin1(firstDate));
    EXPECT_EQ(window->truckList(), QStringList{QStringLiteral("old.truck")});
}

TEST_F(TruckUpdateStartupTest, WithoutAServerBothFailuresAreReportedAndTheWindowOpensWithTheListOnDisk)
{
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
    KeyValueFile settings(program.file(QStringLiteral("Trinketeer.ini")));
    settings.writeText(QStringLiteral("Data"), QStringLiteral("TruckDate"), QStringLiteral("kept"));
    settings.writeBack();
    acceptNoticesInto(notice, &context);

    // Nothing listens on port 1: every connection is refused at once.
    std::unique_ptr<MainWindow> window = startMainWindow(serverEnvironment(QStringLiteral("127.0.0.1:1")));
    ASSERT_NE(window, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    // One box for the GET and one for the HEAD, as each fails by itself.
    ASSERT_EQ(shown.size(), 2);
    for (const MessageBox::Shown& box : shown) {
        EXPECT_TRUE(box.text.contains(truckListUrl(QStringLiteral("127.0.0.1:1")))) << box.text.toStdString();
        EXPECT_EQ(box.icon, MessageBox::Icon::Critical);
    }
    EXPECT_EQ(notice.count, 0);
    // With no answer to the HEAD, the date seeded above is left as it was and no notice appears.
    EXPECT_EQ(window->truckDate(), QStringLiteral("kept"));
    EXPECT_EQ(window->truckList(), QStringList{QStringLiteral("daf.xf")});
}

TEST_F(TruckUpdateStartupTest, AHeadRequestAnsweredByARedirectIsReportedAndStartUpGoesOn)
{
    TlsTestServer server;
    server.answerGet(listPath, TestReply::ok("daf.xf\r\n"));
    // The redirect is not followed for the date: the 302 itself is reported. The GET has already
    // succeeded, so the new list is in use even without a date.
    server.answerHead(listPath, TestReply::redirect(server.url(QStringLiteral("/elsewhere"))));
    acceptNoticesInto(notice, &context);

    std::unique_ptr<MainWindow> window = startMainWindow(serverEnvironment(server.host()));
    ASSERT_NE(window, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("302"))) << shown[0].text.toStdString();
    EXPECT_EQ(notice.count, 0);
    EXPECT_EQ(window->truckList(), QStringList{QStringLiteral("daf.xf")});
}

TEST_F(TruckUpdateStartupTest, ATricklingServerMeetsTheDeadlineAndTheStartGoesOn)
{
    writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
    TlsTestServer server;
    // A byte every 200 ms never stalls the transfer, and would take a minute.
    TestReply trickle = TestReply::ok(QByteArray(300, 'x'), {{"Last-Modified", firstDate}});
    trickle.ending = TestReply::Ending::Trickle;
    server.answer(listPath, trickle);
    acceptNoticesInto(notice, &context);

    StartupEnvironment env = serverEnvironment(server.host());
    // Two seconds let through about 10 of the 300 bytes. The stall limit of 5 seconds never
    // applies with a byte every 200 ms, so the overall deadline is what ends the transfer.
    env.refreshDeadlineSeconds = 2;
    std::unique_ptr<MainWindow> window = startMainWindow(env);
    ASSERT_NE(window, nullptr);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    ASSERT_EQ(shown.size(), 1) << "the date is not asked for once the time is up";
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("決められた時間内に終わりませんでした")))
        << shown[0].text.toStdString();
    EXPECT_EQ(notice.count, 0);
    // The bytes that did arrive must not reach the file.
    EXPECT_EQ(readBytes(program.file(QStringLiteral("Trucks.txt"))), "daf.xf\r\n");
    EXPECT_EQ(window->truckList(), QStringList{QStringLiteral("daf.xf")});
}

TEST_F(TruckUpdateStartupTest, AnAnswerThatIsNoTruckListKeepsTheOldList)
{
    // The binary body gives its length, 6 letters and 3 control bytes, because a plain C string
    // would end at the NUL and leave the valid name "daf.xf". The last body is one byte over the
    // limit.
    const struct {
        const char* name;
        QByteArray body;
        const char* reason;
    } cases[] = {
        {"an empty body", QByteArray(), "中身がありません。"},
        {"an error page", "<!DOCTYPE html>\n<html><body>Maintenance</body></html>\n", "マークアップ"},
        {"binary data", QByteArray("daf.xf\0\x01\x02", 9), "テキストではありません。"},
        {"a list over 1 MiB", QByteArray(MaxTruckListBytes + 1, 'a'), "バイトを超えています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so a list damaged by one case cannot affect the next.
        writeBytes(program.file(QStringLiteral("Trucks.txt")), "daf.xf\r\n");
        TlsTestServer server;
        server.answerGet(listPath, TestReply::ok(c.body));
        // A HEAD reply without Last-Modified adds no box and no notice, so the one box counted
        // below belongs to the refused body. No timer is running here to close a notice.
        server.answerHead(listPath, TestReply::ok(QByteArray()));

        std::unique_ptr<MainWindow> window = startMainWindow(serverEnvironment(server.host()));
        ASSERT_NE(window, nullptr);
        const QList<MessageBox::Shown> shown = MessageBox::takeShown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].icon, MessageBox::Icon::Critical);
        EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8(c.reason))) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(truckListUrl(server.host()))) << shown[0].text.toStdString();
        EXPECT_EQ(readBytes(program.file(QStringLiteral("Trucks.txt"))), "daf.xf\r\n");
    }
}
