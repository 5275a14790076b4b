// A note of 1,000 items printed through the Quenvar continuous layout to ESC/P (40 forms), against
// the job's own statements run alone on the same connection with bare libpq: what the print job
// adds to the database's work (reading the rows into queries, placing the cells, rendering the
// ESC/P bytes and writing them).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "BenchDb.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/report/GridReport.h"
#include "printing/NoteStatements.h"
#include "printing/QuenvarLayouts.h"
#include "support/note_fixture.h"

namespace {

constexpr double kNote = 9001;
constexpr int kItems = 1000;

PGconn* shared() {
    static PGconn* c = [] {
        PGconn* conn = trevalto::bench::connect();
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        trevalto::test::NoteSpec n;
        n.key = kNote;
        n.number = 4521;
        n.freight = 120;
        n.remarks = QStringLiteral("Entrega em três lotes conforme o pedido 7781.");
        n.items = trevalto::test::numberedItems(kItems);
        PGresult* r = PQexec(conn, trevalto::test::noteSql(n).toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) throw std::runtime_error("cannot create the benchmark note: " + error);
        PQclear(PQexec(conn, "ANALYZE quelt_mat.item_entrada"));
        return conn;
    }();
    return c;
}

// The statements of the job, as the job sends them.
struct Statement {
    QByteArray text;
    bool rows;
};

const std::vector<Statement>& statements() {
    using namespace trevalto::printing;
    static const std::vector<Statement> list = [] {
        const ContinuousForm& form = quenvarContinuousForm();
        const std::pair<QStringList, bool> sources[] = {
            {companyStatement(), true},
            {headerStatement(
                 {.route = HeaderRoute::Cliente, .comment = form.comment, .singleLine = true}),
             true},
            {itemStatement({.comment = form.comment, .countItems = true}), true},
            {printedMarkStatement(), false},
        };
        std::vector<Statement> out;
        for (const auto& [lines, rows] : sources)
            out.push_back({trevalto::db::parseSql(lines.join(QLatin1Char('\n'))).text, rows});
        return out;
    }();
    return list;
}

// The statements alone: each run with the note bound, every value of every row read.
void runStatements(benchmark::State& state) {
    PGconn* c = shared();
    static const std::string key = QString::number(qint64(kNote)).toStdString();
    const char* values[] = {key.c_str()};
    size_t chars = 0;
    for (const Statement& s : statements()) {
        PGresult* r = PQexecParams(c, s.text.constData(), 1, nullptr, values, nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            state.SkipWithError(PQresultErrorMessage(r));
        for (int i = 0; i < PQntuples(r); ++i)
            for (int f = 0; f < PQnfields(r); ++f) chars += size_t(PQgetlength(r, i, f));
        PQclear(r);
    }
    benchmark::DoNotOptimize(chars);
}

void StatementsAlone(benchmark::State& state) {
    for (auto _ : state) runStatements(state);
    state.counters["items"] = kItems;
}

// The whole job to an ESC/P file, through one report component.
struct Job {
    Job() {
        static trevalto::db::Database db(QStringLiteral("Data_Base"));
        db.bindHandle(shared());
        trevalto::report::OutputChoice escolha;
        escolha.arquivo = file.string();
        report.setEscolha(escolha);
        report.SetTag(1);  // the set-up dialog was shown by an earlier job of the component
    }
    ~Job() { std::filesystem::remove(file); }
    void run() { trevalto::printing::ImprimeNotaEntradaQuenvarContinuo(nullptr, report, kNote); }
    double bytes() const { return double(std::filesystem::file_size(file)); }

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "trevalto_print_bench.prn";
    trevalto::report::GridReport report;
};

void WholeJob(benchmark::State& state) {
    Job job;
    for (auto _ : state) job.run();
    state.counters["items"] = kItems;
    state.counters["bytes"] = job.bytes();
}

double& interleavedRatio() {
    static double ratio = 0;
    return ratio;
}

/// Both in turns, each timed on its own, so that a change of the machine's load during the
/// run weighs on both alike.
void Interleaved(benchmark::State& state) {
    Job job;
    using Clock = std::chrono::steady_clock;
    Clock::duration alone{}, whole{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        runStatements(state);
        const auto t1 = Clock::now();
        job.run();
        const auto t2 = Clock::now();
        alone += t1 - t0;
        whole += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["alone_ms"] = std::chrono::duration<double, std::milli>(alone).count() / n;
    state.counters["job_ms"] = std::chrono::duration<double, std::milli>(whole).count() / n;
    state.counters["ratio"] = double(whole.count()) / double(alone.count());
    interleavedRatio() = state.counters["ratio"];
}

BENCHMARK(StatementsAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WholeJob)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Interleaved)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

// Prints the ratio of the two runs after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* job = "WholeJob/min_time:2.000";
        const char* alone = "StatementsAlone/min_time:2.000";
        if (times_.count(job) && times_.count(alone))
            std::printf("separate runs: print job / its statements alone: %.2f\n",
                        times_[job] / times_[alone]);
        if (interleavedRatio() > 0)
            std::printf(
                "RATIO print job / its statements alone (1,000 items, continuous form, ESC/P, in "
                "turns): %.2f (target <= 1.5)\n",
                interleavedRatio());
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
