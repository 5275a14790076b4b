#include "integration/Protocol.h"

namespace trevalto::integration {

const char* const kShapeErrorMessage =
    "Atenção Json fora do padrão esperado pelo Trevalto ERP! Campos esperados: status e "
    "message, por favor verifique!";

OperationInfo operationInfo(std::string_view code) {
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
    if (const auto at = reply.find(from); at != std::string::npos)
        reply.replace(at, from.size(), to);
    return reply;
}

bool hasExpectedShape(std::string_view reply) {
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
    const Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_number()) return parsed;
    return 0;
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
