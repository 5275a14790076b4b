// The material editor's save of an existing item, on the benchmark database (`./run bench`):
//  - with a changed name: the item is marked for the push, its billing product follows the name,
//    the push goes to a local HTTP server inside the save;
//  - with a changed lead time: no push;
//  - with a changed name, the API in the mode "gravar e enviar depois" and down: the push owed
//    written as pending inside the save, the attempt after the commit refused at once.
// For each: the statements the save sends and the round trips to the server, with each round
// trip's share of the save's time (libpq calls of the module seen through an interposer: every
// statement and batch the data layer sends passes through one of them); then the module's save
// against the same statements, with the same values and the same batching, sent by a bare libpq
// client (and, for the push, the same POST through a kept libcurl handle and the log statement on
// a second connection), in turns, each timed on its own.
#include <curl/curl.h>
#include <dlfcn.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchDb.h"
#include "integration/Conexao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"
#include "platform/ui/ScriptedDialogs.h"
#include "supplies/TF_Suprimentos.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "support/http_test_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// --- what the module sends -------------------------------------------------------------------

// One statement with its values, as libpq received it.
struct Sent {
    std::string text;
    std::vector<std::string> values;
    std::vector<bool> nulls;
};
// One exchange with the server: a statement, or a batch sent in one exchange.
struct RoundTrip {
    PGconn* conn = nullptr;
    bool simple = false;  // PQexec: text only
    bool prepared = false;
    std::vector<Sent> statements;
    double ms = 0;
};

struct Recorder {
    bool on = false;
    std::vector<RoundTrip> trips;
    std::map<std::string, std::string> preparedText;  // statement name -> text
    RoundTrip batch;                                  // a pipeline being sent
    bool inBatch = false;
    Clock::time_point batchStart;
};
Recorder& recorder() {
    static Recorder r;
    return r;
}

template <typename Fn>
Fn real(const char* name) {
    static std::map<std::string, void*> cache;
    void*& f = cache[name];
    if (!f) f = dlsym(RTLD_NEXT, name);
    return reinterpret_cast<Fn>(f);
}

Sent sent(const char* command, int n, const char* const* values, const int* lengths) {
    Sent s{command ? command : "", {}, {}};
    for (int i = 0; i < n; ++i) {
        s.nulls.push_back(values[i] == nullptr);
        s.values.emplace_back(values[i] ? std::string(values[i], lengths && lengths[i] > 0
                                                                     ? size_t(lengths[i])
                                                                     : std::strlen(values[i]))
                                        : std::string());
    }
    return s;
}

