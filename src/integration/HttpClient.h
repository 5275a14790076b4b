#pragma once

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trevalto::integration {

/// Limits and trust settings of the HTTP client. A dead API must not hang the screen: the
/// connect and total time-outs always apply.
struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{60'000};
    /// PEM file of the certificate authorities to trust; empty: the system's trust store.
    std::string caFile;
    /// Largest reply read, in bytes: a longer one fails the exchange (1 MiB by default).
    std::size_t maxReplyBytes = std::size_t(1) << 20;
};

/// One request as the integration API expects it.
struct HttpRequest {
    std::string method;  // "POST", "PUT" or "DELETE"; the body goes with every one of them
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    std::string contentEncoding = "UTF-8";
    std::string accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
    std::string userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    bool basicAuthentication = true;
    std::string userName;
    std::string password;
};

/// The final answer of the server, whatever its status. The body is UTF-8: a reply that
/// declares another character set (ISO-8859-1, windows-1252...) was decoded from it, and
/// bytes that are not valid in their character set became U+FFFD.
struct HttpResponse {
    int statusCode = 0;
    std::string body;
    /// The character set the reply declared (lower case), empty when it declared none.
    std::string charset;
    /// Where a redirect (3xx) points, as an absolute address; empty when it names none.
    std::string location;
};

/// The exchange did not produce an answer (no connection, time-out, TLS refusal...). The
/// message never carries the credentials of the request.
class HttpTransportError : public std::runtime_error {
public:
    enum class Kind {
        ConnectionRefused,
        TimedOut,
        UnknownHost,
        Tls,            // the server's certificate refused, or no TLS session agreed
        ReplyTooLarge,  // the reply passed HttpSettings::maxReplyBytes
        Cancelled,      // the watcher of the exchange stopped it
        Other,
    };
    HttpTransportError(Kind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// The character set a Content-Type header declares ("text/html; charset=ISO-8859-1" gives
/// "iso-8859-1"), in lower case without quotes; empty when it declares none.
std::string charsetOf(std::string_view contentType);

/// A reply's bytes as UTF-8: decoded from the declared character set (none, "utf-8" or
/// "us-ascii": taken as UTF-8); every byte that is not valid in it, and every byte of a
/// character set the system cannot decode that is not valid UTF-8, becomes U+FFFD.
std::string replyToUtf8(std::string bytes, std::string_view charset);

/// Watches an exchange while it runs, on the thread that runs it: started() before the request
/// goes out, keepGoing() every few hundredths of a second until the answer is in (false stops
/// the exchange at once), finished() afterwards, whatever the outcome.
class ExchangeWatcher {
public:
    virtual ~ExchangeWatcher() = default;
    virtual void started() {}
    virtual bool keepGoing() = 0;
    virtual void finished() {}
};

/// Synchronous HTTP(S) client over libcurl. Certificates and host names are checked by the
/// TLS library's standard rules; redirects are not followed; no proxy is used.
///
/// The transfer handles of finished requests are kept for the next ones, so a server that
/// keeps connections alive is not connected to (and TLS not negotiated) again for every
/// request. Nothing else carries over from one request to the next: options are set anew
/// and cookies are dropped.
class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});

    const HttpSettings& settings() const { return settings_; }

    /// Sends the request and returns the server's answer (any status). Throws
    /// HttpTransportError when no answer could be had, when the reply passes the size limit
    /// or when the watcher stopped the exchange.
    HttpResponse send(const HttpRequest& request, ExchangeWatcher* watcher = nullptr) const;

    /// Text of the refused-connection failure, worded as the socket layer words it (the
    /// log classification looks for the code in it).
    static std::string connectionRefusedMessage();

    /// Closes the kept handles and their connections (at module shut-down).
    static void closeIdleConnections();

private:
    HttpSettings settings_;
};

}  // namespace trevalto::integration
