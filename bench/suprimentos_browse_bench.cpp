// The supplies browse on the benchmark database (a million items, `./run bench`):
//  1. the first page under the list's sorts (code, name, family, date of change): the browse's
//     own search with an empty value (base statement, sort, paging wrap, open, fields, grid
//     model) against the same statement with the same values sent by a bare libpq client, in
//     turns, each timed on its own;
//  2. "Contendo" on the name for a rare and a common word: the time of the search and the scan
//     kinds of the server's plan on the items' table (with the rows each scan read);
//  2b. the accent- and case-blind "Contendo" against the accent-sensitive one of before, in
//     turns, with both plans;
//  3. scrolling to page 10 under the sorts: each page load against a bare client sending the
//     statement of that page (the same 100 rows), and page 10 against page 2.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchDb.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"
#include "platform/ui/DBGrid.h"
#include "supplies/PesquisaSuprimentos.h"
#include "supplies/TF_Suprimentos.h"

namespace {

using Clock = std::chrono::steady_clock;
using trevalto::supplies::TF_Suprimentos;

PGconn* shared() {
    static PGconn* c = trevalto::bench::connect();
    return c;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The browse, shown (offscreen) on the benchmark database, as the ERP opens it; freed before
// the application ends.
std::unique_ptr<TF_Suprimentos>& browseForm() {
    static std::unique_ptr<TF_Suprimentos> f;
    return f;
}
TF_Suprimentos& browse() {
    if (!browseForm()) {
        static trevalto::db::Database db(QStringLiteral("Data_Base"));
        db.bindHandle(shared());
        browseForm() = std::make_unique<TF_Suprimentos>();
        TF_Suprimentos& form = *browseForm();
        form.setWindowState(Qt::WindowNoState);
        form.resize(1280, 720);
        form.show();
        QApplication::processEvents();
    }
    return *browseForm();
}

void search(TF_Suprimentos& f, const char* campo, trevalto::supplies::Operador op,
            const QString& valor) {
    f.ComboBox1->setCurrentIndex(f.ComboBox1->findData(QLatin1String(campo)));
    f.ComboBox2->setCurrentIndex(int(op));
    f.Word_Search->setText(valor);
    f.btnLocalizarClick();
}

// The statement the browse last opened, as libpq receives it, with its values in "$n" order.
struct Statement {
    QByteArray text;
    std::vector<QByteArray> values;
};
Statement statementOf(trevalto::db::Query& q) {
    const trevalto::db::ParsedSql parsed = trevalto::db::parseSql(q.sqlText());
    Statement s{parsed.text, {}};
    for (const QString& name : parsed.names) {
        QByteArray v;
        trevalto::db::parameterText(q.paramByName(name).value(), v);
        s.values.push_back(v);
    }
    return s;
}
Statement lastStatement(TF_Suprimentos& f) { return statementOf(*f.Q_Material); }
// The statement of the last page read after the rows held.
Statement lastPageStatement(TF_Suprimentos& f) {
    return statementOf(*f.findChild<trevalto::db::Query*>(QStringLiteral("Q_Pagina")));
}

PGresult* runBare(const Statement& s) {
    std::vector<const char*> values;
    for (const QByteArray& v : s.values) values.push_back(v.constData());
    return PQexecParams(shared(), s.text.constData(), int(values.size()), nullptr, values.data(),
                        nullptr, nullptr, 0);
}

std::map<std::string, std::string>& notes() {
    static std::map<std::string, std::string> n;
    return n;
}

// 1. First page, in turns, under a sort.
void FirstPageInTurns(benchmark::State& state, const char* campo) {
    TF_Suprimentos& f = browse();
    f.FPageIndex = 1;
    f.ordenaPor(QLatin1String(campo), false);
    search(f, "NOME", trevalto::supplies::Operador::Contendo, QString());
    const Statement s = lastStatement(f);
    Clock::duration module{}, bare{};
    int rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PGresult* r = runBare(s);
        rows = PQntuples(r);
        PQclear(r);
        const auto t1 = Clock::now();
        f.btnLocalizarClick();
        const auto t2 = Clock::now();
        bare += t1 - t0;
        module += t2 - t1;
        if (f.Q_Material->recordCount() != rows) state.SkipWithError("different rows");
    }
    const double n = double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["module_ms"] = ms(module) / n;
    state.counters["bare_ms"] = ms(bare) / n;
    state.counters["ratio"] = double(module.count()) / double(bare.count());
    char line[200];
    std::snprintf(line, sizeof line,
                  "RATIO first page sorted by %s, browse open / bare libpq (%d rows, in turns): "
                  "%.3f (target <= 1.1); browse %.2f ms, bare %.2f ms",
                  campo, rows, state.counters["ratio"].value, ms(module) / n, ms(bare) / n);
    notes()[std::string("1") + campo] = line;
}

// The scans of the items' table in the plan of a statement, with the rows each read ("actual
// rows" plus "Rows Removed by Filter").
std::string scansOfPlan(Statement s);
std::string scansOfPlan(TF_Suprimentos& f) { return scansOfPlan(lastStatement(f)); }
std::string scansOfPlan(Statement s) {
    s.text = "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF) " + s.text;
    PGresult* r = runBare(s);
    std::string out;
    const QRegularExpression scan(
        QStringLiteral("(Seq Scan|Index Scan|Index Only Scan|Bitmap "
                       "Index Scan|Bitmap Heap Scan)[^\\n]* on (material\\S*)"));
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString line = QString::fromUtf8(PQgetvalue(r, i, 0));
        const auto m = scan.match(line);
        if (!m.hasMatch()) continue;
        QString rows;
        const auto actual = QRegularExpression(QStringLiteral("actual rows=(\\d+)")).match(line);
        if (actual.hasMatch()) rows = actual.captured(1);
        // The filter's removed rows are on the next lines of the same node.
        for (int j = i + 1; j < PQntuples(r); ++j) {
            const QString next = QString::fromUtf8(PQgetvalue(r, j, 0));
            if (next.contains(QStringLiteral("->"))) break;
            const auto removed =
                QRegularExpression(QStringLiteral("Rows Removed by (Filter|Index Recheck): (\\d+)"))
                    .match(next);
            if (removed.hasMatch()) rows += QStringLiteral(" +%1 removed").arg(removed.captured(2));
        }
        if (!out.empty()) out += "; ";
        out += (m.captured(1) + QStringLiteral(" on ") + m.captured(2) + QStringLiteral(" (rows ") +
                rows + QLatin1Char(')'))
                   .toStdString();
    }
    if (PQresultStatus(r) != PGRES_TUPLES_OK) out = PQresultErrorMessage(r);
    PQclear(r);
    return out;
}