double elapsedMs(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

// The interposed libpq calls: the module's static library resolves them here first.
extern "C" {

PGresult* PQexec(PGconn* conn, const char* query) {
    auto f = real<PGresult* (*)(PGconn*, const char*)>("PQexec");
    Recorder& r = recorder();
    if (!r.on) return f(conn, query);
    const auto t0 = Clock::now();
    PGresult* res = f(conn, query);
    RoundTrip t;
    t.conn = conn;
    t.simple = true;
    t.statements.push_back(Sent{query, {}, {}});
    t.ms = elapsedMs(t0);
    r.trips.push_back(std::move(t));
    return res;
}

PGresult* PQexecParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                       const char* const* paramValues, const int* paramLengths,
                       const int* paramFormats, int resultFormat) {
    auto f = real<PGresult* (*)(PGconn*, const char*, int, const Oid*, const char* const*,
                                const int*, const int*, int)>("PQexecParams");
    Recorder& r = recorder();
    if (!r.on)
        return f(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                 resultFormat);
    const auto t0 = Clock::now();
    PGresult* res = f(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                      resultFormat);
    RoundTrip t;
    t.conn = conn;
    t.statements.push_back(sent(command, nParams, paramValues, paramLengths));
    t.ms = elapsedMs(t0);
    r.trips.push_back(std::move(t));
    return res;
}

PGresult* PQprepare(PGconn* conn, const char* stmtName, const char* query, int nParams,
                    const Oid* paramTypes) {
    auto f = real<PGresult* (*)(PGconn*, const char*, const char*, int, const Oid*)>("PQprepare");
    recorder().preparedText[stmtName] = query;
    return f(conn, stmtName, query, nParams, paramTypes);
}

PGresult* PQexecPrepared(PGconn* conn, const char* stmtName, int nParams,
                         const char* const* paramValues, const int* paramLengths,
                         const int* paramFormats, int resultFormat) {
    auto f = real<PGresult* (*)(PGconn*, const char*, int, const char* const*, const int*,
                                const int*, int)>("PQexecPrepared");
    Recorder& r = recorder();
    if (!r.on)
        return f(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
    const auto t0 = Clock::now();
    PGresult* res =
        f(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
    RoundTrip t;
    t.conn = conn;
    t.prepared = true;
    t.statements.push_back(
        sent(r.preparedText[stmtName].c_str(), nParams, paramValues, paramLengths));
    t.ms = elapsedMs(t0);
    r.trips.push_back(std::move(t));
    return res;
}

int PQenterPipelineMode(PGconn* conn) {
    auto f = real<int (*)(PGconn*)>("PQenterPipelineMode");
    Recorder& r = recorder();
    if (r.on) {
        r.inBatch = true;
        r.batch = RoundTrip{};
        r.batch.conn = conn;
        r.batchStart = Clock::now();
    }
    return f(conn);
}

int PQsendQueryParams(PGconn* conn, const char* command, int nParams, const Oid* paramTypes,
                      const char* const* paramValues, const int* paramLengths,
                      const int* paramFormats, int resultFormat) {
    auto f = real<int (*)(PGconn*, const char*, int, const Oid*, const char* const*, const int*,
                          const int*, int)>("PQsendQueryParams");
    Recorder& r = recorder();
    if (r.on && r.inBatch)
        r.batch.statements.push_back(sent(command, nParams, paramValues, paramLengths));
    return f(conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
             resultFormat);
}

int PQsendQueryPrepared(PGconn* conn, const char* stmtName, int nParams,
                        const char* const* paramValues, const int* paramLengths,
                        const int* paramFormats, int resultFormat) {
    auto f =
        real<int (*)(PGconn*, const char*, int, const char* const*, const int*, const int*, int)>(
            "PQsendQueryPrepared");
    Recorder& r = recorder();
    if (r.on && r.inBatch) {
        r.batch.prepared = true;
        r.batch.statements.push_back(
            sent(r.preparedText[stmtName].c_str(), nParams, paramValues, paramLengths));
    }
    return f(conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat);
}

int PQexitPipelineMode(PGconn* conn) {
    auto f = real<int (*)(PGconn*)>("PQexitPipelineMode");
    const int rc = f(conn);
    Recorder& r = recorder();
    if (r.on && r.inBatch && rc == 1) {
        r.inBatch = false;
        r.batch.ms = elapsedMs(r.batchStart);
        r.trips.push_back(std::move(r.batch));
    }
    return rc;
}

}  // extern "C"

namespace {

using trevalto::supplies::TF_Suprimentos;
using trevalto::supplies::TF_SuprimentosDetalhe;
using trevalto::test::HttpTestServer;

constexpr double kCodigo = 990001;

PGconn* shared() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}

void run(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    const std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw std::runtime_error(err);
}

HttpTestServer& server() {
    static HttpTestServer s(HttpTestServer::Scheme::Http, nullptr,
                            HttpTestServer::Connections::KeepAlive);
    return s;
}

// The item saved: a material of the generated data's first family and group, with its default
// purchase unit, stock row, supplier and billing product, listed for the benchmark's user; the
// API "TrevaltoWebhooks" with its resource "Produtos" at the local server.
void prepare() {
    PGconn* c = shared();
    run(c,
        "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
        "DELETE FROM quelt_mat.integracao_api;"
        "UPDATE quelt.config_quelt SET ativa_cad_produto_suprimento = 1;"
        "INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Bench') "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES "
        "(1, 'CENTRAL', 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (10, 'BENCH') ON CONFLICT "
        "DO NOTHING;"
        "INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (10, 1, "
        "'BENCH') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, "
        "manutencao) VALUES (current_user, 10, 1, 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_fis.tipo_item_efd (id_tipo_item_efd, codigo_tipo_efd, descricao) "
        "VALUES (9001, '07', 'USO E CONSUMO') ON CONFLICT DO NOTHING;"
        "DELETE FROM quelt_mat.conversao_unidade WHERE codigo_material = 990001;"
        "DELETE FROM quelt_mat.estoque WHERE codigo_material = 990001;"
        "DELETE FROM quelt_mat.material_fornecedor WHERE codigo_material = 990001;"
        "DELETE FROM quelt_ven.produto WHERE codigo_material = 990001;"
        "DELETE FROM quelt_mat.material WHERE codigo_material = 990001;"
        "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, codigo_familia, "
        "codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, peso_liquido, peso_bruto, "
        "id_tipo_item_efd, habilita_faturamento, lead_time) SELECT 990001, 'ITEM DO BENCH', "
        "'M', 10, 1, 'KG', 1, 1, 1.1, id_tipo_item_efd, 1, 5 FROM quelt_fis.tipo_item_efd "
        "WHERE codigo_tipo_efd = '07' LIMIT 1;"
        "INSERT INTO quelt_mat.conversao_unidade VALUES (990001, 'KG', 1, 1);"
        "INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, "
        "codigo_unidade_medida) VALUES (1, 990001, 'KG');"
        "INSERT INTO quelt_ven.produto (codigo_produto, codigo_material, descricao) VALUES "
        "(990001, 990001, 'ITEM DO BENCH');");
    run(c,
        "INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (990001, "
        "990001, 'FORNECEDOR DO BENCH') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES "
        "(990001, 990001, 'FORNECEDOR DO BENCH') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.material_fornecedor (sequencial_material_fornecedor, "
        "codigo_fornecedor, codigo_material) VALUES (nextval('quelt_mat.sq_material_fornecedor'), "
        "990001, 990001)");
    run(c,
        "INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
        "VALUES (1, 'TrevaltoWebhooks', '" +
            server().url() +
            "/webhooks/', 'integrador', 'x');"
            "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')");
}

// The module's database and the browse (offscreen) showing the item, with its editor; made in
// main and freed before the application.
std::unique_ptr<trevalto::db::Database> gDatabase;
std::unique_ptr<TF_Suprimentos> gBrowse;

TF_Suprimentos& browse() {
    if (gBrowse) return *gBrowse;
    gDatabase = std::make_unique<trevalto::db::Database>(QStringLiteral("Data_Base"));
    gDatabase->bindHandle(shared());
    gDatabase->setSaveLockTimeout(std::chrono::seconds(10));  // the module's default setting
    gDatabase->params().setValue(QStringLiteral("SERVER NAME"),
                                 QString::fromStdString(trevalto::bench::conninfo()));
    gBrowse = std::make_unique<TF_Suprimentos>();
    TF_Suprimentos* form = gBrowse.get();
    form->setWindowState(Qt::WindowNoState);
    form->show();
    QApplication::processEvents();
    form->ComboBox1->setCurrentIndex(form->ComboBox1->findData(QStringLiteral("CODIGO_MATERIAL")));
    form->ComboBox2->setCurrentIndex(form->ComboBox2->findText(QStringLiteral("=")));
    form->Word_Search->setText(QStringLiteral("990001"));
    form->btnLocalizarClick();
    if (form->Q_Material->recordCount() != 1) throw std::runtime_error("the item is not listed");
    TF_SuprimentosDetalhe* d = form->detalhe;
    d->MainTable = form->Q_Material;
    d->OnCommit = [d](bool excluindo) { d->ConfirmaGravacaoSuprimento(excluindo); };
    return *form;
}

// One save as "&Grava" makes it: the name (or the lead time) changed from what the last save of
// that kind wrote, then the save. Returns whether it wrote the first of the two values.
bool moduleSave(bool nome) {
    static int nomes = 0, prazos = 0;
    TF_Suprimentos& f = browse();
    TF_SuprimentosDetalhe& d = *f.detalhe;
    trevalto::db::Query& q = *f.Q_Material;
    q.edit();
    if (nome)
        q.fieldByName(QStringLiteral("NOME"))
            .setValue(++nomes % 2 ? QStringLiteral("ITEM DO BENCH A")
                                  : QStringLiteral("ITEM DO BENCH B"));
    else
        q.fieldByName(QStringLiteral("LEAD_TIME")).setValue(double(5 + ++prazos % 2));
    d.Tipo_Operacao = QStringLiteral("U");
    d.Tag = 0;
    d.Grava();
    return (nome ? nomes : prazos) % 2;
}

// --- the bare client -------------------------------------------------------------------------

PGconn* bare() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}
PGconn* bareLog() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}

