// One integration push as the material editor runs it (resource check, payload query, POST to
// a local server, log rows on the push's own connection) against the least a client must do
// for the same exchange: one libcurl POST of the same bytes and one insert of the log row,
// on a database connection it already has. The server keeps connections alive, as web
// servers do: the push reuses its HTTP connection from one push to the next, the bare POST
// opens one each time; the bare client that keeps its connection too is measured alongside.
//
// The replay of the log's pending rows: 10,000 pending rows of as many materials sent again in
// one call, as the pending screen and `trevalto-host push --pending` do it, timed against one
// push of a material measured in turns with it, and the process's memory watched as it goes.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "BenchDb.h"
#include "integration/Payloads.h"
#include "integration/Pendencias.h"
#include "integration/Push.h"
#include "support/http_test_server.h"

namespace {

using trevalto::test::HttpTestServer;

PGconn* shared() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}

void run(PGconn* c, const char* sql) {
    PGresult* r = PQexec(c, sql);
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

/// The API, its resource and one material, as a configured plant has them.
void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    server().setRecording(false);  // tens of thousands of requests: none kept
    PGconn* c = shared();
    run(c,
        "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
        "DELETE FROM quelt_mat.integracao_api;"
        "INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'Quilograma') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'Central') "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.familia VALUES (10, 'Insumos') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.grupo VALUES (10, 2, 'Temperos') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, "
        "codigo_unidade_medida, codigo_almoxarifado, codigo_familia, codigo_grupo) VALUES "
        "(1234, 'Ração Especial 10kg', 'M', 'KG', 1, 10, 2) ON CONFLICT DO NOTHING");
    const std::string api =
        "INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
        "VALUES (1, 'TrevaltoWebhooks', '" +
        server().url() +
        "/webhooks/', 'integrador', 'x');"
        "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso, stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')";
    run(c, api.c_str());
}

const std::string& payload() {
    static const std::string p =
        R"({"documento":"Produtos","operacao":"update","id_integracao":1234,"dados":{)"
        R"("codigo_produto":1234,"nome":"Ração Especial 10kg","tipo":"M",)"
        R"("codigo_unidade_medida":"KG","codigo_almoxarifado":1,"codigo_familia":10,)"
        R"("codigo_grupo":2}})";
    return p;
}

double& interleavedRatio() {
    static double ratio = 0;
    return ratio;
}

double& keptRatio() {
    static double ratio = 0;
    return ratio;
}

size_t discard(char*, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(size * count, ' ');
    return size * count;
}

/// The bare client's exchange: a libcurl POST of the payload, then the log row inserted on
/// a connection already open. With keep, the same transfer handle (and so its connection)
/// serves every POST.
void barePush(bool keep = false) {
    static const std::string url = server().url() + "/webhooks/produtos";
    static CURL* kept = curl_easy_init();
    static const char* insert =
        "insert into quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
        "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
        "mensagem_retorno, resolve_integracao) values (nextval('quelt_mat.sq_integracao_log'), "
        "1, LOCALTIMESTAMP(0), $1, $2, $3, $4, $5, $5, 0)";
    CURL* h = keep ? kept : curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    std::string reply;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, payload().data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE, long(payload().size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_USERPWD, "integrador:x");
    curl_easy_setopt(h, CURLOPT_PROXY, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    const CURLcode code = curl_easy_perform(h);
    curl_slist_free_all(headers);
    if (!keep) curl_easy_cleanup(h);
    if (code != CURLE_OK) throw std::runtime_error("POST failed");

    const char* values[] = {"ALTERAÇÃO", "1234", "Integração Concluida", payload().c_str(),
                            reply.c_str()};
    PGresult* r = PQexecParams(shared(), insert, 5, nullptr, values, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) throw std::runtime_error("log insert failed");
}

trevalto::db::Database& moduleDatabase() {
    static trevalto::db::Database* db = [] {
        auto* d = new trevalto::db::Database(QStringLiteral("Data_Base"));
        d->bindHandle(shared());
        d->params().setValue(QStringLiteral("SERVER NAME"),
                             QString::fromStdString(trevalto::bench::conninfo()));
        return d;
    }();
    return *db;
}

/// The material editor's push of a material on the shared connection.
void modulePush(double material = 1234) {
    static const trevalto::integration::IntegrationSettings settings;
    if (!trevalto::integration::pushRecord(moduleDatabase(),
                                           trevalto::integration::PushDocument::Material, material,
                                           QStringLiteral("U"), settings))
        throw std::runtime_error("resource not configured");
}

/// Resident memory of the process, in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct ReplayFigures {
    double ratio = 0;
    double replayUs = 0, pushUs = 0;
    long rssAt1000 = 0, rssAtEnd = 0;
    int rows = 0, resolved = 0;
};

ReplayFigures& replayFigures() {
    static ReplayFigures f;
    return f;
}

void BareClient(benchmark::State& state) {
    prepare();
    for (auto _ : state) barePush();
}

void BareClientKeepingItsConnection(benchmark::State& state) {
    prepare();
    for (auto _ : state) barePush(true);
}

void ModulePush(benchmark::State& state) {
    prepare();
    for (auto _ : state) modulePush();
}

