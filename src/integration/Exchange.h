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
};

using ExchangeLogger = std::function<void(const ExchangeLog&)>;

/// Failure of a push that the caller must see: the server's rejection, a reply out of shape,
/// a connection failure. The message is for the user.
class IntegrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Address of a service: the base URL without its trailing slash, "/", the service path.
std::string serviceAddress(std::string_view baseUrl, std::string_view service);

/// Sends jsonText to the API's service with the method of the operation letter and works out
/// the result:
///  - no API or no URL: the error document "URL API não informado.", nothing sent or logged;
///  - an answer with a status outside 200..299: the error body (for a blank 403 the error
///    document "403 : Permissão negada"), logged with that status, nothing raised;
///  - a 2xx answer: the first "mensagem" becomes "message"; the answer must name "status"
///    and "message"; it is logged; with jsonRetorno "N" the result is "OK" when its "status"
///    is "OK", the answer when it has no "status", and otherwise the server's "message" is
///    raised; with any other jsonRetorno the result is the answer;
///  - any failure: logged (10061 for a refused connection, -1 for a time-out, else 404) with
///    the answer set aside or the error document, then raised as IntegrationError.
/// statusCode receives the answer's status when there is one.
std::string exchangeJson(const HttpClient& http, const std::optional<ApiEndpoint>& api,
                         std::string_view operacao, std::string_view service,
                         const std::string& jsonText, std::string_view jsonRetorno, int& statusCode,
                         const ExchangeLogger& log);

}  // namespace trevalto::integration