// 2. "Contendo" on the name.
void Contendo(benchmark::State& state, const char* word, const char* label) {
    TF_Suprimentos& f = browse();
    f.ordenaPor(QStringLiteral("CODIGO_MATERIAL"), false);
    Clock::duration total{};
    int rows = 0;
    for (auto _ : state) {
        f.FPageIndex = 1;
        const auto t0 = Clock::now();
        search(f, "NOME", trevalto::supplies::Operador::Contendo, QString::fromUtf8(word));
        total += Clock::now() - t0;
        rows = f.Q_Material->recordCount();
    }
    const double each = ms(total) / double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["search_ms"] = each;
    char line[600];
    std::snprintf(line, sizeof line,
                  "Contendo %s word \"%s\": %.2f ms, %d rows in the first page; "
                  "plan: %s",
                  label, word, each, rows, scansOfPlan(f).c_str());
    notes()[std::string("2") + label] = line;
}
void ContendoRare(benchmark::State& state) { Contendo(state, "REFRATÔMETRO", "rare"); }
void ContendoCommon(benchmark::State& state) { Contendo(state, "LUVA", "common"); }

// 2b. The accent- and case-blind "Contendo" (typed without accents, in lower case) against the
// accent-sensitive one it replaced (the name compared as stored, the word typed as stored), in
// turns, each statement as the browse sends it, by a bare libpq client.
void BlindAgainstSensitive(benchmark::State& state, const char* blind, const char* stored,
                           const char* label) {
    TF_Suprimentos& f = browse();
    f.FPageIndex = 1;
    search(f, "NOME", trevalto::supplies::Operador::Contendo, QString::fromUtf8(blind));
    const Statement now = lastStatement(f);
    search(f, "NOME", trevalto::supplies::Operador::Contendo, QString::fromUtf8(stored));
    Statement before = lastStatement(f);
    const QString text = QString::fromUtf8(before.text);
    QString sensitive = text;
    sensitive.replace(
        QRegularExpression(QStringLiteral(
            R"(quelt\.texto_pesquisa\(m\.nome\) LIKE quelt\.texto_pesquisa\((\$\d+)\))")),
        QStringLiteral("m.nome LIKE \\1"));
    if (sensitive == text) {
        state.SkipWithError("the name's condition was not found in the statement");
        return;
    }
    before.text = sensitive.toUtf8();
    Clock::duration tNow{}, tBefore{};
    int rowsNow = 0, rowsBefore = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PGresult* r = runBare(before);
        rowsBefore = PQntuples(r);
        PQclear(r);
        const auto t1 = Clock::now();
        r = runBare(now);
        rowsNow = PQntuples(r);
        PQclear(r);
        const auto t2 = Clock::now();
        tBefore += t1 - t0;
        tNow += t2 - t1;
        if (rowsNow != rowsBefore) state.SkipWithError("different rows");
    }
    const double n = double(state.iterations());
    state.counters["rows"] = rowsNow;
    state.counters["ratio"] = double(tNow.count()) / double(tBefore.count());
    char line[1400];
    std::snprintf(line, sizeof line,
                  "RATIO Contendo %s word, accent-blind \"%s\" / accent-sensitive \"%s\" (%d rows, "
                  "in turns): %.3f (target <= 1.2); blind %.2f ms, sensitive %.2f ms\n"
                  "  plan blind: %s\n  plan sensitive: %s",
                  label, blind, stored, rowsNow, state.counters["ratio"].value, ms(tNow) / n,
                  ms(tBefore) / n, scansOfPlan(now).c_str(), scansOfPlan(before).c_str());
    notes()[std::string("2b") + label] = line;
}
void BlindRare(benchmark::State& state) {
    BlindAgainstSensitive(state, "refratometro", "REFRATÔMETRO", "rare");
}
void BlindCommon(benchmark::State& state) {
    BlindAgainstSensitive(state, "luva", "LUVA", "common");
}

