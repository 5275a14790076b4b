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

// 100,000 materials of the generated benchmark database, every column.
const char* kSql =
    "select codigo_material, codigo_familia, codigo_grupo, codigo_unidade_medida, nome, "
    "tipo_material,"
    " situacao, codigo_almoxarifado, observacao, id_layout_exp, data_criacao, usuario_criacao"
    " from quelt_mat.material order by codigo_material limit 100000";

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
            std::printf(
                "RATIO data layer / raw libpq (100,000 rows, every field): %.2f (target <= 1.3)\n",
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