/// Both exchanges in turns, each timed on its own, so that a change of the machine's load
/// during the run weighs on both alike.
void Interleaved(benchmark::State& state) {
    prepare();
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, kept{}, module{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        barePush();
        const auto t1 = Clock::now();
        modulePush();
        const auto t2 = Clock::now();
        barePush(true);
        const auto t3 = Clock::now();
        bare += t1 - t0;
        module += t2 - t1;
        kept += t3 - t2;
    }
    const double n = double(state.iterations());
    auto us = [n](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / n;
    };
    state.counters["bare_us"] = us(bare);
    state.counters["bare_kept_us"] = us(kept);
    state.counters["module_us"] = us(module);
    state.counters["ratio"] = double(module.count()) / double(bare.count());
    state.counters["ratio_kept"] = double(module.count()) / double(kept.count());
    interleavedRatio() = state.counters["ratio"];
    keptRatio() = state.counters["ratio_kept"];
}

/// 10,000 pending rows of as many materials replayed in one call. After every 100 rows, 20
/// pushes of a material by the editors' routine are timed (in turns, so that a change of the
/// machine's load weighs on both alike); their time is left out of the replay's. The resident
/// memory is read after the first 1,000 rows and at the end.
void ReplayPending(benchmark::State& state) {
    prepare();
    using Clock = std::chrono::steady_clock;
    constexpr int kRows = 10000, kEvery = 100, kPushes = 20;
    for (auto _ : state) {
        state.PauseTiming();
        run(shared(),
            "DELETE FROM quelt_mat.integracao_log;"
            "INSERT INTO quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
            "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
            "mensagem_retorno, resolve_integracao) "
            "SELECT nextval('quelt_mat.sq_integracao_log'), 1, LOCALTIMESTAMP(0), 'ALTERAÇÃO', "
            "codigo_material::text, 'Integração Pendente (Servidor)', '{}', 'fora do ar', "
            "'fora do ar', 1 FROM (SELECT codigo_material FROM quelt_mat.material "
            "WHERE tipo_material = 'M' ORDER BY codigo_material LIMIT 10000) m");
        state.ResumeTiming();
        trevalto::db::Database& db = moduleDatabase();
        auto pending = trevalto::integration::listaPendencias(db);
        if (pending.size() != size_t(kRows)) throw std::runtime_error("pending rows not made");

        Clock::duration pushes{};
        int pushCount = 0;
        long rssAt1000 = 0;
        trevalto::integration::AcompanhaReenvio follow;
        follow.depois = [&](int done, int, const trevalto::integration::Pendencia&,
                            const trevalto::integration::Reenvio&) {
            if (done % kEvery == 0) {
                const auto t0 = Clock::now();
                for (int i = 0; i < kPushes; ++i) modulePush(1234);
                pushes += Clock::now() - t0;
                pushCount += kPushes;
            }
            if (done == 1000) rssAt1000 = residentKiB();
            return true;
        };
        static const trevalto::integration::IntegrationSettings settings;
        const auto t0 = Clock::now();
        const auto summary =
            trevalto::integration::reenviaTodas(db, std::move(pending), settings, nullptr, follow);
        const Clock::duration replay = Clock::now() - t0 - pushes;

        ReplayFigures& f = replayFigures();
        f.rows = summary.total;
        f.resolved = summary.resolvidas;
        f.replayUs = std::chrono::duration<double, std::micro>(replay).count() / summary.total;
        f.pushUs = std::chrono::duration<double, std::micro>(pushes).count() / pushCount;
        f.ratio = f.replayUs / f.pushUs;
        f.rssAt1000 = rssAt1000;
        f.rssAtEnd = residentKiB();
        state.counters["replay_us"] = f.replayUs;
        state.counters["push_us"] = f.pushUs;
        state.counters["ratio"] = f.ratio;
        state.counters["rss_1k_KiB"] = double(f.rssAt1000);
        state.counters["rss_10k_KiB"] = double(f.rssAtEnd);
    }
}

BENCHMARK(BareClient)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BareClientKeepingItsConnection)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(ModulePush)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(Interleaved)->Unit(benchmark::kMicrosecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(ReplayPending)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Prints the ratio of the two runs after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* bare = "BareClient/min_time:2.000";
        const char* module = "ModulePush/min_time:2.000";
        if (times_.count(bare) && times_.count(module))
            std::printf("separate runs: integration push / bare POST + log insert: %.2f\n",
                        times_[module] / times_[bare]);
        const char* kept = "BareClientKeepingItsConnection/min_time:2.000";
        if (times_.count(kept) && times_.count(module))
            std::printf(
                "separate runs: integration push / bare client keeping its connection: %.2f\n",
                times_[module] / times_[kept]);
        if (keptRatio() > 0)
            std::printf("integration push / bare client keeping its connection (in turns): %.2f\n",
                        keptRatio());
        if (interleavedRatio() > 0)
            std::printf(
                "RATIO integration push / bare POST + log insert (in turns): %.2f "
                "(target <= 2)\n",
                interleavedRatio());
        const ReplayFigures& f = replayFigures();
        if (f.rows > 0) {
            std::printf(
                "replay of %d pending rows (%d resolved): %.0f us per row, one push %.0f us\n",
                f.rows, f.resolved, f.replayUs, f.pushUs);
            std::printf("resident memory after 1,000 rows: %ld KiB, after %d: %ld KiB (%+ld KiB)\n",
                        f.rssAt1000, f.rows, f.rssAtEnd, f.rssAtEnd - f.rssAt1000);
            std::printf(
                "RATIO replay of a pending row / one push (in turns): %.2f (target <= 1.2)\n",
                f.ratio);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