// 3. Scrolling to the end of what is loaded, page after page up to the tenth, under a sort.
void PagesToTen(benchmark::State& state, const char* campo) {
    TF_Suprimentos& f = browse();
    std::vector<double> each(11, 0.0), bare(11, 0.0);
    f.ordenaPor(QLatin1String(campo), false);
    for (auto _ : state) {
        f.FPageIndex = 1;  // a search keeps the pages held: start from one page every time
        search(f, "NOME", trevalto::supplies::Operador::Contendo, QString());
        QApplication::processEvents();
        for (int page = 2; page <= 10; ++page) {
            const int before = f.Q_Material->recordCount();
            // The page load itself, as the scroll to the end runs it (the grid's painting of
            // the rows scrolled to is not part of it).
            const auto t0 = Clock::now();
            f.carregaProximaPagina();
            const auto t1 = Clock::now();
            QApplication::processEvents();
            if (f.Q_Material->recordCount() != page * 100 || before != (page - 1) * 100) {
                const std::string why = "page " + std::to_string(page) + ": " +
                                        std::to_string(before) + " rows before the load, " +
                                        std::to_string(f.Q_Material->recordCount()) + " after";
                state.SkipWithError(why.c_str());
                return;
            }
            each[size_t(page)] += ms(t1 - t0);
            const Statement s = lastPageStatement(f);
            const auto b0 = Clock::now();
            PGresult* r = runBare(s);
            if (PQntuples(r) != 100) state.SkipWithError("the bare page holds other rows");
            PQclear(r);
            bare[size_t(page)] += ms(Clock::now() - b0);
        }
    }
    const double n = double(state.iterations());
    std::string line = std::string("page loads sorted by ") + campo +
                       " (ms; browse / bare libpq for the same 100 rows):";
    double worst = 0;
    for (int page = 2; page <= 10; ++page) {
        char part[80];
        std::snprintf(part, sizeof part, " p%d %.1f/%.1f", page, each[size_t(page)] / n,
                      bare[size_t(page)] / n);
        line += part;
        worst = std::max(worst, each[size_t(page)] / bare[size_t(page)]);
    }
    char tail[300];
    std::snprintf(tail, sizeof tail,
                  "\n  RATIO page 10 / page 2: %.3f (target <= 1.2); worst page / bare: %.3f "
                  "(target <= 1.2)",
                  each[10] / each[2], worst);
    notes()[std::string("3") + campo] = line + tail;
    state.counters["page10_ms"] = each[10] / n;
    state.counters["p10_over_p2"] = each[10] / each[2];
    state.counters["worst_over_bare"] = worst;
}

BENCHMARK_CAPTURE(FirstPageInTurns, code, "CODIGO_MATERIAL")
    ->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK_CAPTURE(FirstPageInTurns, name, "NOME")
    ->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK_CAPTURE(FirstPageInTurns, family, "FAMILIA")
    ->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK_CAPTURE(FirstPageInTurns, changed, "DATA_ALTERACAO")
    ->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(ContendoRare)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(ContendoCommon)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BlindRare)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK(BlindCommon)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
BENCHMARK_CAPTURE(PagesToTen, code, "CODIGO_MATERIAL")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(PagesToTen, name, "NOME")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(PagesToTen, family, "FAMILIA")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(PagesToTen, changed, "DATA_ALTERACAO")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
