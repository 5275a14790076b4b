/*
 * Connects integration pushes to the database. TConexao reads a resource's service name and API
 * endpoint through the host's shared connection, runs the HTTP exchange through exchangeJson, and
 * writes each exchange's log through a connection of its own. That own connection comes from
 * ConnectionCache when one with the same login and role is idle and healthy; otherwise abreConexao
 * opens one that sets the role on every connect. The destructor hands the connection back to the
 * cache. RecursoHabilitado keeps what it reads, so RetornaNomeServico and dadosApi can answer
 * without a query.
 */
#include "integration/Conexao.h"

#include <poll.h>

#include <QDateTime>
#include <QRegularExpression>
#include <mutex>
#include <vector>

#include "integration/Mensagens.h"
#include "platform/Settings.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace trevalto::integration {

namespace {

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

/// A role written as a plain identifier names the role the database folds it to.
QString roleIdentifier(const QString& name) {
    // A plain identifier is lowered the way the server folds an unquoted name, so Integrador
    // becomes integrador. Anything else, such as a name with a blank or an accented letter, is
    // kept as written.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QString trimmed = name.trimmed();
    return plain.match(trimmed).hasMatch() ? trimmed.toLower() : trimmed;
}

/// The workstation's clock, whole seconds.
QDateTime agora() {
    // Drops the milliseconds, so the log gets times in whole seconds.
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

}  // namespace

// Copies the role and the HTTP limits from the module's settings.
IntegrationSettings integrationSettingsFrom(const Settings& module) {
    IntegrationSettings s;
    s.roleName = module.roleName;
    s.http.connectTimeout = module.httpConnectTimeout;
    s.http.totalTimeout = module.httpTimeout;
    s.http.maxReplyBytes = module.httpMaxReplyBytes;
    return s;
}

// Loaded by Settings::load on the first call; every later call returns the same object, without
// reading the settings again.
IntegrationSettings& integrationSettings() {
    static IntegrationSettings settings = integrationSettingsFrom(Settings::load());
    return settings;
}

namespace {

/// Own connections of finished pushes, kept open for the next push with the same login and
/// role: opening one costs far more than the whole exchange. A connection is handed out only
/// while it is healthy and outside any transaction. Never destroyed with the process's
/// statics (the TLS library may be gone by then); closeIdleConnections closes them.
class ConnectionCache {
public:
    static ConnectionCache& instance() {
        // Allocated once and never deleted, for the reason given above.
        static auto* cache = new ConnectionCache;
        return *cache;
    }

    // Hands out the first idle connection stored under key. If it is unhealthy, it is removed and
    // destroyed and nullptr is returned, even when another connection with the same key is
    // waiting.
    std::unique_ptr<db::Database> take(const QString& key) {
        std::lock_guard lock(mutex_);
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            if (it->first != key) continue;
            std::unique_ptr<db::Database> d = std::move(it->second);
            idle_.erase(it);
            if (healthy(*d)) return d;
            return nullptr;
        }
        return nullptr;
    }

    // An unhealthy connection is dropped, destroyed when d goes out of scope. A healthy one has
    // its datasets closed and is stored last; beyond four idle connections, the oldest are closed
    // first.
    void give(const QString& key, std::unique_ptr<db::Database> d) {
        if (!healthy(*d)) return;
        d->closeDataSets();
        std::lock_guard lock(mutex_);
        idle_.emplace_back(key, std::move(d));
        while (idle_.size() > kMaxIdle) idle_.erase(idle_.begin());
    }

    void clear() {
        std::lock_guard lock(mutex_);
        idle_.clear();
    }

private:
    static constexpr size_t kMaxIdle = 4;

