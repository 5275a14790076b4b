#include "integration/Conexao.h"

#include <QDateTime>
#include <QRegularExpression>

#include "platform/Settings.h"
#include "platform/db/Query.h"

namespace trevalto::integration {

namespace {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

/// A role written as a plain identifier names the role the database folds it to.
QString roleIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QString trimmed = name.trimmed();
    return plain.match(trimmed).hasMatch() ? trimmed.toLower() : trimmed;
}

/// The workstation's clock, whole seconds.
QDateTime agora() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

}  // namespace

IntegrationSettings integrationSettingsFrom(const Settings& module) {
    IntegrationSettings s;
    s.roleName = module.roleName;
    s.http.connectTimeout = module.httpConnectTimeout;
    s.http.totalTimeout = module.httpTimeout;
    return s;
}

IntegrationSettings& integrationSettings() {
    static IntegrationSettings settings = integrationSettingsFrom(Settings::load());
    return settings;
}

TConexao::TConexao(db::Database& shared, const IntegrationSettings& settings)
    : shared_(shared), conexao_(QStringLiteral("Conexao")), http_(settings.http) {
    const db::Params& from = shared_.params();
    for (const char* key : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
        const QString name = QString::fromLatin1(key);
        conexao_.params().setValue(name, from.value(name));
    }
    const QString role = roleIdentifier(settings.roleName);
    conexao_.afterConnect = [role](db::Database& d) {
        if (!role.isEmpty())
            d.exec(QStringLiteral("SELECT set_config('role', :role, false)"), {role});
    };
    conexao_.open();
}

TConexao::~TConexao() = default;

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    db::Query q(shared_);
    q.setSql(QStringLiteral(
        "select 1 from quelt_mat.integracao_recurso ir , quelt_mat.integracao_api ia "
        "where upper(ir.nome_recurso) = upper(:NomeRecurso) "
        "and ir.id_integracao_api = ia.id_integracao_api "
        "and upper(ia.nome) like ('%'||upper(:nomeApi)||'%') and ia.url is not null"));
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.open();
    return !q.isEmpty();
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    db::Query q(shared_);
    q.setSql(QStringLiteral(
        "select ir.stored_procedure Servico from quelt_mat.integracao_recurso ir , "
        "quelt_mat.integracao_api ia where upper(ir.nome_recurso) = upper(:NomeRecurso) "
        "and ir.id_integracao_api = ia.id_integracao_api "
        "and upper(ia.nome) like ('%'||upper(:nomeApi)||'%') and ia.url is not null"));
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.open();
    if (q.isEmpty()) return ANomeRecurso;
    return q.fieldByName(QStringLiteral("Servico")).asString();
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico) {
    db::Query q(shared_);
    q.setSql(QStringLiteral(
        "select ir.nome_recurso Recurso from quelt_mat.integracao_recurso ir , "
        "quelt_mat.integracao_api ia where upper(ir.stored_procedure) = upper(:NomeServico) "
        "and ir.id_integracao_api = ia.id_integracao_api "
        "and upper(ia.nome) like ('%'||upper(:nomeApi)||'%') and ia.url is not null"));
    q.paramByName(QStringLiteral("NomeServico")).setAsString(ANomeServico);
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.open();
    if (q.isEmpty()) return ANomeServico;
    return q.fieldByName(QStringLiteral("Recurso")).asString();
}

QString TConexao::RetornaOperacao(const QString& AOperacao) {
    return fromUtf8(integration::RetornaOperacao(utf8(AOperacao)));
}

Json TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                               const QString& Aid_integracao) {
    return integration::RetornaHeadJson(utf8(ADocumento), utf8(AOperacao), utf8(Aid_integracao));
}

