#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "integration/HttpClient.h"

namespace trevalto::integration {

/// A configured API as read from quelt_mat.integracao_api.
struct ApiEndpoint {
    std::string url;  // base address; one trailing slash is ignored
    std::string userName;
    std::string password;
};

/// What one exchange leaves in the integration log.
struct ExchangeLog {
    int statusCode = 0;
    std::string reply;                   // json_retorno
    std::optional<std::string> message;  // mensagem_retorno when it is not the reply
    bool transport = false;              // the exchange got no answer (TransportFailure)
};

using ExchangeLogger = std::function<void(const ExchangeLog&)>;

/// Failure of a push that the caller must see: the server's rejection, a reply out of shape,
/// a connection failure. The message is for the user.
class IntegrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The exchange got no usable answer (no connection, time-out, unknown host, certificate
/// refused, reply too large, cancelled). The message is the HTTP library's wording, which the
/// log keeps; the user is told in a sentence of the kind (see Mensagens.h).
class TransportFailure : public IntegrationError {
public:
    TransportFailure(HttpTransportError::Kind kind, const std::string& message)
        : IntegrationError(message), kind_(kind) {}
    HttpTransportError::Kind kind() const { return kind_; }

private:
    HttpTransportError::Kind kind_;
};

/// The exchange took place but its log row could not be written: the message says what the
/// API answered and why the log failed, so the fact that the API was called is never lost.
/// Thrown by the logger; the exchange passes it on unchanged.
class LogNotWritten : public IntegrationError {
public:
    using IntegrationError::IntegrationError;
};

/// What the log says of a redirect that was not followed: its status and where it pointed
/// ("Redirecionamento 301 para https://api.example/v2/produtos").
std::string redirectMessage(int statusCode, std::string_view location);

/// Address of a service: the base URL without its trailing slash, "/", the service path.
std::string serviceAddress(std::string_view baseUrl, std::string_view service);

/// Sends jsonText to the API's service with the method of the operation letter and works out
/// the result:
///  - no API or no URL: the error document "URL API não informado.", nothing sent or logged;
///  - an answer with a status outside 200..299: the error body (for a blank 403 the error
///    document "403 : Permissão negada"), logged with that status, nothing raised; a redirect
///    (3xx, never followed) is logged with redirectMessage as its message, and a blank one
///    gives the error document of that message;
///  - a 2xx answer: the first "mensagem" becomes "message"; the answer must name "status"
///    and "message"; it is logged; with jsonRetorno "N" the result is "OK" when its "status"
///    is "OK", the answer when it has no "status", and otherwise the server's "message" is
///    raised; with any other jsonRetorno the result is the answer;
///  - any failure: logged (10061 for a refused connection, -1 for a time-out, else 404) with
///    the answer set aside or the error document, then raised as IntegrationError
///    (TransportFailure when the exchange got no usable answer).
/// statusCode receives the answer's status when there is one. The watcher, when given, may
/// stop the exchange while it runs (a TransportFailure of the kind Cancelled, logged as 404).
/// A LogNotWritten raised by the logger ends the exchange at once, passed on unchanged.
std::string exchangeJson(const HttpClient& http, const std::optional<ApiEndpoint>& api,
                         std::string_view operacao, std::string_view service,
                         const std::string& jsonText, std::string_view jsonRetorno, int& statusCode,
                         const ExchangeLogger& log, ExchangeWatcher* watcher = nullptr);

}  // namespace trevalto::integration