void check(PGresult* r) {
    const auto st = PQresultStatus(r);
    const bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_PIPELINE_SYNC;
    const std::string err = ok ? std::string() : PQresultErrorMessage(r);
    PQclear(r);
    if (!ok) throw std::runtime_error("bare client: " + err);
}

struct Params {
    std::vector<const char*> values;
    std::vector<int> lengths;
    explicit Params(const Sent& s) {
        for (size_t i = 0; i < s.values.size(); ++i) {
            values.push_back(s.nulls[i] ? nullptr : s.values[i].c_str());
            lengths.push_back(int(s.values[i].size()));
        }
    }
};

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

void post(const std::string& body) {
    static CURL* h = curl_easy_init();
    static const std::string url = server().url() + "/webhooks/produtos";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_USERPWD, "integrador:x");
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    const CURLcode code = curl_easy_perform(h);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) throw std::runtime_error("bare POST failed");
}

// A statement the module's own connection keeps prepared is kept prepared by the bare client too.
PGresult* execPrepared(PGconn* c, const Sent& s, Params& p) {
    static std::map<std::string, std::string> names;
    auto it = names.find(s.text);
    if (it == names.end()) {
        const std::string name = "bare" + std::to_string(names.size());
        check(PQprepare(c, name.c_str(), s.text.c_str(), int(p.values.size()), nullptr));
        it = names.emplace(s.text, name).first;
    }
    return PQexecPrepared(c, it->second.c_str(), int(p.values.size()), p.values.data(),
                          p.lengths.data(), nullptr, 0);
}

