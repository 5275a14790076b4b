// Reading a large result through a query against raw libpq doing the same work.
// Both sides run the same statement on the same connection and turn every value into a
// typed value (number, text or date), which is what a caller of either needs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstring>
#include <string>

#include "BenchDb.h"
#include "platform/db/Query.h"

namespace {

const char* kSql =
    "select g::numeric codigo_material, 'MATERIAL DE CONSUMO ' || g nome, (g % 97)::numeric codigo_familia,"
    " (g % 13)::numeric codigo_grupo, 'UN' codigo_unidade_medida, (g * 1.25)::numeric(12,2) preco,"
    " case when g % 3 = 0 then null else 'obs ' || g end observacao,"
    " timestamp '2026-01-01 08:00:00' + g * interval '1 minute' data_criacao"
    " from generate_series(1, 100000) g";

PGconn* shared() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}

void RawLibpq(benchmark::State& state) {
    PGconn* c = shared();
    for (auto _ : state) {
        PGresult* r = PQexecParams(c, kSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
        const int rows = PQntuples(r), cols = PQnfields(r);
        double sum = 0;
        size_t chars = 0;
        for (int i = 0; i < rows; ++i)
            for (int f = 0; f < cols; ++f) {
                if (PQgetisnull(r, i, f)) continue;
                const char* v = PQgetvalue(r, i, f);
                const int len = PQgetlength(r, i, f);
                const Oid t = PQftype(r, f);
                if (t == 1700) {
                    double d;
                    std::from_chars(v, v + len, d);
                    sum += d;
                } else {
                    std::string s(v, size_t(len));  // text and timestamps as owned strings
                    chars += s.size();
                }
            }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        PQclear(r);
    }
    state.counters["rows"] = 100000;
}

void ModuleQuery(benchmark::State& state) {
    static trevalto::db::Database db(QStringLiteral("Data_Base"));
    db.bindHandle(shared());
    for (auto _ : state) {
        trevalto::db::Query q(db);
        q.setSql(QString::fromLatin1(kSql));
        q.open();
        double sum = 0;
        size_t chars = 0;
        const int n = q.fieldCount();
        for (q.first(); !q.eof(); q.next())
            for (int f = 0; f < n; ++f) {
                const trevalto::db::Field& fld = q.field(f);
                const QVariant v = fld.value();
                if (v.isNull()) continue;
                if (fld.dataType() == trevalto::db::FieldType::Float)
                    sum += v.toDouble();
                else if (fld.dataType() == trevalto::db::FieldType::DateTime)
                    chars += v.toDateTime().isValid() ? 19 : 0;
                else
                    chars += size_t(v.toString().size());
            }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.counters["rows"] = 100000;
}

BENCHMARK(RawLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ModuleQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the ratio of the two runs after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.count("RawLibpq/min_time:2.000") && times_.count("ModuleQuery/min_time:2.000"))
            std::printf("RATIO data layer / raw libpq (100,000 rows, every field): %.2f (target <= 1.3)\n",
                        times_["ModuleQuery/min_time:2.000"] / times_["RawLibpq/min_time:2.000"]);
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
