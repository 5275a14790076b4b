#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

namespace trevalto::integration {

/// Limits and trust settings of the HTTP client. A dead API must not hang the screen: the
/// connect and total time-outs always apply.
struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{60'000};
    /// PEM file of the certificate authorities to trust; empty: the system's trust store.
    std::string caFile;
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

/// The final answer of the server, whatever its status.
struct HttpResponse {
    int statusCode = 0;
    std::string body;
};

/// The exchange did not produce an answer (no connection, time-out, TLS refusal...). The
/// message never carries the credentials of the request.
class HttpTransportError : public std::runtime_error {
public:
    enum class Kind { ConnectionRefused, TimedOut, Tls, Other };
    HttpTransportError(Kind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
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
    /// HttpTransportError when no answer could be had.
    HttpResponse send(const HttpRequest& request) const;

    /// Text of the refused-connection failure, worded as the socket layer words it (the
    /// log classification looks for the code in it).
    static std::string connectionRefusedMessage();

    /// Closes the kept handles and their connections (at module shut-down).
    static void closeIdleConnections();

private:
    HttpSettings settings_;
};

}  // namespace trevalto::integration
