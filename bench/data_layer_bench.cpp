// Reading a large result through a query against raw libpq doing the same work.
// Both sides run the same statement on the same connection and turn every value into a
// typed value (number, text or date), which is what a caller of either needs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <map>
#include <string>

#include "BenchDb.h"
#include "platform/db/Query.h"

namespace {

// 100,000 materials of the generated benchmark database, every column, and a money value.
const char* kSql =
    "select codigo_material, codigo_familia, codigo_grupo, codigo_unidade_medida, nome, "
    "tipo_material,"
    " situacao, codigo_almoxarifado, observacao, id_layout_exp, data_criacao, usuario_criacao,"
    " codigo_material::numeric::money preco"
    " from quelt_mat.material order by codigo_material limit 100000";

PGconn* shared() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}

trevalto::db::Database& database() {
    static trevalto::db::Database db(QStringLiteral("Data_Base"));
    if (!db.connected()) db.bindHandle(shared());
    return db;
}

// The money type prints with the currency's symbol and separators: digits, point and sign.
double money(const char* v, int len) {
    char digits[64];
    int n = 0;
    for (int i = 0; i < len && n < 64; ++i)
        if ((v[i] >= '0' && v[i] <= '9') || v[i] == '.' || (v[i] == '-' && n == 0))
            digits[n++] = v[i];
    double d = 0;
    std::from_chars(digits, digits + n, d);
    return d;
}

void rawOnce() {
    PGresult* r = PQexecParams(shared(), kSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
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
            } else if (t == 790) {
                sum += money(v, len);
            } else {
                std::string s(v, size_t(len));  // text and timestamps as owned strings
                chars += s.size();
            }
        }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    PQclear(r);
}

// Through the fields' typed readers, as the register's code reads a record
// (isNull, asFloat, asDateTime, asString).
void moduleOnce() {
    using trevalto::db::FieldType;
    trevalto::db::Query q(database());
    q.setSql(QString::fromLatin1(kSql));
    q.open();
    double sum = 0;
    size_t chars = 0;
    const int n = q.fieldCount();
    for (q.first(); !q.eof(); q.next())
        for (int f = 0; f < n; ++f) {
            const trevalto::db::Field& fld = q.field(f);
            if (fld.isNull()) continue;
            if (fld.dataType() == FieldType::Float)
                sum += fld.asFloat();
            else if (fld.dataType() == FieldType::DateTime)
                chars += fld.asDateTime().isValid() ? 19 : 0;
            else
                chars += size_t(fld.asString().size());
        }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
}

// Through the fields' values (QVariant), as a grid or a generic export reads them.
void moduleVariantOnce() {
    trevalto::db::Query q(database());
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

void RawLibpq(benchmark::State& state) {
    for (auto _ : state) rawOnce();
    state.counters["rows"] = 100000;
}

void ModuleQuery(benchmark::State& state) {
    for (auto _ : state) moduleOnce();
    state.counters["rows"] = 100000;
}

double& interleavedRatio(int reader) {
    static double ratio[2] = {0, 0};
    return ratio[reader];
}

/// Both in turns, each timed on its own, so that a change of the machine's load during the
/// run weighs on both alike. Reader 0: the typed readers; 1: the values.
void Interleaved(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int reader = int(state.range(0));
    Clock::duration raw{}, module{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rawOnce();
        const auto t1 = Clock::now();
        reader == 0 ? moduleOnce() : moduleVariantOnce();
        const auto t2 = Clock::now();
        raw += t1 - t0;
        module += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["raw_ms"] = std::chrono::duration<double, std::milli>(raw).count() / n;
    state.counters["module_ms"] = std::chrono::duration<double, std::milli>(module).count() / n;
    state.counters["ratio"] = double(module.count()) / double(raw.count());
    interleavedRatio(reader) = state.counters["ratio"];
}

BENCHMARK(RawLibpq)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ModuleQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Interleaved)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(6.0)->UseRealTime();

// Prints the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (times_.count("RawLibpq/min_time:2.000") && times_.count("ModuleQuery/min_time:2.000"))
            std::printf("separate runs: data layer / raw libpq: %.2f\n",
                        times_["ModuleQuery/min_time:2.000"] / times_["RawLibpq/min_time:2.000"]);
        if (interleavedRatio(0) > 0)
            std::printf(
                "RATIO data layer / raw libpq (100,000 rows, every field, typed readers, in "
                "turns): %.2f (target <= 1.15)\n",
                interleavedRatio(0));
        if (interleavedRatio(1) > 0)
            std::printf("      the same through the fields' values (QVariant), in turns: %.2f\n",
                        interleavedRatio(1));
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
