#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstddef>

#include "integration/HttpClient.h"

namespace trevalto::integration {

/// The push's messages for the user, in the module's active language. The HTTP library's own
/// wording of a failure stays in the integration log for the technician; the user reads a
/// short sentence that names the API.
class Mensagens {
    Q_DECLARE_TR_FUNCTIONS(trevalto::integration::Mensagens)

public:
    /// The sentence of a transport failure of the API named api. limitBytes is the reply
    /// size limit (for a reply too large); technical the library's text, which only a
    /// failure of no known kind shows.
    static QString falhaTransporte(HttpTransportError::Kind kind, const QString& api,
                                   std::size_t limitBytes, const QString& technical);

    /// The exchange took place, its log row could not be written: what the API answered
    /// (the log's outcome, and its text when the exchange failed) and the database's reason.
    static QString logNaoGravado(const QString& api, const QString& situacao,
                                 const QString& resposta, bool falhou, const QString& motivo);

    /// "Erro ao comunicar com o WebHooks ", which the editors put before the cause of a failed
    /// push.
    static QString erroWebHooks();

    /// A save in the mode "gravar e enviar depois" whose push met a transport failure
    /// (causa, in a sentence of falhaTransporte): saved, and to be sent later.
    static QString gravadoEnvioPendente(const QString& api, const QString& causa);

    /// A size in bytes as the user reads it ("1 MiB", "512 KiB", "300 bytes").
    static QString tamanho(std::size_t bytes);
};

}  // namespace trevalto::integration
