#include "integration/Push.h"


#include <QDateTime>

#include "integration/Mensagens.h"
#include "integration/Payloads.h"
#include "integration/Pendencias.h"
#include "integration/Protocol.h"
#include "integration/TF_ProgressoIntegracao.h"
#include "platform/db/Sql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

namespace trevalto::integration {

namespace {

/// The text of a failed push: "Erro ao comunicar com o WebHooks ", a line break and the
/// cause. (The original joined them with a carriage return on two of its screens and with
/// nothing on the third; a line break on all of them reads right everywhere.)
std::string mensagemDeFalha(const std::exception& e) {
    return (Mensagens::erroWebHooks() + QLatin1Char('\n') + QString::fromUtf8(e.what()))
        .toUtf8()
        .toStdString();
}

}  // namespace

bool pushRecord(db::Database& db, PushDocument document, double id, const QString& operacao,
                const IntegrationSettings& settings, ExchangeWatcher* watcher) {
    const QString idText = db::formatNumber(id);
    const QString retorno = QStringLiteral("N");
    bool ausente = false;
    try {
        QString resultado;
        bool ativo = false;
        switch (document) {
            case PushDocument::Material:
            case PushDocument::Product: {
                TProdutos produtos(db, settings);
                produtos.setWatcher(watcher);
                resultado = document == PushDocument::Material
                                ? produtos.Post_Produto(idText, operacao, retorno)
                                : produtos.Post_Produto_Novo(idText, operacao, retorno);
                ativo = produtos.recursoAtivo();
                ausente = produtos.registroAusente();
                break;
            }
            case PushDocument::Family: {
                TFamilia familia(db, settings);
                familia.setWatcher(watcher);
                resultado = familia.Post_Familia(idText, operacao, retorno);
                ativo = familia.recursoAtivo();
                ausente = familia.registroAusente();
                break;
            }
        }
        if (!ativo) return false;
        if (resultado != QStringLiteral("OK"))
            throw IntegrationError(resultado.toUtf8().toStdString());
    } catch (const std::exception& e) {
        throw PushError(mensagemDeFalha(e), ausente);
    }
    return true;
}

namespace {

/// The workstation's clock, whole seconds.
QDateTime agora() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

/// Sends, once the save committed, the push it wrote as pending (the row idPendente): claimed
/// first, so that a replay running now does not send it too, and only while the row still
/// waits. A transport failure leaves that row pending, noted with the failure (no second row:
/// the row already stands for the push), and the user is told, once, that the record was
/// saved and will be sent; a refusal by the API is logged and shown as in the default mode.
/// Nothing is raised: the save stands.
void enviaDepois(db::Database& db, const PushPreparado& push, const QString& operacao,
                 double idPendente, bool reservada) {
    try {
        const QString identificador =
            QString::fromUtf8(operationInfo(operacao.toUtf8().toStdString()).logName);
        // Claimed with the pending row; when a replay held the record then, claimed now.
        const std::unique_ptr<ReservaDeEnvio> reservaPtr =
            reservada
                ? ReservaDeEnvio::jaObtida(db, push.recurso, identificador, push.chave, idPendente)
                : std::make_unique<ReservaDeEnvio>(db, push.recurso, identificador, push.chave,
                                                   idPendente);
        ReservaDeEnvio& reserva = *reservaPtr;
        if (!reserva.obtida()) return;  // a replay sends it or sent it
        const std::unique_ptr<ProgressoIntegracao> progresso =
            ProgressoIntegracao::paraTela(kApiWebhooks);
        QString resultado;
        try {
            resultado = enviaPreparado(db, integrationSettings(), push, operacao,
                                       QStringLiteral("N"), progresso.get(), false);
        } catch (const TransportFailure& e) {
            // The pending row stays, with the failure's outcome and text on it.
            const QString texto = QString::fromUtf8(e.what());
            const int status =
                e.kind() == HttpTransportError::Kind::ConnectionRefused ? kStatusConnectionRefused
                : e.kind() == HttpTransportError::Kind::TimedOut        ? kStatusTimedOut
                                                                        : kStatusOtherFailure;
            reserva.liberaAnotando(QString::fromUtf8(classifyStatus(status).situacao),
                                   QString::fromUtf8(RetornaJsonErro(e.what())), texto);
            ui::showWarning(Mensagens::gravadoEnvioPendente(kApiWebhooks, texto));
            return;
        }
        if (resultado != QStringLiteral("OK"))
            throw IntegrationError(resultado.toUtf8().toStdString());
    } catch (const std::exception& e) {
        ui::handleException(PushError(mensagemDeFalha(e)));
    }
}

/// The mode "gravar e enviar depois": the push owed is written as pending in the save's
/// transaction, with the JSON it will send, and claimed in the same call; it is sent once the
/// save committed. A save that does not commit gives the claim back. Inside a transaction
/// the host opened itself, whose end this module does not see, the row is left to the replay.
void gravaParaEnviarDepois(db::Database& db, const PushPreparado& push, const QString& operacao) {
    const QString identificador =
        QString::fromUtf8(operationInfo(operacao.toUtf8().toStdString()).logName);
    const db::ResultPtr r = db.exec(
        QStringLiteral("select id_integracao_log, reservada from "
                       "quelt_mat.integracao_grava_pendente(:servico, :nome_api, :identificador, "
                       ":chave, :json_envio, cast(:agora as timestamp), :recurso)"),
        {push.servico, kApiWebhooks, identificador, push.chave,
         QString::fromUtf8(toJsonText(push.payload)), agora(), push.recurso});
    if (db::resultIsNull(r, 0, 0)) return;  // no resource row: nothing is logged, nor sent
    const double idPendente = db::resultText(r, 0, 0).toDouble();
    const bool reservada = db::resultText(r, 0, 1) == QLatin1String("t");
    if (db.inTransaction() && !db.ownsTransaction()) {
        // A transaction the host opened and will end itself: the row waits for the replay,
        // and the claim goes back now.
        if (reservada)
            ReservaDeEnvio::jaObtida(db, push.recurso, identificador, push.chave, idPendente);
        return;
    }
    db.afterTransaction([&db, push, operacao, idPendente, reservada](bool committed) {
        if (committed) {
            enviaDepois(db, push, operacao, idPendente, reservada);
        } else if (reservada) {
            // Adopted and dropped: the claim goes back.
            ReservaDeEnvio::jaObtida(
                db, push.recurso,
                QString::fromUtf8(operationInfo(operacao.toUtf8().toStdString()).logName),
                push.chave, idPendente);
        }
    });
}

bool pushFromScreen(db::Database& db, PushDocument document, double id, const QString& operacao) {
    PushPreparado push;
    try {
        push = preparaPush(db, document, db::formatNumber(id), operacao);
    } catch (const std::exception& e) {
        throw PushError(mensagemDeFalha(e));
    }
    if (!push.lido) return false;
    if (!push.lido->enviarDepois || push.falha) {
        // As the save always did: sent inside its transaction, a failure undoes the save.
        const std::unique_ptr<ProgressoIntegracao> progresso =
            ProgressoIntegracao::paraTela(kApiWebhooks);
        QString resultado;
        try {
            resultado = enviaPreparado(db, integrationSettings(), push, operacao,
                                       QStringLiteral("N"), progresso.get());
        } catch (const std::exception& e) {
            throw PushError(mensagemDeFalha(e), push.registroAusente);
        }
        if (resultado != QStringLiteral("OK"))
            throw PushError(mensagemDeFalha(IntegrationError(resultado.toUtf8().toStdString())));
        return true;
    }
    gravaParaEnviarDepois(db, push, operacao);
    return true;
}

}  // namespace

bool pushMaterial(db::Database& db, double codigoMaterial, const QString& operacao) {
    return pushFromScreen(db, PushDocument::Material, codigoMaterial, operacao);
}

bool pushFamily(db::Database& db, double codigoFamilia, const QString& operacao) {
    return pushFromScreen(db, PushDocument::Family, codigoFamilia, operacao);
}

bool pushCopiedMaterial(db::Database& db, double codigoMaterial) {
    return pushFromScreen(db, PushDocument::Material, codigoMaterial, QStringLiteral("I"));
}

}  // namespace trevalto::integration