// The exchanges of a save on the bare connections, in their order and with the same batching;
// for the push, the POST of the same body through a kept handle where the module made it
// (before its own connection logs the exchange).
void replay(const std::vector<RoundTrip>& trips, const std::string& body) {
    bool posted = body.empty();
    for (const RoundTrip& t : trips) {
        const bool own = t.conn != shared();
        if (own && !posted) {
            post(body);
            posted = true;
        }
        PGconn* c = own ? bareLog() : bare();
        if (!t.simple && t.statements.size() == 1 && t.statements[0].text == "COMMIT") {
            // The module sends its COMMIT with PQexecParams: rolled back too (below).
            check(PQexec(c, "ROLLBACK"));
        } else if (t.simple) {
            // The replay's transaction is rolled back, so that the row stays as the module's
            // save left it and the next save of each really changes it.
            const bool commit = t.statements[0].text == "COMMIT";
            check(PQexec(c, commit ? "ROLLBACK" : t.statements[0].text.c_str()));
        } else if (t.statements.size() == 1) {
            Params p(t.statements[0]);
            check(t.prepared
                      ? execPrepared(c, t.statements[0], p)
                      : PQexecParams(c, t.statements[0].text.c_str(), int(p.values.size()), nullptr,
                                     p.values.data(), p.lengths.data(), nullptr, 0));
        } else {
            PQenterPipelineMode(c);
            for (const Sent& s : t.statements) {
                Params p(s);
                PQsendQueryParams(c, s.text.c_str(), int(p.values.size()), nullptr, p.values.data(),
                                  p.lengths.data(), nullptr, 0);
            }
            PQpipelineSync(c);
            for (size_t i = 0; i < t.statements.size(); ++i) {
                check(PQgetResult(c));
                PQgetResult(c);  // the end of that statement's results
            }
            check(PQgetResult(c));  // the sync
            PQexitPipelineMode(c);
        }
    }
    if (!posted) post(body);
}

