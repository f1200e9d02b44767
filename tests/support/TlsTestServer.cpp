// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TlsTestServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Runs an HTTPS server on the loopback address inside the test program, with replies set per
// method and path, and logs the requests it gets. TlsTestServer passes its calls to Impl, whose
// own thread listens while handle runs on the server's threads; one mutex guards the replies, the
// log and the stop flag they share with the test. Replies can be complete, slow, cut short or
// stalled, and the waiting ones are woken at destruction. SilentTcpListener is the case below
// that: connections open, but no TLS handshake is ever answered.
const char* const LocalAddress = "127.0.0.1";

CertificateAndKey identityFiles(TlsTestServer::Identity identity)
{
    const TestCertificates& certificates = TestCertificates::instance();
    switch (identity) {
    case TlsTestServer::Identity::OtherHost:
        return certificates.otherHost;
    case TlsTestServer::Identity::UnknownCa:
        return certificates.unknownCa;
    case TlsTestServer::Identity::Localhost:
        break;
    }
    return certificates.localhost;
}

} // namespace

TestReply TestReply::ok(QByteArray body, HeaderList headers)
{
    TestReply reply;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

TestReply TestReply::redirect(const QString& location, int status)
{
    TestReply reply;
    reply.status = status;
    reply.headers = {{"Location", location.toUtf8()}};
    return reply;
}

// Names compare without regard to case and the first match wins when a header is repeated. A
// missing header and an empty one both give an empty array.
QByteArray ReceivedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

class TlsTestServer::Impl {
public:
    explicit Impl(const CertificateAndKey& files)
        : certificate_(files.certificateFile.toLocal8Bit())
        , key_(files.keyFile.toLocal8Bit())
        , server_(certificate_.constData(), key_.constData())
    {
        if (!server_.is_valid())
            throw std::runtime_error("the test server cannot load " + certificate_.toStdString());
        // A client that went away must not hold up stop() for long.
        server_.set_keep_alive_timeout(1);
        // httplib sends HEAD requests to the Get handlers too, so this one handler serves both and
        // tells them apart by request.method.
        server_.Get(
            ".*", [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
        // Binding happens here rather than on the thread, so the port is known and a failure can
        // throw before any thread exists.
        port_ = server_.bind_to_any_port(LocalAddress);
        if (port_ <= 0)
            throw std::runtime_error("the test server cannot bind to a port");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            // Also set when listening fails at once; without it the constructor would wait for
            // ever for a server that never runs.
            listenEnded_ = true;
        });
        // stop() does nothing until the server runs, so a test that ends at
        // once would leave the thread listening for ever. Connections made
        // meanwhile wait in the backlog.
        while (!server_.is_running() && !listenEnded_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The order matters: handlers held in a slow or stalled reply must be woken before the join,
    // since listening does not return until the server's workers have finished. The flag is set
    // under the mutex so that a handler about to wait cannot miss the wake-up.
    ~Impl()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        server_.stop();
        thread_.join();
    }

    // Replaces an earlier reply for the same method and path. It may be called while the server
    // runs; a request already being answered keeps its own copy.
    void setReply(const QByteArray& method, const QString& path, TestReply reply)
    {
        std::lock_guard lock(mutex_);
        replies_[{method, path.toUtf8()}] = std::move(reply);
    }

    QList<ReceivedRequest> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    int port() const { return port_; }

private:
    void handle(const httplib::Request& request, httplib::Response& response)
    {
        ReceivedRequest received;
        received.method = QByteArray::fromStdString(request.method);
        received.path = QByteArray::fromStdString(request.path);
        received.version = QByteArray::fromStdString(request.version);
        for (const auto& [name, value] : request.headers)
            received.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});

        TestReply reply;
        {
            std::lock_guard lock(mutex_);
            // Logged before the lookup, so requests that end in 404 also show up in requests().
            requests_.append(received);
            const auto found = replies_.find({received.method, received.path});
            if (found == replies_.end()) {
                response.status = 404;
                return;
            }
            // Copied, so the lock can go before the reply is sent.
            reply = found->second;
        }

        response.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            response.set_header(name.toStdString(), value.toStdString());
        if (reply.ending == TestReply::Ending::Complete) {
            response.set_content(reply.body.toStdString(), "text/plain");
            return;
        }
        const std::string body = reply.body.toStdString();
        if (reply.ending == TestReply::Ending::Trickle) {
            // Sends one byte per call, about 200 ms apart, so a 5-byte body takes about a second.
            // The body is captured by value because httplib calls the provider after handle has
            // returned.
            response.set_content_provider(
                body.size(), "text/plain", [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                    std::unique_lock lock(mutex_);
                    if (stopped_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; }))
                        return false;
                    // Writing without the lock keeps a slow client from blocking other requests
                    // and the test's own calls.
                    lock.unlock();
                    return sink.write(body.data() + offset, 1);
                });
            return;
        }
        const bool stall = reply.ending == TestReply::Ending::Stall;
        // Promises one byte more than it sends: a 10-byte body is announced as 11, so the client
        // can tell that the reply is incomplete. Returning false then drops the connection, at
        // once or, for a stall, when the server is being destroyed.
        response.set_content_provider(body.size() + 1, "text/plain",
                                      [this, body, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0 && !body.empty())
                                              sink.write(body.data(), body.size());
                                          if (stall) {
                                              std::unique_lock lock(mutex_);
                                              stopped_.wait(lock, [this] { return stopping_; });
                                          }
                                          return false;
                                      });
    }

    // The two paths are declared before server_, which is built from pointers into them.
    QByteArray certificate_;
    QByteArray key_;
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> listenEnded_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<QByteArray, QByteArray>, TestReply> replies_;
    QList<ReceivedRequest> requests_;
};