    /// Open, outside any transaction, and with nothing arrived since its last statement: an
    /// idle connection that has something to read was most likely ended by the server (its
    /// farewell message, then the end of the stream).
    static bool healthy(db::Database& d) {
        // poll with a zero timeout returns at once. Only 0, nothing to read, counts as healthy;
        // readable data, a hang-up or a poll error all make the connection unhealthy.
        if (!d.idle()) return false;
        pollfd p{d.socket(), POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;
    }

    std::mutex mutex_;
    std::vector<std::pair<QString, std::unique_ptr<db::Database>>> idle_;
};

}  // namespace

// Closes the idle database connections, then the HTTP client's idle ones.
void closeIdleConnections() {
    ConnectionCache::instance().clear();
    HttpClient::closeIdleConnections();
}

// Only prepares q; the caller opens it, on whichever connection q belongs to.
void consultaRecurso(db::Query& q, const QString& ANomeApi, const QString& ANomeRecurso) {
    // The ERP's function (db/erp/0300) asks the question as one join whose plan the server
    // keeps for the session.
    q.setSql(
        QStringLiteral("select servico, achada, url, usuario, senha, enviar_depois\n"
                       "  from quelt_mat.integracao_recurso_ativo(:nomeApi, :NomeRecurso)"));
    q.paramByName(QStringLiteral("nomeApi")).setAsString(ANomeApi);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(ANomeRecurso);
}

// An empty result means the resource is not active and gives nullopt. A row with achada null gives
// the service name with no API; otherwise the URL, user and password are read, and enviar_depois
// equal to 1 sets enviarDepois.
std::optional<RecursoVerificado> recursoLido(const db::Query& q) {
    if (q.isEmpty()) return std::nullopt;
    RecursoVerificado lido{q.fieldByName(QStringLiteral("servico")).asString(), std::nullopt};
    if (!q.fieldByName(QStringLiteral("achada")).isNull()) {
        lido.api = ApiEndpoint{utf8(q.fieldByName(QStringLiteral("url")).asString()),
                               utf8(q.fieldByName(QStringLiteral("usuario")).asString()),
                               utf8(q.fieldByName(QStringLiteral("senha")).asString())};
        lido.enviarDepois = q.fieldByName(QStringLiteral("enviar_depois")).asFloat() == 1;
    }
    return lido;
}

TConexao::TConexao(db::Database& shared, const IntegrationSettings& settings)
    : shared_(shared), http_(settings.http) {
    // The login the host handed over; what it left out is the shared connection's own, as
    // libpq made it. Its password goes only to its own server, database and user.
    const db::Params& from = shared_.params();
    const db::Params own = shared_.connectionParams();
    // An empty DEFAULT COMPANY stays empty, and an empty PASSWORD is filled only when the login
    // handed over matches the shared connection's own.
    for (const char* key : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
        const QString name = QString::fromLatin1(key);
        QString value = from.value(name);
        if (value.isEmpty() && name != QLatin1String("DEFAULT COMPANY") &&
            (name != QLatin1String("PASSWORD") || shared_.sameLogin(from)))
            value = own.value(name);
        params_.setValue(name, value);
    }
    role_ = roleIdentifier(settings.roleName);
    // The cache key is the connection string built from these parameters, then a NUL, then the
    // role, so a pooled connection is reused only for the same login and role.
    cacheKey_ = db::Database::conninfoFromParams(params_, true) + QChar(0) + role_;
    conexao_ = ConnectionCache::instance().take(cacheKey_);
    // A connection taken from the cache set its role when it connected.
    if (!conexao_) abreConexao();
}

void TConexao::abreConexao() {
    auto nova = std::make_unique<db::Database>(QStringLiteral("Conexao"));
    nova->params() = params_;
    nova->setStatementCache(true);  // the same few statements, push after push
    // Runs after each connect, so a reopened connection sets the role again; set_config with false
    // keeps the role for the whole session, not just one transaction.
    nova->afterConnect = [role = role_](db::Database& d) {
        if (!role.isEmpty())
            d.exec(QStringLiteral("SELECT set_config('role', :role, false)"), {role});
    };
    nova->open();
    // conexao_ is replaced only after open succeeds, so a failed open leaves the previous
    // connection in place.
    conexao_ = std::move(nova);
}

// Returns the own connection to the cache; give drops it if it is no longer healthy.
TConexao::~TConexao() { ConnectionCache::instance().give(cacheKey_, std::move(conexao_)); }

// Reads through shared_, the host's connection. When no row is found it returns false and leaves
// the kept service and API as they were.
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    // The service path and the API row come along: the payloads ask for them next.
    db::Query q(shared_);
    consultaRecurso(q, ANomeApi, ANomeRecurso);
    q.open();
    std::optional<RecursoVerificado> lido = recursoLido(q);
    if (!lido) return false;
    usarRecursoLido(ANomeApi, ANomeRecurso, std::move(*lido));
    return true;
}

void TConexao::usarRecursoLido(const QString& ANomeApi, const QString& ANomeRecurso,
                               RecursoVerificado lido) {
    servicoLido_ = ServicoLido{ANomeApi, ANomeRecurso, lido.servico};
    apiLida_ = ApiLida{ANomeApi, std::move(lido.api)};
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    // A kept answer needs the same API and resource names, compared exactly. Otherwise the
    // resource name is matched ignoring case, and the API name as a case-insensitive substring
    // among APIs with a URL; with no row, the resource name itself is returned.
    if (servicoLido_ && servicoLido_->api == ANomeApi && servicoLido_->recurso == ANomeRecurso)
        return servicoLido_->servico;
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

QString TConexao::RetornaOperacao(const QString& AOperacao) {
    return fromUtf8(integration::RetornaOperacao(utf8(AOperacao)));
}

Json TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                               const QString& Aid_integracao) {
    return integration::RetornaHeadJson(utf8(ADocumento), utf8(AOperacao), utf8(Aid_integracao));
}

