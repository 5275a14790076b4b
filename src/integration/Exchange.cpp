/*
 * Sends one JSON push and turns what happens into a return value, an exception and log entries
 * through the caller's logger. An answer with a status outside 200..299 is set aside inside the
 * try and handled after it, so it is returned and never raised. A 2xx reply is mended, checked for
 * shape, logged and then read for its "status". Any exception except LogNotWritten is mapped to a
 * log status, logged and raised again as IntegrationError or TransportFailure.
 */
#include "integration/Exchange.h"

#include "integration/Protocol.h"

namespace trevalto::integration {

namespace {

// True for an empty view as well, so an empty body counts as blank, as does one of spaces or
// newlines.
bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

/// Reply handed back with the error it caused: the log keeps the reply, the error's text goes
/// to the message column.
class RejectedReply : public IntegrationError {
public:
    RejectedReply(std::string reply, const std::string& message)
        : IntegrationError(message), reply_(std::move(reply)) {}
    const std::string& reply() const { return reply_; }

private:
    std::string reply_;
};

// A string member gives its bare text without quotes; any other value is written back as JSON, so
// a "message" of 42 gives "42".
std::string memberText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : toJsonText(value);
}

}  // namespace

std::string redirectMessage(int statusCode, std::string_view location) {
    std::string text = "Redirecionamento " + std::to_string(statusCode);
    if (location.empty()) return text + " sem endereço de destino (Location)";
    return text + " para " + std::string(location);
}

std::string serviceAddress(std::string_view baseUrl, std::string_view service) {
    if (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
    std::string address(baseUrl);
    address += '/';
    address += service;
    return address;
}

std::string exchangeJson(const HttpClient& http, const std::optional<ApiEndpoint>& api,
                         std::string_view operacao, std::string_view service,
                         const std::string& jsonText, std::string_view jsonRetorno, int& statusCode,
                         const ExchangeLogger& log, ExchangeWatcher* watcher) {
    // Returns before anything is sent or logged, leaving statusCode as the caller passed it.
    if (!api || api->url.empty()) return RetornaJsonErro("URL API não informado.");

    const OperationInfo operation = operationInfo(operacao);
    std::optional<HttpResponse> errorStatus;
    std::string result;
    try {
        std::string reply;
        // An operation with no HTTP method sends nothing: the empty reply goes straight to the
        // shape check and the log, with statusCode unchanged.
        if (!operation.httpMethod.empty()) {
            HttpRequest request;
            request.method = operation.httpMethod;
            request.url = serviceAddress(api->url, service);
            request.body = jsonText;
            request.userName = api->userName;
            request.password = api->password;
            HttpResponse response = http.send(request, watcher);
            if (response.statusCode < 200 || response.statusCode > 299) {
                errorStatus = std::move(response);
            } else {
                statusCode = response.statusCode;
                reply = std::move(response.body);
            }
        }
        if (!errorStatus) {
            reply = replaceMensagem(std::move(reply));
            if (!hasExpectedShape(reply)) throw RejectedReply(reply, kShapeErrorMessage);
            log({statusCode, reply, std::nullopt});
            // Any jsonRetorno other than "N" hands back the mended reply text without reading its
            // "status".
            if (jsonRetorno != "N") return reply;

            const Json parsed = Json::parse(reply, nullptr, false);
            // A text that names both members without being a JSON object is out of shape too.
            if (!parsed.is_object()) throw RejectedReply(reply, kShapeErrorMessage);
            const auto status = parsed.find("status");
            if (status == parsed.end()) return reply;
            if (status->is_string() && status->get<std::string>() == "OK") return "OK";
            const auto message = parsed.find("message");
            throw IntegrationError(message != parsed.end() ? memberText(*message) : reply);
        }
    } catch (const LogNotWritten&) {
        throw;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        // Every failure is logged with this status unless the transport error is a refused
        // connection or a time-out.
        int logged = kStatusOtherFailure;
        const auto* transport = dynamic_cast<const HttpTransportError*>(&e);
        if (transport) {
            if (transport->kind() == HttpTransportError::Kind::ConnectionRefused)
                logged = kStatusConnectionRefused;
            else if (transport->kind() == HttpTransportError::Kind::TimedOut)
                logged = kStatusTimedOut;
        }
        // A rejected reply is logged as it came, with the error as message; any other failure logs
        // the error document built from its text, marked as a transport failure when it is one.
        if (auto* rejected = dynamic_cast<const RejectedReply*>(&e)) {
            log({logged, rejected->reply(), message});
        } else {
            log({logged, RetornaJsonErro(message), std::nullopt, transport != nullptr});
        }
        if (transport) throw TransportFailure(transport->kind(), message);
        throw IntegrationError(message);
    }

    // An answer with an error status: handed back as it came, not raised.
    statusCode = errorStatus->statusCode;
    if (statusCode >= 300 && statusCode <= 399) {
        // A redirect is not followed; its body is mostly empty, so the log says where it
        // pointed.
        const std::string message = redirectMessage(statusCode, errorStatus->location);
        // A redirect with a body keeps that body as the result; only a blank one is replaced by
        // the error document.
        result = isBlank(errorStatus->body) ? RetornaJsonErro(message) : errorStatus->body;
        log({statusCode, result, message});
        return result;
    }
    // Outside the redirect range, only a blank 403 is replaced; any other body goes back as it
    // came and is logged as both reply and message.
    result = (statusCode == 403 && isBlank(errorStatus->body))
                 ? RetornaJsonErro("403 : Permissão negada")
                 : errorStatus->body;
    log({statusCode, result, result});
    return result;
}

}  // namespace trevalto::integration