TlsTestServer::TlsTestServer(Identity identity)
    : impl_(std::make_unique<Impl>(identityFiles(identity)))
{
}

// Defined here, where Impl is complete, as the unique_ptr needs in order to delete it.
TlsTestServer::~TlsTestServer() = default;

void TlsTestServer::answerGet(const QString& path, TestReply reply)
{
    impl_->setReply("GET", path, std::move(reply));
}

void TlsTestServer::answerHead(const QString& path, TestReply reply)
{
    impl_->setReply("HEAD", path, std::move(reply));
}

// Sets two separate entries, so a later answerGet or answerHead can still change one of them.
void TlsTestServer::answer(const QString& path, const TestReply& reply)
{
    answerGet(path, reply);
    answerHead(path, reply);
}

int TlsTestServer::port() const
{
    return impl_->port();
}

QString TlsTestServer::host() const
{
    // The numeric address passes the host check with the localhost certificate, which lists it
    // beside the name.
    return QStringLiteral("%1:%2").arg(QLatin1String(LocalAddress)).arg(port());
}

QString TlsTestServer::url(const QString& path) const
{
    return QStringLiteral("https://") + host() + path;
}

QString TlsTestServer::caFile()
{
    return TestCertificates::instance().caFile;
}

QList<ReceivedRequest> TlsTestServer::requests() const
{
    return impl_->requests();
}

SilentTcpListener::SilentTcpListener()
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        throw std::runtime_error("cannot open a socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the kernel pick a free one; getsockname below reads back which.
    address.sin_port = 0;
    ::inet_pton(AF_INET, LocalAddress, &address.sin_addr);
    socklen_t length = sizeof address;
    // The kernel completes each connection from the backlog; nothing here
    // ever reads or writes on it.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 16) != 0
        || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        // The socket is closed by hand first, because the destructor does not run when the
        // constructor throws.
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

SilentTcpListener::~SilentTcpListener()
{
    ::close(socket_);
}

QString SilentTcpListener::url(const QString& path) const
{
    // The path is added after the arg calls, so a "%1" inside it stays untouched. It should start
    // with a slash.
    return QStringLiteral("https://%1:%2").arg(QLatin1String(LocalAddress)).arg(port_) + path;
}
