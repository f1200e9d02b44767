// SPDX-License-Identifier: GPL-3.0-or-later
#include "trucks/HttpClient.h"
#include "base/TrinketeerError.h"
#include "support/ErrorOf.h"
#include "support/TlsTestServer.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Generous: on 127.0.0.1 only a fault reaches these.
HttpOptions trustingTestCa()
{
    // The two numbers are the connect time-out and the stall time-out, in seconds.
    return HttpOptions{TlsTestServer::caFile(), 10, 10};
}

// The whole message expected for a failed request. With an empty reason it is just the part before
// the reason, which tests pass to startsWith when the rest is not fixed.
QString failureText(const QString& url, const QString& reason)
{
    return QStringLiteral("\"%1\" を取得できません。%2").arg(url, reason);
}

// Answers /hop/1 ... /hop/<count> with redirects, each to the next, and
// /hop/<count + 1> with the body.
void chainRedirects(TlsTestServer& server, int count)
{
    // With count 15, /hop/1 to /hop/15 redirect and /hop/16 has the body, so following the whole
    // chain takes 16 requests.
    for (int hop = 1; hop <= count; ++hop)
        server.answer(QStringLiteral("/hop/%1").arg(hop), TestReply::redirect(QStringLiteral("/hop/%1").arg(hop + 1)));
    server.answer(QStringLiteral("/hop/%1").arg(count + 1), TestReply::ok("arrived"));
}

// Sets an environment variable for the length of a scope, then puts back what was there. The name
// is kept as a pointer, not copied, so it must outlive the object; string literals do.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name)
        , had_(std::getenv(name) != nullptr)
        , old_(had_ ? std::getenv(name) : "")
    {
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        // A variable that was set but empty is restored as empty, and one that was absent is
        // removed again.
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Must stay declared before old_: members are initialised in declaration order, and old_ reads
    // had_ to avoid building a string from a null pointer.
    bool had_;
    std::string old_;
};

} // namespace

TEST(HttpClient, SendsTheFixedRequestHeadersOverHttp11AndIgnoresProxySettings)
{
    // A proxy that does not exist: a request through it would fail.
    const ScopedEnvironment httpsProxy("https_proxy", "http://127.0.0.1:9");
    const ScopedEnvironment upperHttpsProxy("HTTPS_PROXY", "http://127.0.0.1:9");
    const ScopedEnvironment allProxy("ALL_PROXY", "http://127.0.0.1:9");
    const ScopedEnvironment noProxy("NO_PROXY", "");
    TlsTestServer server;
    server.answer(QStringLiteral("/list"), TestReply::ok("x"));
    HttpClient client(trustingTestCa());

    EXPECT_EQ(client.get(server.url(QStringLiteral("/list"))).body, QByteArray("x"));
    EXPECT_EQ(client.head(server.url(QStringLiteral("/list"))).status, 200);

    const QList<ReceivedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method, QByteArray("GET"));
    EXPECT_EQ(requests[1].method, QByteArray("HEAD"));
    for (const ReceivedRequest& request : requests) {
        SCOPED_TRACE(request.method.toStdString());
        EXPECT_EQ(request.version, QByteArray("HTTP/1.1"));
        EXPECT_EQ(request.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        EXPECT_EQ(request.header("Accept"),
                  QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        // header() gives an empty value for an absent header, so these two lines expect that
        // neither was sent with a value.
        EXPECT_EQ(request.header("Authorization"), QByteArray());
        EXPECT_EQ(request.header("Accept-Encoding"), QByteArray());
    }
}

TEST(HttpClient, GetFollowsUpTo15RedirectsAndKeepsTheFinalHeaders)
{
    TlsTestServer server;
    chainRedirects(server, 15);
    HttpClient client(trustingTestCa());

    const HttpResponse response = client.get(server.url(QStringLiteral("/hop/1")));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, QByteArray("arrived"));
    // The redirect answers' Location headers are not the final answer's.
    EXPECT_EQ(response.header("Location"), QString());
    // 15 redirect answers and the final one.
    EXPECT_EQ(server.requests().size(), 16);
}

