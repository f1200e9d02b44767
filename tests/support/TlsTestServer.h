// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real HTTPS server on 127.0.0.1 for tests (cpp-httplib's SSLServer in a
// thread of its own). A test says how each path is answered, points the
// client at url() with TestCertificates::instance().caFile, and afterwards
// reads what the server received. Stops when destroyed.

#include "support/TestCertificates.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// How the server answers one request.
struct TestReply {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    // Complete: the answer as given. Stall and Close: the headers promise one
    // byte more than the body, and after the body the server either holds
    // the connection without sending another byte until it stops (Stall) or
    // closes it (Close). Trickle: the body, one byte every 200 ms.
    enum class Ending { Complete, Stall, Close, Trickle };
    Ending ending = Ending::Complete;

    static TestReply ok(QByteArray body, HeaderList headers = {});
    static TestReply redirect(const QString& location, int status = 302);
};

struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QByteArray version;
    HeaderList headers;

    // The first header of that name (compared without regard to case);
    // empty if absent.
    QByteArray header(const QByteArray& name) const;
};

class TlsTestServer {
public:
    enum class Identity { Localhost, OtherHost, UnknownCa };

    explicit TlsTestServer(Identity identity = Identity::Localhost);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // May be called while the server runs. A path without an answer gets 404.
    void answerGet(const QString& path, TestReply reply);
    void answerHead(const QString& path, TestReply reply);
    // The same answer for GET and HEAD.
    void answer(const QString& path, const TestReply& reply);

    int port() const;
    // "127.0.0.1:<port>", the form of a host setting.
    QString host() const;
    // "https://127.0.0.1:<port>" + path.
    QString url(const QString& path) const;
    // The CA that signed the Localhost and OtherHost certificates.
    static QString caFile();

    QList<ReceivedRequest> requests() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A TCP listener on 127.0.0.1 whose connections are accepted and never sent
// a byte, not even a TLS handshake.
class SilentTcpListener {
public:
    SilentTcpListener();
    ~SilentTcpListener();
    SilentTcpListener(const SilentTcpListener&) = delete;
    SilentTcpListener& operator=(const SilentTcpListener&) = delete;

    QString url(const QString& path) const;

private:
    int socket_ = -1;
    int port_ = 0;
};
