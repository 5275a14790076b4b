// The supplies browse's export on the benchmark database (`./run bench`, a million items): the
// whole list of materials (the browse's statement with the grid's visible columns, as
// "E&xportar" writes it) to CSV and to XLSX, against psql's \copy of the same statement to a
// CSV file, in turns; and the process's peak memory while it exports 100 000 rows and while it
// exports the whole list (flat: one batch of rows at a time, whatever the list's length).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "BenchDb.h"
#include "framework/ExportaLista.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "supplies/PesquisaSuprimentos.h"
#include "supplies/TF_Suprimentos.h"

namespace {

using Clock = std::chrono::steady_clock;
using trevalto::supplies::TF_Suprimentos;
namespace fw = trevalto::framework;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::map<std::string, std::string>& notes() {
    static std::map<std::string, std::string> n;
    return n;
}

std::unique_ptr<TF_Suprimentos>& browseForm() {
    static std::unique_ptr<TF_Suprimentos> f;
    return f;
}
TF_Suprimentos& browse() {
    if (!browseForm()) {
        static PGconn* c = trevalto::bench::connect();
        static trevalto::db::Database db(QStringLiteral("Data_Base"));
        db.bindHandle(c);
        browseForm() = std::make_unique<TF_Suprimentos>();
        browseForm()->show();
        QApplication::processEvents();
    }
    return *browseForm();
}

QTemporaryDir& folder() {
    static QTemporaryDir d;
    return d;
}

// The list's statement as the export reads it: the grid's columns of the browse's statement,
// limited to `rows` when given.
QString listSql(int rows) {
    const QString sql = trevalto::supplies::DesembrulhaPaginas(browse().Q_Material->sqlText());
    return rows > 0 ? QStringLiteral("SELECT * FROM (\n%1\n) L LIMIT %2").arg(sql).arg(rows) : sql;
}

fw::ResultadoExportacao exportTo(const QString& file, int rows = 0) {
    TF_Suprimentos& f = browse();
    return fw::ExportaLista(listSql(rows), *f.Q_Material,
                            fw::ColunasVisiveis(*f.grdMaterialDBTableView1), file);
}

// The same statement for psql: the columns the export selects, the parameters as literals.
QString copySql() {
    TF_Suprimentos& f = browse();
    QStringList cols;
    for (const fw::ColunaExportada& c : fw::ColunasVisiveis(*f.grdMaterialDBTableView1))
        cols << QStringLiteral("X.") + c.campo.toLower();
    QString sql = listSql(0);
    sql.replace(QStringLiteral(":TIPO_MATERIAL"), QStringLiteral("'M'"));
    sql.replace(QStringLiteral(":SITUACAO"), QStringLiteral("'T'"));
    sql.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ( ") + sql + QStringLiteral(" ) X");
}

bool psqlCopy(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QString::fromStdString(trevalto::bench::conninfo()),
             QStringLiteral("-c"),
             QStringLiteral("\\copy (%1) TO '%2' WITH (FORMAT csv, DELIMITER ';', HEADER)")
                 .arg(copySql(), file)});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
    return p.exitCode() == 0;
}

// Peak resident memory of the process (kB), and its reset (Linux: clear_refs 5).
long peakRssKb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmHWM:") {
            in >> value;
            return value;
        }
        std::getline(in, key);
    }
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
long currentRssKb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> value;
            return value;
        }
        std::getline(in, key);
    }
    return 0;
}

// 1. The whole list: the module's CSV and XLSX against psql's \copy, in turns.
void WholeListInTurns(benchmark::State& state) {
    const QString csv = folder().filePath(QStringLiteral("lista.csv"));
    const QString xlsx = folder().filePath(QStringLiteral("lista.xlsx"));
    const QString copy = folder().filePath(QStringLiteral("copy.csv"));
    Clock::duration mod{}, xl{}, bare{};
    qint64 rows = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rows = exportTo(csv).linhas;
        auto t1 = Clock::now();
        if (!psqlCopy(copy)) {
            state.SkipWithError("psql \\copy failed");
            return;
        }
        auto t2 = Clock::now();
        exportTo(xlsx);
        auto t3 = Clock::now();
        mod += t1 - t0;
        bare += t2 - t1;
        xl += t3 - t2;
        ++n;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["rows"] = double(rows);
    state.counters["csv_ms"] = ms(mod) / n;
    state.counters["copy_ms"] = ms(bare) / n;
    state.counters["xlsx_ms"] = ms(xl) / n;
    state.counters["csv_ratio"] = double(mod.count()) / double(bare.count());
    state.counters["xlsx_ratio"] = double(xl.count()) / double(bare.count());
    char line[400];
    std::snprintf(line, sizeof line,
                  "export of %lld rows: CSV %.0f ms, XLSX %.0f ms, psql \\copy %.0f ms; CSV/copy "
                  "%.2f (target <= 1.5), XLSX/copy %.2f; files: CSV %lld kB, \\copy %lld kB, "
                  "XLSX %lld kB",
                  (long long)rows, ms(mod) / n, ms(xl) / n, ms(bare) / n,
                  double(mod.count()) / double(bare.count()),
                  double(xl.count()) / double(bare.count()),
                  (long long)(QFile(csv).size() / 1024), (long long)(QFile(copy).size() / 1024),
                  (long long)(QFile(xlsx).size() / 1024));
    notes()["1"] = line;
}

// 2. Peak memory at two lengths of the list: what the export adds to the process stays the same.
void PeakMemoryAtTwoLengths(benchmark::State& state) {
    std::string line = "peak RSS while exporting (kB above the process before it):";
    for (auto _ : state) {
        for (int rows : {100000, 0}) {
            for (const char* ext : {"csv", "xlsx"}) {
                const QString file = folder().filePath(QStringLiteral("mem.") + ext);
                QApplication::processEvents();
                const long before = currentRssKb();
                resetPeak();
                const qint64 n = exportTo(file, rows).linhas;
                char part[120];
                std::snprintf(part, sizeof part, " %s %lld rows +%ld;", ext, (long long)n,
                              peakRssKb() - before);
                line += part;
            }
        }
    }
    notes()["2"] = line;
}

BENCHMARK(WholeListInTurns)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(PeakMemoryAtTwoLengths)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

class NotesReporter : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [key, text] : notes()) std::printf("%s\n", text.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    NotesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    browseForm().reset();
}
