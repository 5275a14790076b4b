#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace trevalto::integration {

using Json = nlohmann::ordered_json;

/// What an operation letter means to the exchange. Only the first character of the code
/// counts; letter case matters.
struct OperationInfo {
    std::string httpMethod;   // empty: nothing is sent
    std::string logName;      // written to integracao_log.identificador
    std::string payloadName;  // "operacao" of the payload document
};

/// I: POST, "INCLUSÃO"; U: PUT, "ALTERAÇÃO"; D: DELETE, "EXCLUSÃO"; G: nothing, "CONSULTA";
/// any other letter: nothing, "PATCH".
OperationInfo operationInfo(std::string_view code);

/// "delete" for D, "insert" for I, "update" for every other first letter.
std::string RetornaOperacao(std::string_view operacao);

/// How an exchange's status code is recorded in the log and on the resource row.
struct Outcome {
    std::string situacao;
    std::string ultimaMensagem;
    bool pending = false;  // integracao_log.resolve_integracao 1
};

/// Status code of a refused connection (the socket error code the log has always used).
inline constexpr int kStatusConnectionRefused = 10061;
/// Status code logged for a failure that produced no reply status.
inline constexpr int kStatusOtherFailure = 404;
/// Status code logged for an exchange that timed out: classified as an unknown error.
inline constexpr int kStatusTimedOut = -1;

Outcome classifyStatus(int statusCode);

/// Replaces the first "mensagem" member name (with its quotes) by "message", once.
std::string replaceMensagem(std::string reply);

/// The reply names both "status" and "message" somewhere in its text.
bool hasExpectedShape(std::string_view reply);

/// Message raised when a reply lacks "status" or "message".
extern const char* const kShapeErrorMessage;

/// Compact JSON text of the error document {"errorCode":"404","status":"Erro","message":...}.
std::string RetornaJsonErro(std::string_view message);

/// The header of every payload: "documento", "operacao" and "id_integracao" (a number whose
/// text is the identifier's), in this order. An identifier that is not a number counts as 0,
/// as it does when the record is looked up.
Json RetornaHeadJson(std::string_view documento, std::string_view operacao,
                     std::string_view idIntegracao);

/// Number value of an identifier's text as the host may type it (blanks around it, a sign,
/// leading zeros: " 007", "+7" are 7): integral text gives an integer, decimal text a
/// floating-point number, anything else 0.
Json identifierNumber(std::string_view text);

/// Compact UTF-8 text: members in order, no blanks, characters outside ASCII as they are.
std::string toJsonText(const Json& value);

}  // namespace trevalto::integration