std::optional<ApiEndpoint> TConexao::dadosApi(const QString& ANomeApi) {
    // The API read by RecursoHabilitado answers when its name matches ignoring case, even when
    // that read found no endpoint. Otherwise the row is read by the upper-cased name on the own
    // connection.
    if (apiLida_ && apiLida_->nome.compare(ANomeApi, Qt::CaseInsensitive) == 0)
        return apiLida_->api;
    db::Query q(*conexao_);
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
    // Serialises AJson once, for both the request and the log, then looks up the endpoint and runs
    // exchangeJson with a logger that writes each exchange.
    const std::string jsonText = toJsonText(AJson);
    const QString jsonEnvio = fromUtf8(jsonText);
    const std::optional<ApiEndpoint> api = dadosApi(ANomeApi);
    const ExchangeLogger log = [&](const ExchangeLog& entry) {
        // An entry for a transport failure is logged only when registraFalhaDeTransporte_ is set.
        if (entry.transport && !registraFalhaDeTransporte_) return;
        const QString retorno = fromUtf8(entry.reply);
        const std::optional<QString> mensagem =
            entry.message ? std::optional<QString>(fromUtf8(*entry.message)) : std::nullopt;
        auto grava = [&] {
            GravaLogIntegracao(AServico, AMetodoLog, entry.statusCode, Aid_integracao, jsonEnvio,
                               retorno, ANomeApi, mensagem);
        };
        // Builds the LogNotWritten error from what the exchange returned: its situation, its
        // message or else its reply, whether it stays pending, and the database's error text.
        auto naoGravado = [&](const std::exception& e) {
            const Outcome outcome = classifyStatus(entry.statusCode);
            return LogNotWritten(Mensagens::logNaoGravado(ANomeApi, fromUtf8(outcome.situacao),
                                                          mensagem.value_or(retorno),
                                                          outcome.pending,
                                                          QString::fromUtf8(e.what()))
                                     .toUtf8()
                                     .toStdString());
        };
        try {
            grava();
            return;
        } catch (const std::exception& e) {
            // The own connection lost (ended by the server while the exchange ran): one new
            // connection, one more try.
            if (conexao_->connectionOk())
                throw naoGravado(e);
        }
        // The retry replaces conexao_ with a freshly opened connection; a second failure, or a
        // failed open, ends the exchange with LogNotWritten.
        try {
            abreConexao();
            grava();
        } catch (const std::exception& e) {
            throw naoGravado(e);
        }
    };
    try {
        return fromUtf8(exchangeJson(http_, api, utf8(AOperacao), utf8(AServico), jsonText,
                                     utf8(AJsonRetorno), AStatusCode, log, watcher_));
    } catch (const TransportFailure& e) {
        // Rethrown with the same kind and a message that names the API and the reply size limit.
        throw TransportFailure(
            e.kind(), Mensagens::falhaTransporte(e.kind(), ANomeApi, http_.settings().maxReplyBytes,
                                                 QString::fromUtf8(e.what()))
                          .toUtf8()
                          .toStdString());
    }
}

// Classifies the status into situation, pending flag and last message, takes the explicit message
// or else the reply, and names the operation by its log name.
void TConexao::GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog,
                                  int AStatusCode, const QString& AChave, const QString& AJsonEnvio,
                                  const QString& AJsonRetorno, const QString& ANomeApi,
                                  const std::optional<QString>& AMensagem) {
    const Outcome outcome = classifyStatus(AStatusCode);
    const QString mensagem = AMensagem ? *AMensagem : AJsonRetorno;
    const QString identificador = fromUtf8(operationInfo(utf8(AMetodoLog)).logName);

    // Resource row, new id, superseding, new row and resource row: one call of the ERP's
    // function, committed at once.
    db::Query escrita(*conexao_);
    escrita.setSql(QStringLiteral(
        "select quelt_mat.integracao_grava_log(:servico, :nome_api, :identificador, :chave, "
        ":situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao, "
        ":ultima_mensagem, :agora) id_integracao_log"));
    auto param = [&](const char* name) -> db::Param& {
        return escrita.paramByName(QString::fromLatin1(name));
    };
    param("servico").setAsString(AServico);
    param("nome_api").setAsString(ANomeApi);
    param("identificador").setAsString(identificador);
    param("chave").setAsString(AChave);
    param("agora").setAsDateTime(agora());
    param("situacao").setAsString(fromUtf8(outcome.situacao));
    param("json_envio").setAsString(AJsonEnvio);
    param("json_retorno").setAsString(AJsonRetorno);
    param("mensagem_retorno").setAsString(mensagem);
    // The pending flag is sent as 1 or 0.
    param("resolve_integracao").setAsFloat(outcome.pending ? 1 : 0);
    param("ultima_mensagem").setAsString(fromUtf8(outcome.ultimaMensagem));
    try {
        escrita.open();
    } catch (const db::DatabaseError& e) {
        // The log's sequence missing or out of reach.
        if (e.primary().contains(QStringLiteral("sq_integracao_log")))
            throw IntegrationError("Sequence quelt_mat.sq_integracao_log não existe!");
        throw;
    }
}

}  // namespace trevalto::integration