// --- report ----------------------------------------------------------------------------------

std::string brief(const std::string& sql) {
    std::string s;
    for (char ch : sql) s += (ch == '\n' || ch == '\t') ? ' ' : ch;
    if (s.size() > 96) s = s.substr(0, 93) + "...";
    return s;
}

struct Traced {
    std::vector<RoundTrip> trips;
    std::string body;  // what the POST carried
};

// One save traced: its exchanges on each connection and the POST's body; the timings are the
// sums over `vezes` saves that write the same value.
Traced trace(bool nome, bool primeiro, int vezes) {
    Traced out;
    Recorder& r = recorder();
    for (int k = 0; k < vezes;) {
        const size_t antes = server().requestCount();
        r.trips.clear();
        r.on = true;
        const bool escreveu = moduleSave(nome);
        r.on = false;
        if (escreveu != primeiro) continue;
        ++k;
        if (out.trips.empty()) {
            out.trips = r.trips;
            if (server().requestCount() > antes) out.body = server().requests().back().body;
        } else if (out.trips.size() == r.trips.size()) {
            for (size_t i = 0; i < r.trips.size(); ++i) out.trips[i].ms += r.trips[i].ms;
        }
    }
    return out;
}

void report(const char* titulo, const Traced& t) {
    int statements = 0, sharedTrips = 0, ownTrips = 0;
    double total = 0;
    for (const RoundTrip& rt : t.trips) {
        statements += int(rt.statements.size());
        (rt.conn == shared() ? sharedTrips : ownTrips)++;
        total += rt.ms;
    }
    std::printf(
        "\n%s: %d statements in %d round trips on the host's connection and %d on the "
        "push's own%s\n",
        titulo, statements, sharedTrips, ownTrips, t.body.empty() ? "" : ", one POST");
    for (const RoundTrip& rt : t.trips) {
        const char* onde = rt.conn == shared() ? "host" : "own ";
        for (size_t k = 0; k < rt.statements.size(); ++k)
            std::printf("  %s %5.1f%%  %s\n", onde, k == 0 ? 100.0 * rt.ms / total : 0.0,
                        brief(rt.statements[k].text).c_str());
    }
}

struct InTurns {
    double module = 0, bare = 0;
};

// The item's update compares the change stamp its save read, and the module keeps the stamp each
// save gets back. A replay with the stamp of its trace would find no row (the module's later
// saves changed it) and skip the write and its triggers: the bare client sends the stamp the
// row has now, as a client that keeps what its last save got back does (taken from the module's
// record, outside the timing).
Traced withTheStampOfNow(const Traced& traced) {
    Traced out = traced;
    const trevalto::db::Query& q = *browse().Q_Material;
    for (RoundTrip& t : out.trips)
        for (Sent& s : t.statements)
            for (const char* campo : {"DATA_ALTERACAO", "USUARIO_ALTERACAO"}) {
                const std::string marca = std::string(campo) + " IS NOT DISTINCT FROM $";
                const size_t at = s.text.find(marca);
                if (at == std::string::npos) continue;
                const size_t n = size_t(std::atoi(s.text.c_str() + at + marca.size()));
                if (n == 0 || n > s.values.size()) continue;
                QByteArray texto;
                const bool valor =
                    trevalto::db::parameterText(q.fieldByName(QLatin1String(campo)).value(), texto);
                s.values[n - 1] = texto.toStdString();
                s.nulls[n - 1] = !valor;
            }
    return out;
}