TEST(HttpClient, GetFailsOnThe16thRedirect)
{
    TlsTestServer server;
    chainRedirects(server, 16);
    HttpClient client(trustingTestCa());
    const QString url = server.url(QStringLiteral("/hop/1"));

    // The message names the URL first asked for, not the hop at which the client gave up.
    EXPECT_EQ(errorOf([&] { client.get(url); }), failureText(url, QStringLiteral("Maximum (15) redirects followed")));
    // The redirects from /hop/1 to /hop/16 were all received, but the 16th was not followed:
    // /hop/17, which holds the body, was never requested.
    EXPECT_EQ(server.requests().size(), 16);
}

TEST(HttpClient, RedirectsToPlainHttpAreNotFollowed)
{
    TlsTestServer server;
    // Only the scheme of the target changes; host and port remain those of the running server.
    server.answer(QStringLiteral("/list"),
                  TestReply::redirect(
                      server.url(QStringLiteral("/plain")).replace(QStringLiteral("https:"), QStringLiteral("http:"))));
    HttpClient client(trustingTestCa());
    const QString url = server.url(QStringLiteral("/list"));

    const QString message = errorOf([&] { client.get(url); });
    EXPECT_TRUE(message.startsWith(failureText(url, QString()))) << message.toStdString();
    // The quoted scheme in the reason shows that the protocol was refused, rather than that an
    // exchange with the TLS port failed.
    EXPECT_TRUE(message.contains(QStringLiteral("\"http\""))) << message.toStdString();
    EXPECT_EQ(server.requests().size(), 1);

    // The same rule for a URL given directly: plain http fails without a redirect being involved,
    // and the request count stays at one.
    const QString plain = QStringLiteral("http://127.0.0.1:%1/list").arg(server.port());
    EXPECT_TRUE(errorOf([&] { client.get(plain); }).startsWith(failureText(plain, QString())));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(HttpClient, HeadFailsOnARedirectAndGetOnAnErrorStatusWithTheStatusLine)
{
    TlsTestServer server;
    // The target exists and would answer 200, so a HEAD that followed the redirect would succeed
    // and the expected error would be missing.
    server.answer(QStringLiteral("/moved"), TestReply::redirect(QStringLiteral("/list")));
    server.answer(QStringLiteral("/list"), TestReply::ok("x"));
    TestReply unavailable = TestReply::ok("busy");
    unavailable.status = 503;
    server.answer(QStringLiteral("/busy"), unavailable);
    HttpClient client(trustingTestCa());

    const QString moved = server.url(QStringLiteral("/moved"));
    EXPECT_EQ(errorOf([&] { client.head(moved); }), failureText(moved, QStringLiteral("HTTP/1.1 302 Found")));
    EXPECT_EQ(server.requests().size(), 1);

    // No answer is registered for this path, so the server's own 404 is what the client sees.
    const QString missing = server.url(QStringLiteral("/missing"));
    EXPECT_EQ(errorOf([&] { client.get(missing); }), failureText(missing, QStringLiteral("HTTP/1.1 404 Not Found")));
    // This answer has a body, yet the expected reason is the status line alone; "busy" does not
    // appear in it.
    const QString busy = server.url(QStringLiteral("/busy"));
    EXPECT_EQ(errorOf([&] { client.get(busy); }),
              failureText(busy, QStringLiteral("HTTP/1.1 503 Service Unavailable")));
}

TEST(HttpClient, HeadersAreLookedUpByNameWithoutCaseFirstOneTrimmed)
{
    TlsTestServer server;
    // Two headers whose names differ only in case, with different dates: the result shows which
    // one was taken. The first also has spaces and tabs at both ends, which must go while the
    // spaces inside the date stay.
    server.answer(QStringLiteral("/list"),
                  TestReply::ok("",
                                {{"last-MODIFIED", "  \tMon, 07 Apr 2025 08:00:00 GMT \t"},
                                 {"Last-Modified", "Tue, 08 Apr 2025 08:00:00 GMT"}}));
    HttpClient client(trustingTestCa());

    const HttpResponse response = client.head(server.url(QStringLiteral("/list")));
    EXPECT_EQ(response.header("Last-Modified"), QStringLiteral("Mon, 07 Apr 2025 08:00:00 GMT"));
    EXPECT_EQ(response.header("X-Absent"), QString());
}

TEST(HttpClient, TheSystemRootsDoNotTrustTheTestCa)
{
    TlsTestServer server;
    server.answer(QStringLiteral("/list"), TestReply::ok("x"));
    // With an empty CA file the client falls back on the system's roots, which do not include the
    // CA made for the tests.
    HttpClient client(HttpOptions{QString(), 10, 10});

    EXPECT_TRUE(errorOf([&] {
                    client.get(server.url(QStringLiteral("/list")));
                }).contains(QStringLiteral("SSL certificate problem")));
}

// Each time-out is the only short one, so the failure's text shows which
// one ended the request.
TEST(HttpClient, AServerThatAcceptsAndNeverAnswersFailsOnTheConnectTimeout)
{
    const SilentTcpListener listener;
    // Connect 1 s, stall 30 s. The TCP connection itself succeeds and then the TLS handshake gets
    // no reply, so this also shows that the connect time-out covers the handshake.
    HttpClient client(HttpOptions{TlsTestServer::caFile(), 1, 30});
    const QString url = listener.url(QStringLiteral("/list"));

    const QString message = errorOf([&] { client.get(url); });
    EXPECT_TRUE(message.startsWith(failureText(url, QString()))) << message.toStdString();
    // Either wording is accepted, since the text for a time-out in this phase is not fixed.
    EXPECT_TRUE(message.contains(QStringLiteral("timed out")) || message.contains(QStringLiteral("timeout")))
        << message.toStdString();
}

TEST(HttpClient, ATransferThatStallsFailsOnTheStallTimeout)
{
    TlsTestServer server;
    // Headers, then silence: libcurl averages the speed over a few seconds,
    // so a body byte would only delay the failure.
    TestReply stalling;
    // The body is empty, so the headers promise one byte that never comes.
    stalling.ending = TestReply::Ending::Stall;
    server.answerGet(QStringLiteral("/list"), stalling);
    // Connect 30 s, stall 1 s: the reverse of the silent listener's test.
    HttpClient client(HttpOptions{TlsTestServer::caFile(), 30, 1});
    const QString url = server.url(QStringLiteral("/list"));

    EXPECT_EQ(
        errorOf([&] { client.get(url); }),
        failureText(url, QStringLiteral("Operation too slow. Less than 1 bytes/sec transferred the last 1 seconds")));
}

TEST(HttpClient, ATransferPastItsDeadlineSaysSoWhateverTheMachinesLoad)
{
    // A byte every 200 ms never stalls, and would take a minute: only the
    // deadline can end it, and the reason names the deadline.
    TlsTestServer server;
    // 300 bytes at 200 ms each take 60 s; by the deadline of 1 s only about five have been sent.
    TestReply trickle = TestReply::ok(QByteArray(300, 'x'));
    trickle.ending = TestReply::Ending::Trickle;
    server.answerGet(QStringLiteral("/list"), trickle);
    // Both time-outs are far longer than the deadline set next, so neither can end the transfer
    // first.
    HttpOptions options{TlsTestServer::caFile(), 30, 30};
    options.deadline = QDeadlineTimer(std::chrono::seconds(1));
    HttpClient client(options);
    const QString url = server.url(QStringLiteral("/list"));

    // The reason is the program's own sentence in place of a libcurl text, and it is the same
    // whether the deadline passes during the transfer or before it.
    EXPECT_EQ(errorOf([&] { client.get(url); }),
              failureText(url, QStringLiteral("決められた時間内に終わりませんでした。")));
    // One already past never starts.
    options.deadline = QDeadlineTimer(0);
    // A timer of 0 ms has already expired when this client is built, so the request fails at once
    // with the same message.
    EXPECT_EQ(errorOf([&] { HttpClient(options).get(url); }),
              failureText(url, QStringLiteral("決められた時間内に終わりませんでした。")));
}
