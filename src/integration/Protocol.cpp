/*
 * Maps operation letters and HTTP status codes to the texts the integration log records, and
 * builds pieces of the JSON exchanged. It covers each payload's header, the error document and
 * compact text output. The functions share no state. The situacao texts of classifyStatus are the
 * ones classeDe in Pendencias.cpp reads back.
 */
#include "integration/Protocol.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace trevalto::integration {

const char* const kShapeErrorMessage =
    "Atenção Json fora do padrão esperado pelo Trevalto ERP! Campos esperados: status e "
    "message, por favor verifique!";

OperationInfo operationInfo(std::string_view code) {
    // An empty code reads as '\0' and so takes the default, "PATCH", with nothing sent.
    const char letter = code.empty() ? '\0' : code.front();
    switch (letter) {
        case 'I':
            return {"POST", "INCLUSÃO", "insert"};
        case 'U':
            return {"PUT", "ALTERAÇÃO", "update"};
        case 'D':
            return {"DELETE", "EXCLUSÃO", "delete"};
        case 'G':
            return {"", "CONSULTA", "update"};
        default:
            return {"", "PATCH", "update"};
    }
}

std::string RetornaOperacao(std::string_view operacao) {
    return operationInfo(operacao).payloadName;
}

Outcome classifyStatus(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", false};
    // Codes outside the ranges fall to the unknown outcome: 450 gives "ERRO DESCONHECIDO", as does
    // kStatusTimedOut (-1).
    if (status >= 300 && status <= 414)
        return {"Integração Pendente (Cliente)", "Integração com pendências", true};
    if (status >= 500 && status <= 511)
        return {"Integração Pendente (Servidor)", "Integração com pendências", true};
    if (status == kStatusConnectionRefused)
        return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", true};
    return {"ERRO DESCONHECIDO", "Integração com pendências", true};
}

std::string replaceMensagem(std::string reply) {
    static constexpr std::string_view from = "\"mensagem\"";
    static constexpr std::string_view to = "\"message\"";
    // Only the first occurrence changes; a second "mensagem" stays as it was.
    if (const auto at = reply.find(from); at != std::string::npos)
        reply.replace(at, from.size(), to);
    return reply;
}

bool hasExpectedShape(std::string_view reply) {
    // Both are plain substring searches, so the words may appear anywhere, even inside values.
    return reply.find("status") != std::string_view::npos &&
           reply.find("message") != std::string_view::npos;
}

std::string toJsonText(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RetornaJsonErro(std::string_view message) {
    Json doc = Json::object();
    doc["errorCode"] = "404";
    doc["status"] = "Erro";
    doc["message"] = std::string(message);
    return toJsonText(doc);
}

Json identifierNumber(std::string_view text) {
    // As typed: blanks around it, a sign, leading zeros ("007", "+7" are 7).
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    // from_chars takes no '+', hence its removal above. After a '+' a '-' is refused ("+-7" gives
    // 0), and the first-character test keeps out "inf" and "nan".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) ||
                          (text.front() == '-' && !plus) || text.front() == '.'))
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "7x" gives 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    // Below 9.0e15 a double holds every whole number exactly, so "007" is stored as integer 7 and
    // written 7, not 7.0, while "1.5" stays 1.5.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) {
        const auto whole = static_cast<std::int64_t>(value);
        return whole;  // -0 is 0
    }
    return value;
}

Json RetornaHeadJson(std::string_view documento, std::string_view operacao,
                     std::string_view idIntegracao) {
    Json head = Json::object();
    head["documento"] = std::string(documento);
    head["operacao"] = std::string(operacao);
    head["id_integracao"] = identifierNumber(idIntegracao);
    return head;
}

}  // namespace trevalto::integration