// Each module save is followed by the replay of the save that writes the other value (so both
// change the row alike), in turns, each timed on its own.
InTurns inTurns(bool nome, const Traced& primeiro, const Traced& segundo, int n) {
    InTurns out;
    for (int i = 0; i < n; ++i) {
        const auto t0 = Clock::now();
        const bool escreveuPrimeiro = moduleSave(nome);
        const auto t1 = Clock::now();
        const Traced t = withTheStampOfNow(escreveuPrimeiro ? segundo : primeiro);
        const auto t2 = Clock::now();
        replay(t.trips, t.body);
        const auto t3 = Clock::now();
        out.module += std::chrono::duration<double, std::milli>(t1 - t0).count();
        out.bare += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    int status = 0;
    try {
        prepare();
        browse();
        for (int i = 0; i < 4; ++i) moduleSave(true);  // warm: plans, connections, caches
        for (int i = 0; i < 4; ++i) moduleSave(false);
        // Traced saves (odd and even, so that each replay changes the row).
        const Traced nomeA = trace(true, true, 20), nomeB = trace(true, false, 1);
        const Traced leadA = trace(false, true, 20), leadB = trace(false, false, 1);
        report("save with a changed name (pushed)", nomeA);
        report("save with a changed lead time (no push)", leadA);
        for (int i = 0; i < 4; ++i) {
            replay(nomeA.trips, nomeA.body);
            replay(leadA.trips, leadA.body);
        }
        const InTurns push = inTurns(true, nomeA, nomeB, n);
        const InTurns semPush = inTurns(false, leadA, leadB, n);
        std::printf("\nsave with push: module %.3f ms, bare client %.3f ms per save\n",
                    push.module / n, push.bare / n);
        std::printf("save without push: module %.3f ms, bare client %.3f ms per save\n",
                    semPush.module / n, semPush.bare / n);
        std::printf(
            "RATIO material save with push / bare client (in turns): %.2f (target <= 1.3)\n",
            push.module / push.bare);
        std::printf(
            "RATIO material save without push / bare client (in turns): %.2f (target <= 1.3)\n",
            semPush.module / semPush.bare);

        // The mode "gravar e enviar depois" with the API down, against the same save (a
        // changed name) with no API configured, in turns; the message that the item will be
        // sent goes to a quiet dialogs service.
        const std::string down =
            "UPDATE quelt_mat.integracao_api SET gravar_enviar_depois = 1, "
            "url = 'http://127.0.0.1:" +
            std::to_string(HttpTestServer::unusedPort()) + "/webhooks/'";
        const std::string none = "UPDATE quelt_mat.integracao_api SET url = NULL";
        const auto quiet = std::make_shared<trevalto::ui::ScriptedDialogs>();
        const auto dialogs = trevalto::ui::Dialogs::setInstance(quiet);
        run(shared(), down);
        for (int i = 0; i < 4; ++i) moduleSave(true);
        report("save with a changed name, API down, mode \"gravar e enviar depois\"",
               trace(true, true, 1));
        quiet->clear();
        double deferred = 0, plain = 0;
        for (int i = 0; i < n; ++i) {
            run(shared(), down);
            const auto t0 = Clock::now();
            moduleSave(true);
            const auto t1 = Clock::now();
            run(shared(), none);
            const auto t2 = Clock::now();
            moduleSave(true);
            const auto t3 = Clock::now();
            deferred += std::chrono::duration<double, std::milli>(t1 - t0).count();
            plain += std::chrono::duration<double, std::milli>(t3 - t2).count();
        }
        trevalto::ui::Dialogs::setInstance(dialogs);
        if (quiet->messages().size() != size_t(n))
            throw std::runtime_error("the deferred saves did not all say they will be sent");
        std::printf(
            "\nsave with a changed name, API down, mode \"gravar e enviar depois\": "
            "%.3f ms; the same save without an API: %.3f ms\n",
            deferred / n, plain / n);
        std::printf(
            "RATIO deferred save with the API down / save without push (in turns): %.2f "
            "(target <= 1.2)\n",
            deferred / plain);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "material_save_bench: %s\n", e.what());
        status = 1;
    }
    gBrowse.reset();
    gDatabase.reset();
    trevalto::integration::closeIdleConnections();
    return status;
}
