/*
 * Builds the push's user-facing sentences through tr(), so each follows the module's active
 * language. A transport failure becomes one short sentence per known kind that names the API. Only
 * an unknown kind adds the library's technical text. Sizes are written in the largest binary unit
 * that divides them exactly.
 */
#include "integration/Mensagens.h"

#include "platform/text/FormatFloat.h"

namespace trevalto::integration {

QString Mensagens::erroWebHooks() { return tr("Erro ao comunicar com o WebHooks "); }

QString Mensagens::gravadoEnvioPendente(const QString& api, const QString& causa) {
    return tr("O registro foi gravado. O envio para a API %1 ficou pendente e será feito depois "
              "(Pendências de Integração):\n%2")
        .arg(api, causa);
}

QString Mensagens::tamanho(std::size_t bytes) {
    constexpr std::size_t kib = 1024, mib = kib * 1024;
    // with the module's separators, as every number the user reads
    const auto numero = [](std::size_t n) { return text::formatFloat(QStringLiteral(",0"), double(n)); };
    // Takes the largest unit that divides the size exactly. 1048576 gives "1 MiB" and 524288 gives
    // "512 KiB", while 1536 is not a whole number of KiB and stays in bytes.
    if (bytes >= mib && bytes % mib == 0) return tr("%1 MiB").arg(numero(bytes / mib));
    if (bytes >= kib && bytes % kib == 0) return tr("%1 KiB").arg(numero(bytes / kib));
    return tr("%1 bytes").arg(numero(bytes));
}

QString Mensagens::falhaTransporte(HttpTransportError::Kind kind, const QString& api,
                                   std::size_t limitBytes, const QString& technical) {
    using Kind = HttpTransportError::Kind;
    switch (kind) {
        case Kind::TimedOut:
            return tr("A API %1 não respondeu a tempo.").arg(api);
        case Kind::ConnectionRefused:
            return tr("A API %1 recusou a conexão: o serviço não está no ar.").arg(api);
        case Kind::UnknownHost:
            return tr("O endereço da API %1 não foi encontrado.").arg(api);
        case Kind::Tls:
            return tr("O certificado da API %1 foi recusado.").arg(api);
        case Kind::ReplyTooLarge:
            // Only this kind uses limitBytes, written through tamanho so the limit reads as the
            // user reads other sizes.
            return tr("A resposta da API %1 passou do limite de %2.").arg(api, tamanho(limitBytes));
        case Kind::Cancelled:
            return tr("O envio para a API %1 foi cancelado.").arg(api);
        case Kind::Other:
            break;
    }
    // Kind::Other breaks out of the switch to this line, the only sentence that carries the
    // technical text.
    return tr("Falha na comunicação com a API %1: %2").arg(api, technical);
}

QString Mensagens::logNaoGravado(const QString& api, const QString& situacao,
                                 const QString& resposta, bool falhou, const QString& motivo) {
    // When the exchange failed, the API's reply text (resposta) goes into the sentence beside the
    // outcome; otherwise resposta is left out.
    if (falhou)
        return tr("A API %1 foi chamada (%2: %3), mas o log da integração não pôde ser gravado: "
                  "%4")
            .arg(api, situacao, resposta, motivo);
    return tr("A API %1 foi chamada (%2), mas o log da integração não pôde ser gravado: %3")
        .arg(api, situacao, motivo);
}

}  // namespace trevalto::integration
