// SPDX-License-Identifier: GPL-3.0-or-later
#include "trucks/HttpClient.h"

#include "base/TrinketeerError.h"

#include <QCoreApplication>
#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace {

const char* const UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
const char* const AcceptHeader = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

void initialiseCurlOnce()
{
    // libcurl's global set-up is not safe to race; the first request does it.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
        throw TrinketeerError(QString::fromUtf8(curl_easy_strerror(result)));
}

QString failureText(const QString& url, const QString& reason)
{
    return QCoreApplication::translate("HttpClient", "\"%1\" を取得できません。%2").arg(url, reason);
}

QString outOfTimeText()
{
    return QCoreApplication::translate("HttpClient", "決められた時間内に終わりませんでした。");
}

// What the transfer collects while it runs. A new status line starts a new
// response (a redirect or an interim answer), so only the final response's
// headers are kept.
struct Transfer {
    qsizetype maxBody = 0;
    bool tooLarge = false;
    QDeadlineTimer deadline;
    bool outOfTime = false;
    QByteArray body;
    QByteArray statusLine;
    QList<QPair<QByteArray, QByteArray>> headers;
};

// libcurl asks about once a second, and whenever data moves: the deadline
// is ours alone, so that the reason a transfer ended never depends on
// which of two timers fired first.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (!transfer->deadline.hasExpired())
        return 0;
    transfer->outOfTime = true;
    return 1; // ends the transfer
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const auto bytes = static_cast<qsizetype>(size * count);
    if (bytes > transfer->maxBody - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0; // ends the transfer
    }
    transfer->body.append(data, bytes);
    return size * count;
}

size_t onHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const QByteArray line(data, static_cast<qsizetype>(size * count));
    if (line.startsWith("HTTP/")) {
        transfer->statusLine = line.trimmed();
        transfer->headers.clear();
    } else if ((line.startsWith(' ') || line.startsWith('\t')) && !transfer->headers.isEmpty()) {
        // An obsolete folded line continues the previous header's value.
        QByteArray& value = transfer->headers.last().second;
        value = (value + ' ' + line.trimmed()).trimmed();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        transfer->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

QString HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(value).trimmed();
    }
    return QString();
}

HttpClient::HttpClient(HttpOptions options)
    : options_(std::move(options))
{
}

HttpResponse HttpClient::get(const QString& url)
{
    return perform(Method::Get, url);
}

HttpResponse HttpClient::head(const QString& url)
{
    return perform(Method::Head, url);
}

HttpResponse HttpClient::perform(Method method, const QString& url)
{
    initialiseCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw TrinketeerError(failureText(url, QString::fromUtf8(curl_easy_strerror(CURLE_OUT_OF_MEMORY))));
    std::unique_ptr<curl_slist, CurlDeleter> requestHeaders(curl_slist_append(nullptr, AcceptHeader));

    if (options_.deadline.hasExpired())
        throw TrinketeerError(failureText(url, outOfTimeText()));
    Transfer transfer;
    transfer.maxBody = options_.maxBodyBytes;
    transfer.deadline = options_.deadline;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray caFile = options_.caFile.toLocal8Bit();
    CURL* handle = curl.get();

    bool set = true;
    auto option = [&](CURLoption name, auto value) { set = set && curl_easy_setopt(handle, name, value) == CURLE_OK; };
    option(CURLOPT_ERRORBUFFER, errorText);
    option(CURLOPT_URL, urlBytes.constData());
    option(CURLOPT_NOSIGNAL, 1L);
    // Plain http would let anyone on the way change the truck list, so
    // neither the URL nor a redirect may lead there.
    option(CURLOPT_PROTOCOLS_STR, "https");
    option(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    option(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // A direct connection whatever the environment's proxy variables say.
    option(CURLOPT_PROXY, "");
    option(CURLOPT_NOPROXY, "*");
    option(CURLOPT_USERAGENT, UserAgent);
    option(CURLOPT_HTTPHEADER, requestHeaders.get());
    option(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    option(CURLOPT_SSL_VERIFYPEER, 1L);
    option(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.isEmpty()) {
        // Only the named authorities, not the system's as well.
        option(CURLOPT_CAINFO, caFile.constData());
        // A TLS backend without CA folders (Schannel) has none to leave out.
        const CURLcode noPath = curl_easy_setopt(handle, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        set = set && (noPath == CURLE_OK || noPath == CURLE_NOT_BUILT_IN);
    }
    // Schannel (Windows) checks revocation, which would fail outright when a
    // certificate names no revocation list or its server is out of reach;
    // other backends ignore the flag.
    option(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT));
    option(CURLOPT_CONNECTTIMEOUT, static_cast<long>(options_.connectTimeoutSeconds));
    option(CURLOPT_LOW_SPEED_LIMIT, 1L);
    option(CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.stallTimeoutSeconds));
    if (!options_.deadline.isForever()) {
        option(CURLOPT_NOPROGRESS, 0L);
        option(CURLOPT_XFERINFOFUNCTION, onProgress);
        option(CURLOPT_XFERINFODATA, &transfer);
    }
    option(CURLOPT_HEADERFUNCTION, onHeaderLine);
    option(CURLOPT_HEADERDATA, &transfer);
    option(CURLOPT_WRITEFUNCTION, onBody);
    option(CURLOPT_WRITEDATA, &transfer);
    if (method == Method::Get) {
        option(CURLOPT_FOLLOWLOCATION, 1L);
        option(CURLOPT_MAXREDIRS, MaxRedirects);
    } else {
        option(CURLOPT_NOBODY, 1L);
        option(CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (!set)
        throw TrinketeerError(failureText(url, QStringLiteral("libcurl does not support a required option")));

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK && transfer.tooLarge) {
        throw TrinketeerError(failureText(
            url,
            QCoreApplication::translate("HttpClient", "答えが %1 バイトを超えています。").arg(options_.maxBodyBytes)));
    }
    if (result != CURLE_OK && transfer.outOfTime)
        throw TrinketeerError(failureText(url, outOfTimeText()));
    if (result != CURLE_OK) {
        const QString reason = errorText[0] != '\0' ? QString::fromLocal8Bit(errorText).trimmed()
                                                    : QString::fromUtf8(curl_easy_strerror(result));
        throw TrinketeerError(failureText(url, reason));
    }

    HttpResponse response;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (response.status < 200 || response.status > 299)
        throw TrinketeerError(failureText(url, QString::fromLatin1(transfer.statusLine)));
    response.body = std::move(transfer.body);
    response.headers = std::move(transfer.headers);
    return response;
}