double TConexao::RetornaSequencial(const QString& ASequencia) {
    const QString name = ASequencia.trimmed();
    try {
        db::Query q(shared_);
        q.setSql(QStringLiteral("SELECT nextval(CAST(:sequencia AS regclass)) SEQUENCIAL"));
        q.paramByName(QStringLiteral("sequencia")).setAsString(name);
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw IntegrationError(utf8(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!")));
    }
}

std::optional<ApiEndpoint> TConexao::dadosApi(const QString& ANomeApi) {
    db::Query q(conexao_);
    q.setSql(QStringLiteral(
        "SELECT api.id_integracao_api, api.nome, api.url, trim(api.usuario) usuario, "
        "trim(api.senha) senha FROM quelt_mat.integracao_api api WHERE UPPER(nome) = :nome_api"));
    q.paramByName(QStringLiteral("nome_api")).setAsString(ANomeApi.toUpper());
    q.open();
    if (q.isEmpty()) return std::nullopt;
    ApiEndpoint api;
    api.url = utf8(q.fieldByName(QStringLiteral("url")).asString());
    api.userName = utf8(q.fieldByName(QStringLiteral("usuario")).asString());
    api.password = utf8(q.fieldByName(QStringLiteral("senha")).asString());
    return api;
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao,
                              const QString& AServico, const QString& Aid_integracao,
                              const Json& AJson, int& AStatusCode, const QString& AMetodoLog,
                              const QString& AJsonRetorno) {
    const std::string jsonText = toJsonText(AJson);
    const QString jsonEnvio = fromUtf8(jsonText);
    const std::optional<ApiEndpoint> api = dadosApi(ANomeApi);
    const ExchangeLogger log = [&](const ExchangeLog& entry) {
        GravaLogIntegracao(AServico, AMetodoLog, entry.statusCode, Aid_integracao, jsonEnvio,
                           fromUtf8(entry.reply), ANomeApi,
                           entry.message ? std::optional<QString>(fromUtf8(*entry.message))
                                         : std::nullopt);
    };
    return fromUtf8(exchangeJson(http_, api, utf8(AOperacao), utf8(AServico), jsonText,
                                 utf8(AJsonRetorno), AStatusCode, log));
}

void TConexao::GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog,
                                  int AStatusCode, const QString& AChave,
                                  const QString& AJsonEnvio, const QString& AJsonRetorno,
                                  const QString& ANomeApi,
                                  const std::optional<QString>& AMensagem) {
    const Outcome outcome = classifyStatus(AStatusCode);
    const QString situacao = fromUtf8(outcome.situacao);
    const QString mensagem = AMensagem ? *AMensagem : AJsonRetorno;
    const QString identificador = fromUtf8(operationInfo(utf8(AMetodoLog)).logName);

    const QString recurso = RetornaNomeRecurso(ANomeApi, AServico);
    db::Query recursoRow(conexao_);
    recursoRow.setSql(QStringLiteral(
        "select id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure, "
        "frequencia, id_job, ponteiro_integracao, ultima_mensagem, resolve_automatico "
        "from quelt_mat.integracao_recurso r where upper(r.nome_recurso) = upper( :nome_recurso ) "
        "and upper(r.stored_procedure) like ('%'||upper(:stored_procedure)||'%') LIMIT 1"));
    recursoRow.paramByName(QStringLiteral("nome_recurso")).setAsString(recurso);
    recursoRow.paramByName(QStringLiteral("stored_procedure")).setAsString(AServico.toUpper());
    recursoRow.open();
    if (recursoRow.isEmpty()) return;  // no resource row: the exchange is not logged
    const double idRecurso =
        recursoRow.fieldByName(QStringLiteral("id_integracao_recurso")).asFloat();

    const double idLog = RetornaSequencial(QStringLiteral("quelt_mat.sq_integracao_log"));

    // Earlier pending rows of the same record and operation are superseded by this one,
    // whatever its outcome.
    db::Query pendentes(conexao_);
    pendentes.setSql(QStringLiteral(
        "select id_integracao_log , id_integracao_recurso , timestamp_log , identificador , "
        "chave , situacao , json_envio , json_retorno , mensagem_retorno , resolve_integracao , "
        "id_resolve_integracao from quelt_mat.integracao_log il "
        "where il.id_integracao_recurso = :id_integracao_recurso "
        "and il.id_integracao_log < :id_integracao_log and il.identificador = :identificador "
        "and il.resolve_integracao = 1 and il.chave = :chave"));
    pendentes.paramByName(QStringLiteral("id_integracao_recurso")).setAsFloat(idRecurso);
    pendentes.paramByName(QStringLiteral("id_integracao_log")).setAsFloat(idLog);
    pendentes.paramByName(QStringLiteral("identificador")).setAsString(identificador);
    pendentes.paramByName(QStringLiteral("chave")).setAsString(AChave);
    pendentes.open();
    const bool superseded = !pendentes.isEmpty();
    for (pendentes.first(); !pendentes.eof(); pendentes.next()) {
        conexao_.exec(QStringLiteral("update quelt_mat.integracao_log "
                                     "set id_resolve_integracao = :id_resolve_integracao, "
                                     "resolve_integracao = 0 "
                                     "where id_integracao_log = :id_integracao_log"),
                      {idLog, pendentes.fieldByName(QStringLiteral("id_integracao_log")).asFloat()});
    }

    const QDateTime now = agora();
    conexao_.exec(
        QStringLiteral(
            "insert into quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
            "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
            "mensagem_retorno, resolve_integracao) values (:id_integracao_log, "
            ":id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao, "
            ":json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)"),
        {idLog, idRecurso, now, identificador, AChave, situacao, AJsonEnvio, AJsonRetorno,
         mensagem, outcome.pending ? 1.0 : 0.0});

    if (!superseded) {
        conexao_.exec(QStringLiteral("update quelt_mat.integracao_recurso "
                                     "set ponteiro_integracao = :ponteiro_integracao, "
                                     "ultima_mensagem = :ultima_mensagem "
                                     "where id_integracao_recurso = :id_integracao_recurso"),
                      {now, fromUtf8(outcome.ultimaMensagem), idRecurso});
    }
}

}  // namespace trevalto::integration
