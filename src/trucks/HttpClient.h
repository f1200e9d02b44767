// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small blocking HTTPS client for the truck-list server: GET into memory
// and HEAD, with the fixed request settings the server has always seen
// (HTTP/1.1, no proxy, no authentication, its User-Agent and Accept).

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QString>

struct HttpOptions {
    // Certificate authorities to trust instead of the system's roots; empty
    // means the system's roots.
    QString caFile;
    // A connection (TCP and TLS handshake) that takes longer fails.
    int connectTimeoutSeconds = 15;
    // A transfer in which no byte arrives for this long fails.
    int stallTimeoutSeconds = 30;
    // Every request ends by then, however slowly the bytes keep coming; one
    // timer may be shared by several requests. Forever by default.
    QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);
    // A body larger than this fails without being read further.
    qsizetype maxBodyBytes = 1024 * 1024;
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
    // The headers of the final response, in the order received.
    QList<QPair<QByteArray, QByteArray>> headers;

    // The value of the first header of that name (compared without regard
    // to case), with surrounding white space removed; empty if absent.
    QString header(const QByteArray& name) const;
};

// Every failure (transport, TLS, a status outside 200-299) throws
// TrinketeerError with a text that says what failed and names the URL.
// Only https URLs are fetched, and redirects lead only to https URLs.
class HttpClient {
public:
    explicit HttpClient(HttpOptions options);

    // Follows up to 15 redirects in a row; a 16th fails.
    HttpResponse get(const QString& url);
    // Follows no redirect: a 3xx answer fails.
    HttpResponse head(const QString& url);

    static constexpr long MaxRedirects = 15;

private:
    enum class Method { Get, Head };
    HttpResponse perform(Method method, const QString& url);

    HttpOptions options_;
};
