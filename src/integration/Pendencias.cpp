/*
 * Lists the integration log's pending failures and sends their records again. listaPendencias
 * reads the rows with only the start of each message, and detalhePendencia fetches the full JSON
 * texts of one row when asked. reenvia maps a row to a push document and an operation letter, then
 * claims it with ReservaDeEnvio. That claim is a session advisory lock on resource, operation and
 * key, taken only while the row is still pending. reenvia then calls pushRecord and turns its
 * result or its PushError into a ResultadoReenvio. reenviaTodas runs reenvia oldest first, sending
 * a repeated record and operation once and counting the outcomes; TextosPendencia turns
 * situations, messages and outcomes into the user's text.
 */
#include "integration/Pendencias.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

#include "integration/Payloads.h"
#include "integration/Protocol.h"
#include "integration/Push.h"
#include "platform/db/Query.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::integration {

namespace {

/// Opens a statement of the log with its parameters bound by name.
void abre(db::Query& q, const QString& sql,
          std::initializer_list<std::pair<QString, QVariant>> params = {}) {
    // The SQL is set before the parameters are looked up by name; the default empty list serves
    // statements without parameters.
    q.setSql(sql);
    for (const auto& [name, value] : params) q.paramByName(name).setValue(value);
    q.open();
}

QVariant dia(const QDate& d) {
    // An invalid date becomes a null value, so the statement's "cast(:de as date) is null" branch
    // drops the limit on that side; a valid one goes as ISO text, year-month-day.
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

/// The operation letter of a log operation that this module sends; none for the others.
std::optional<QString> letraDaOperacao(const QString& identificador) {
    if (identificador == QStringLiteral("INCLUSÃO")) return QStringLiteral("I");
    if (identificador == QStringLiteral("ALTERAÇÃO")) return QStringLiteral("U");
    return std::nullopt;
}

/// The document of a pending row's resource; none for a resource this module does not send.
std::optional<PushDocument> documentoDe(const Pendencia& p) {
    // The compare ignores case, matching the upper() of the listing's filter and of the claim key.
    if (p.recurso.compare(kRecursoProdutos, Qt::CaseInsensitive) == 0)
        return p.produtoVenda ? PushDocument::Product : PushDocument::Material;
    if (p.recurso.compare(kRecursoFamilia, Qt::CaseInsensitive) == 0) return PushDocument::Family;
    return std::nullopt;
}

QString grupo(const Pendencia& p) {
    // The NUL characters keep the fields apart: resource 1 with operation "AB" and resource 1 with
    // operation "A" and key "B..." cannot give the same text. The 'f', 0 format writes 12.0 as
    // "12".
    return QString::number(p.idRecurso, 'f', 0) + QChar(0) + p.identificador + QChar(0) + p.chave;
}

}  // namespace

ClassePendencia classeDe(const QString& situacao) {
    // These are the exact situacao texts that classifyStatus writes; "Integração Concluida" and
    // "ERRO DESCONHECIDO" come out as Desconhecida.
    if (situacao == QStringLiteral("Integração Pendente (Cliente)"))
        return ClassePendencia::Cliente;
    if (situacao == QStringLiteral("Integração Pendente (Servidor)"))
        return ClassePendencia::Servidor;
    if (situacao == QStringLiteral("Conexão Recusada (Servidor não está online)"))
        return ClassePendencia::ConexaoRecusada;
    return ClassePendencia::Desconhecida;
}

std::vector<Pendencia> listaPendencias(db::Database& db, const FiltroPendencias& filtro) {
    // The texts sent and received stay on the server; only the start of the message comes.
    db::Query q(db);
    // Column 8 is computed on the server, so the JSON sent never travels for the list. It is 1
    // only when the text holds "tipo":"P" written without blanks. The end day is included by
    // comparing with the day after it: a limit of day D admits every moment before the start of
    // D+1.
    abre(q,
         QStringLiteral(
             "select l.id_integracao_log, l.id_integracao_recurso, r.nome_recurso, "
             "l.identificador, l.chave, to_char(l.timestamp_log, 'YYYY-MM-DD\"T\"HH24:MI:SS'), "
             "l.situacao, left(l.mensagem_retorno, 500), "
             "case when strpos(l.json_envio, '\"tipo\":\"P\"') > 0 then 1 else 0 end "
             "from quelt_mat.integracao_log l "
             "join quelt_mat.integracao_recurso r "
             "on r.id_integracao_recurso = l.id_integracao_recurso "
             "where l.resolve_integracao = 1 "
             "and (cast(:recurso as text) is null or upper(r.nome_recurso) = upper(:recurso)) "
             "and (cast(:de as date) is null or l.timestamp_log >= cast(:de as date)) "
             "and (cast(:ate as date) is null or l.timestamp_log < cast(:ate as date) + 1) "
             "order by l.id_integracao_log desc"),
         {{QStringLiteral("recurso"), filtro.recurso.trimmed()},
          {QStringLiteral("de"), dia(filtro.de)},
          {QStringLiteral("ate"), dia(filtro.ate)}});
    std::vector<Pendencia> rows;
    rows.reserve(size_t(q.recordCount()));
    for (q.first(); !q.eof(); q.next()) {
        Pendencia p;
        p.idLog = q.field(0).asFloat();
        p.idRecurso = q.field(1).asFloat();
        p.recurso = q.field(2).asString();
        p.identificador = q.field(3).asString();
        p.chave = q.field(4).asString();
        // The server writes the moment as ISO text without an offset, so it is read back as local
        // time.
        p.momento = QDateTime::fromString(q.field(5).asString(), Qt::ISODate);
        p.situacao = q.field(6).asString();
        p.mensagem = q.field(7).asString();
        p.produtoVenda = q.field(8).asFloat() == 1;
        rows.push_back(std::move(p));
    }
    return rows;
}

QStringList recursosIntegracao(db::Database& db) {
    db::Query q(db);
    abre(q, QStringLiteral("select distinct nome_recurso from quelt_mat.integracao_recurso "
                           "order by nome_recurso"));
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.field(0).asString();
    return names;
}

std::optional<DetalhePendencia> detalhePendencia(db::Database& db, double idLog) {
    db::Query q(db);
    abre(q,
         QStringLiteral("select json_envio, json_retorno from quelt_mat.integracao_log "
                        "where id_integracao_log = :id"),
         {{QStringLiteral("id"), idLog}});
    if (q.isEmpty()) return std::nullopt;
    return DetalhePendencia{q.field(0).asString(), q.field(1).asString()};
}

namespace {

const QString kChaveReserva = QStringLiteral(
    "hashtext('quelt_mat.integracao_log'), hashtext(upper(cast(:recurso as text)) || chr(31) || "
    "cast(:identificador as text) || chr(31) || cast(:chave as text))");

}  // namespace

ReservaDeEnvio::ReservaDeEnvio(db::Database& db, const QString& recurso,
                               const QString& identificador, const QString& chave,
                               double idPendente)
    : db_(db), chave_{recurso, identificador, chave}, idPendente_(idPendente) {
    // The check that the row is still pending and the non-blocking lock are taken in one
    // statement. The list gives :id first and then the three key values, the order their names
    // take in the statement.
    const db::ResultPtr r = db_.exec(
        QStringLiteral("select exists (select 1 from quelt_mat.integracao_log where "
                       "id_integracao_log = cast(:id as numeric) and resolve_integracao = 1), "
                       "r.obtida from (select pg_try_advisory_lock(%1) obtida) r")
            .arg(kChaveReserva),
        QVariantList{idPendente} + chave_);
    // The server gives booleans as the text t or f.
    obtida_ = db::resultText(r, 0, 1) == QLatin1String("t");
    // Sent since the row was read: the claim is of no use.
    if (obtida_ && db::resultText(r, 0, 0) != QLatin1String("t")) libera();
}

// Takes no lock: it adopts one the session already holds, and its destructor gives it back.
// Adopting a lock and dropping it at once therefore releases it.
ReservaDeEnvio::ReservaDeEnvio(db::Database& db, QVariantList chave, double idPendente)
    : db_(db), chave_(std::move(chave)), idPendente_(idPendente), obtida_(true) {}

std::unique_ptr<ReservaDeEnvio> ReservaDeEnvio::jaObtida(db::Database& db, const QString& recurso,
                                                         const QString& identificador,
                                                         const QString& chave, double idPendente) {
    return std::unique_ptr<ReservaDeEnvio>(
        new ReservaDeEnvio(db, QVariantList{recurso, identificador, chave}, idPendente));
}

ReservaDeEnvio::~ReservaDeEnvio() { libera(); }

void ReservaDeEnvio::libera() {
    // The exchange makes a second release do nothing, as after liberaAnotando or in the destructor
    // following a libera.
    if (!std::exchange(obtida_, false)) return;
    try {
        // Errors are swallowed because the destructor calls this.
        db_.exec(QStringLiteral("select pg_advisory_unlock(%1)").arg(kChaveReserva), chave_);
    } catch (const std::exception&) {
        // The connection went, and its locks with it.
    }
}

void ReservaDeEnvio::liberaAnotando(const QString& situacao, const QString& retorno,
                                    const QString& mensagem) {
    if (!std::exchange(obtida_, false)) return;
    // The update touches only a row that is still pending, and it runs in the same statement as
    // the unlock, so nothing else can send between the note and the release.
    db_.exec(QStringLiteral("with nota as (update quelt_mat.integracao_log set situacao = "
                            ":situacao, json_retorno = :retorno, mensagem_retorno = :mensagem "
                            "where id_integracao_log = cast(:id as numeric) and "
                            "resolve_integracao = 1 returning 1) "
                            "select pg_advisory_unlock(%1), (select count(*) from nota)")
                 .arg(kChaveReserva),
             QVariantList{situacao, retorno, mensagem, idPendente_} + chave_);
}

Reenvio reenvia(db::Database& db, const Pendencia& p, const IntegrationSettings& settings,
                ExchangeWatcher* watcher) {
    const std::optional<PushDocument> documento = documentoDe(p);
    const std::optional<QString> operacao = letraDaOperacao(p.identificador);
    // These checks come before the claim, so a row this module cannot send never takes a lock.
    if (!documento || !operacao) return {ResultadoReenvio::SemDocumento, {}};

    // Claimed, and still pending once claimed: the row was read before another sender may
    // have sent it.
    const ReservaDeEnvio reserva(db, p.recurso, p.identificador, p.chave, p.idLog);
    // This covers both a lock held by another sender and a row found resolved once locked, since
    // the constructor then releases its own claim. The claim is held through the push and released
    // when reserva leaves scope.
    if (!reserva.obtida()) return {ResultadoReenvio::EmOutroEnvio, {}};

    bool ok = false;
    // A key that is not a number cannot name a record, so it is answered as RegistroExcluido.
    double id = p.chave.trimmed().toDouble(&ok);
    if (!ok) return {ResultadoReenvio::RegistroExcluido, {}};
    if (*documento == PushDocument::Product) {
        // The log keeps the product's code; the push takes its sequence.
        db::Query q(db);
        // When several sequences share the code, the lowest is sent. Database errors of this
        // lookup are not caught here.
        abre(q,
             QStringLiteral("select sequencial_produto from quelt_ven.produto "
                            "where codigo_produto = :codigo order by sequencial_produto limit 1"),
             {{QStringLiteral("codigo"), id}});
        if (q.isEmpty()) return {ResultadoReenvio::RegistroExcluido, {}};
        id = q.field(0).asFloat();
    }
    try {
        // A false return means the resource is not active.
        if (!pushRecord(db, *documento, id, *operacao, settings, watcher))
            return {ResultadoReenvio::RecursoInativo, {}};
    } catch (const PushError& e) {
        // The exception's text goes to the user as the row's message.
        return {
            e.recordMissing() ? ResultadoReenvio::RegistroExcluido : ResultadoReenvio::FalhouDeNovo,
            QString::fromUtf8(e.what())};
    }
    return {ResultadoReenvio::Resolvida, {}};
}

ResumoReenvio reenviaTodas(db::Database& db, std::vector<Pendencia> pendencias,
                           const IntegrationSettings& settings, ExchangeWatcher* watcher,
                           const AcompanhaReenvio& acompanha) {
    // The vector is a copy, so sorting leaves the caller's list alone. Ascending ids put the
    // oldest row of each group first, and that row is the one actually sent.
    std::sort(pendencias.begin(), pendencias.end(),
              [](const Pendencia& a, const Pendencia& b) { return a.idLog < b.idLog; });
    // A record and operation pending in several rows (rare: every exchange supersedes the
    // earlier ones) is sent once; only those groups are remembered.
    QHash<QString, int> vezes;
    for (const Pendencia& p : pendencias) ++vezes[grupo(p)];
    // Groups seen once are erased, so only repeated groups are cached: counts {A:2, B:1} leave
    // {A:2}.
    for (auto it = vezes.begin(); it != vezes.end();)
        it = it.value() > 1 ? std::next(it) : vezes.erase(it);
    QHash<QString, Reenvio> repetidos;

    ResumoReenvio resumo;
    resumo.total = int(pendencias.size());
    int posicao = 0;
    for (const Pendencia& p : pendencias) {
        ++posicao;
        if (acompanha.antes) acompanha.antes(posicao, resumo.total, p);
        Reenvio r;
        // When no group repeats, no group text is built at all.
        const QString g = vezes.isEmpty() ? QString() : grupo(p);
        if (!g.isEmpty() && vezes.contains(g) && repetidos.contains(g)) {
            // A later row of a repeated group takes the first row's outcome, EmOutroEnvio and
            // failures included, without sending again.
            r = repetidos.value(g);
        } else {
            r = reenvia(db, p, settings, watcher);
            if (!g.isEmpty() && vezes.contains(g)) repetidos.insert(g, r);
        }
        switch (r.resultado) {
            case ResultadoReenvio::Resolvida:
                ++resumo.resolvidas;
                break;
            case ResultadoReenvio::FalhouDeNovo:
                ++resumo.falharam;
                break;
            case ResultadoReenvio::RegistroExcluido:
                ++resumo.excluidos;
                break;
            case ResultadoReenvio::SemDocumento:
            case ResultadoReenvio::RecursoInativo:
                ++resumo.ignoradas;
                break;
            case ResultadoReenvio::EmOutroEnvio:
                ++resumo.emOutroEnvio;
                break;
        }
        if (acompanha.depois && !acompanha.depois(posicao, resumo.total, p, r)) {
            // Stopping after the last row is not a cancel: with 3 rows, a false from depois at
            // position 3 leaves cancelado false.
            resumo.cancelado = posicao < resumo.total;
            break;
        }
    }
    return resumo;
}

QString TextosPendencia::mensagem(const Pendencia& p) {
    // The stored message of a refused connection is replaced by a fixed sentence.
    if (classeDe(p.situacao) == ClassePendencia::ConexaoRecusada)
        return tr("O servidor da integração não está online: a conexão foi recusada.");
    const QString texto = p.mensagem.trimmed();
    if (!texto.startsWith(QLatin1Char('{'))) return texto.simplified();
    // Parsing without exceptions gives a discarded value, not an object, for text that does not
    // parse, as a reply cut at 500 characters.
    const Json lido = Json::parse(texto.toStdString(), nullptr, false);
    if (!lido.is_object()) {
        // The start of a longer reply: its message, when it is there whole.
        static const QRegularExpression inicio(
            QStringLiteral(R"re("(?:message|mensagem)"\s*:\s*"((?:[^"\\]|\\.)*)")re"));
        const QRegularExpressionMatch m = inicio.match(texto);
        return m.hasMatch() ? m.captured(1).simplified() : texto.simplified();
    }
    // The first of these members with non-empty text wins. A value that is not a string is shown
    // as JSON: {"error":{"code":5}} gives {"code":5}.
    for (const char* membro : {"message", "mensagem", "error"}) {
        const auto m = lido.find(membro);
        if (m == lido.end()) continue;
        const QString dito = QString::fromStdString(m->is_string() ? m->get<std::string>()
                                                                    : m->dump())
                                 .simplified();
        if (!dito.isEmpty()) return dito;
    }
    return tr("A API não disse o motivo (veja os detalhes).");
}

QString TextosPendencia::classe(ClassePendencia classe) {
    switch (classe) {
        case ClassePendencia::Cliente:
            return tr("Cliente");
        case ClassePendencia::Servidor:
            return tr("Servidor");
        case ClassePendencia::ConexaoRecusada:
            return tr("Conexão recusada");
        case ClassePendencia::Desconhecida:
            break;
    }
    // Desconhecida, and any value outside the enum, both reach this line.
    return tr("Desconhecida");
}

QString TextosPendencia::resultado(ResultadoReenvio resultado) {
    switch (resultado) {
        case ResultadoReenvio::Resolvida:
            return tr("Enviada: pendências resolvidas");
        case ResultadoReenvio::FalhouDeNovo:
            return tr("Falhou de novo");
        case ResultadoReenvio::RegistroExcluido:
            return tr("Registro excluído: segue pendente");
        case ResultadoReenvio::SemDocumento:
            return tr("Não reenviável: segue pendente");
        case ResultadoReenvio::RecursoInativo:
            return tr("Recurso inativo: segue pendente");
        case ResultadoReenvio::EmOutroEnvio:
            return tr("Enviada por outro reenvio");
    }
    // Only a value outside the enum reaches this, giving an empty text.
    return {};
}

QString TextosPendencia::explicacao(ResultadoReenvio resultado) {
    switch (resultado) {
        case ResultadoReenvio::Resolvida:
            return tr(
                "O registro foi enviado como está agora, e todas as pendências dele nesta "
                "operação foram resolvidas.");
        case ResultadoReenvio::FalhouDeNovo:
            return tr("O envio falhou de novo; a nova falha é a pendência agora.");
        case ResultadoReenvio::RegistroExcluido:
            return tr("O registro não existe mais: nada foi enviado e a pendência continua.");
        case ResultadoReenvio::SemDocumento:
            return tr(
                "Este módulo não envia este recurso ou esta operação: a pendência "
                "continua.");
        case ResultadoReenvio::RecursoInativo:
            return tr("O recurso não está mais ativo: nada foi enviado e a pendência continua.");
        case ResultadoReenvio::EmOutroEnvio:
            return tr(
                "Outro reenvio (de outra tela ou de uma rotina agendada) enviou ou está enviando "
                "este registro: nada foi enviado daqui.");
    }
    // Only a value outside the enum reaches this, giving an empty text.
    return {};
}

QString TextosPendencia::resumo(const ResumoReenvio& r) {
    const auto numero = [](auto n) { return text::formatFloat(QStringLiteral(",0"), double(n)); };
    // The fifth count is shown only when some row was sent by another replay.
    if (r.emOutroEnvio > 0)
        return tr("Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: "
                  "%4 · Enviadas por outro reenvio: %5")
            .arg(numero(r.resolvidas), numero(r.falharam), numero(r.excluidos),
                 numero(r.ignoradas), numero(r.emOutroEnvio));
    return tr("Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: %4")
        .arg(numero(r.resolvidas), numero(r.falharam), numero(r.excluidos), numero(r.ignoradas));
}

}  // namespace trevalto::integration
