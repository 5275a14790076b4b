#include "integration/Pendencias.h"

#include <libpq-fe.h>

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "integration/Payloads.h"
#include "integration/Protocol.h"
#include "integration/Push.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::integration {

namespace {

QString texto(const db::ResultPtr& r, int row, int column) {
    return QString::fromUtf8(PQgetvalue(r.get(), row, column));
}

double numero(const db::ResultPtr& r, int row, int column) {
    return texto(r, row, column).toDouble();
}

QVariant dia(const QDate& d) {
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
    if (p.recurso.compare(kRecursoProdutos, Qt::CaseInsensitive) == 0)
        return p.produtoVenda ? PushDocument::Product : PushDocument::Material;
    if (p.recurso.compare(kRecursoFamilia, Qt::CaseInsensitive) == 0) return PushDocument::Family;
    return std::nullopt;
}

QString grupo(const Pendencia& p) {
    return QString::number(p.idRecurso, 'f', 0) + QChar(0) + p.identificador + QChar(0) + p.chave;
}

}  // namespace

ClassePendencia classeDe(const QString& situacao) {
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
    const db::ResultPtr r = db.exec(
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
        {filtro.recurso.trimmed(), dia(filtro.de), dia(filtro.ate)});
    std::vector<Pendencia> rows;
    const int n = PQntuples(r.get());
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        Pendencia p;
        p.idLog = numero(r, i, 0);
        p.idRecurso = numero(r, i, 1);
        p.recurso = texto(r, i, 2);
        p.identificador = texto(r, i, 3);
        p.chave = texto(r, i, 4);
        p.momento = QDateTime::fromString(texto(r, i, 5), Qt::ISODate);
        p.situacao = texto(r, i, 6);
        p.mensagem = texto(r, i, 7);
        p.produtoVenda = texto(r, i, 8) == QLatin1String("1");
        rows.push_back(std::move(p));
    }
    return rows;
}

QStringList recursosIntegracao(db::Database& db) {
    const db::ResultPtr r = db.exec(QStringLiteral(
        "select distinct nome_recurso from quelt_mat.integracao_recurso order by nome_recurso"));
    QStringList names;
    for (int i = 0; i < PQntuples(r.get()); ++i) names << texto(r, i, 0);
    return names;
}

std::optional<DetalhePendencia> detalhePendencia(db::Database& db, double idLog) {
    const db::ResultPtr r =
        db.exec(QStringLiteral("select json_envio, json_retorno from quelt_mat.integracao_log "
                               "where id_integracao_log = :id"),
                {idLog});
    if (PQntuples(r.get()) == 0) return std::nullopt;
    return DetalhePendencia{texto(r, 0, 0), texto(r, 0, 1)};
}

Reenvio reenvia(db::Database& db, const Pendencia& p, const IntegrationSettings& settings,
                ExchangeWatcher* watcher) {
    const std::optional<PushDocument> documento = documentoDe(p);
    const std::optional<QString> operacao = letraDaOperacao(p.identificador);
    if (!documento || !operacao) return {ResultadoReenvio::SemDocumento, {}};

    bool ok = false;
    double id = p.chave.trimmed().toDouble(&ok);
    if (!ok) return {ResultadoReenvio::RegistroExcluido, {}};
    if (*documento == PushDocument::Product) {
        // The log keeps the product's code; the push takes its sequence.
        const db::ResultPtr r = db.exec(
            QStringLiteral("select sequencial_produto from quelt_ven.produto "
                           "where codigo_produto = :codigo order by sequencial_produto limit 1"),
            {id});
        if (PQntuples(r.get()) == 0) return {ResultadoReenvio::RegistroExcluido, {}};
        id = numero(r, 0, 0);
    }
    try {
        if (!pushRecord(db, *documento, id, *operacao, PushMessage::Inline, settings, watcher))
            return {ResultadoReenvio::RecursoInativo, {}};
    } catch (const PushError& e) {
        return {
            e.recordMissing() ? ResultadoReenvio::RegistroExcluido : ResultadoReenvio::FalhouDeNovo,
            QString::fromUtf8(e.what())};
    }
    return {ResultadoReenvio::Resolvida, {}};
}

ResumoReenvio reenviaTodas(db::Database& db, std::vector<Pendencia> pendencias,
                           const IntegrationSettings& settings, ExchangeWatcher* watcher,
                           const AcompanhaReenvio& acompanha) {
    std::sort(pendencias.begin(), pendencias.end(),
              [](const Pendencia& a, const Pendencia& b) { return a.idLog < b.idLog; });
    // A record and operation pending in several rows (rare: every exchange supersedes the
    // earlier ones) is sent once; only those groups are remembered.
    QHash<QString, int> vezes;
    for (const Pendencia& p : pendencias) ++vezes[grupo(p)];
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
        const QString g = vezes.isEmpty() ? QString() : grupo(p);
        if (!g.isEmpty() && vezes.contains(g) && repetidos.contains(g)) {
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
        }
        if (acompanha.depois && !acompanha.depois(posicao, resumo.total, p, r)) {
            resumo.cancelado = posicao < resumo.total;
            break;
        }
    }
    return resumo;
}

QString TextosPendencia::mensagem(const Pendencia& p) {
    if (classeDe(p.situacao) == ClassePendencia::ConexaoRecusada)
        return tr("O servidor da integração não está online: a conexão foi recusada.");
    const QString texto = p.mensagem.trimmed();
    if (!texto.startsWith(QLatin1Char('{'))) return texto.simplified();
    const Json lido = Json::parse(texto.toStdString(), nullptr, false);
    if (!lido.is_object()) {
        // The start of a longer reply: its message, when it is there whole.
        static const QRegularExpression inicio(
            QStringLiteral(R"re("(?:message|mensagem)"\s*:\s*"((?:[^"\\]|\\.)*)")re"));
        const QRegularExpressionMatch m = inicio.match(texto);
        return m.hasMatch() ? m.captured(1).simplified() : texto.simplified();
    }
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
    }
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
    }
    return {};
}

QString TextosPendencia::resumo(const ResumoReenvio& r) {
    const auto numero = [](auto n) { return text::formatFloat(QStringLiteral(",0"), double(n)); };
    return tr("Resolvidas: %1 · Falharam de novo: %2 · Registros excluídos: %3 · Ignoradas: %4")
        .arg(numero(r.resolvidas), numero(r.falharam), numero(r.excluidos), numero(r.ignoradas));
}

}  // namespace trevalto::integration
