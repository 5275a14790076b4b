// The grid report with a note of 1,000 items: placing the cells and rendering them, against a
// bare concatenation of the same texts (the least work any printer output needs).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/report/EscpRenderer.h"
#include "platform/report/GridReport.h"
#include "platform/report/PlainTextRenderer.h"

namespace {

using trevalto::TextReport;
using namespace trevalto::report;

// One text to place: its line and column on the form, the attribute flags passed to ImpF, and
// whether a new page must start before it.
struct Text {
    int linha, coluna, atributos;
    std::string texto;
    bool novaPagina;
};

// The texts of a 1,000-item note on continuous forms: a header block per form, 25 items per
// form with seven values each.
const std::vector<Text>& noteTexts() {
    // Built once on first call; every benchmark reads the same 7,280 texts (7 per header on each
    // of 40 forms, plus 7 per item for 1,000 items).
    static const std::vector<Text> texts = [] {
        std::vector<Text> result;
        char buffer[64];
        // Appends the seven header texts; only the first one carries newPage, so NovaPagina runs
        // once per header, before its first text.
        auto header = [&](bool newPage) {
            result.push_back({4, 147, TextReport::Expandido, "004521", newPage});
            result.push_back({3, 122, 0, "XX", false});
            result.push_back({10, 2, 0, "COMPRA PARA INDUSTRIALIZAÇÃO", false});
            result.push_back({13, 2, 0, "00001234 - FRIGORÍFICO SÃO JOÃO LTDA", false});
            result.push_back({13, 104, 0, "12.345.678/0001-95", false});
            result.push_back({15, 2, 0, "RODOVIA BR 153 KM 42", false});
            result.push_back({17, 2, 0, "GOIÂNIA", false});
        };
        header(false);
        int line = 27;
        for (int item = 0; item < 1000; ++item) {
            // Item 0 uses the header placed above, so new forms start at items 25, 50, …, 975: 39
            // page breaks.
            if (item > 0 && item % 25 == 0) {
                header(true);
                line = 27;
            }
            ++line;
            // Item codes run from 100000 to 100999, well within the buffer.
            std::snprintf(buffer, sizeof buffer, "%d", 100000 + item);
            result.push_back({line, 2, 0, buffer, false});
            result.push_back({line, 14, 0, "CARNE BOVINA CONGELADA DIANTEIRO", false});
            result.push_back({line, 89, 0, "KG", false});
            result.push_back({line, 100, 0, "1250,5", false});
            result.push_back({line, 120, TextReport::Comp12, "     18,90", false});
            result.push_back({line, 140, 0, " 23.634,45", false});
            result.push_back({line, 153, 0, "12,0", false});
        }
        return result;
    }();
    return texts;
}

GridReport& filledReport() {
    static GridReport report;
    // The static report is filled only on the first call, so both render benchmarks share one
    // filled report.
    if (!report.Aberto()) {
        report.SetTamanhoQteLinhas(88);
        report.SetTamanhoQteColunas(160);
        report.SetTamanhoQteLPP(TextReport::Lpp::Oito);
        report.SetFonteTamanhoPadrao(TextReport::Fonte::S20cpp);
        report.Abrir();
        for (const Text& t : noteTexts()) {
            if (t.novaPagina) report.NovaPagina();
            report.ImpF(t.linha, t.coluna, t.texto, t.atributos);
        }
    }
    return report;
}

// Rebuilds the string on every iteration; DoNotOptimize keeps the appends from being dropped.
void BM_Baseline_ConcatenateTexts(benchmark::State& state) {
    for (auto _ : state) {
        std::string out;
        for (const Text& t : noteTexts()) {
            out.append(t.texto);
            out.push_back('\n');
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Baseline_ConcatenateTexts);

void BM_PlaceCells(benchmark::State& state) {
    GridReport report;
    report.SetTamanhoQteColunas(160);
    for (auto _ : state) {
        report.Abrir();
        for (const Text& t : noteTexts()) {
            if (t.novaPagina) report.NovaPagina();
            report.ImpF(t.linha, t.coluna, t.texto, t.atributos);
        }
        // Each pass opens, places every text and ends with Abortar without rendering, so the loop
        // times cell placement alone.
        report.Abortar();
    }
}
BENCHMARK(BM_PlaceCells);

void BM_RenderEscP(benchmark::State& state) {
    // The document is taken once, outside the loop, so only renderEscP is timed.
    const GridDocument document = filledReport().documento();
    for (auto _ : state) benchmark::DoNotOptimize(renderEscP(document));
}
BENCHMARK(BM_RenderEscP);

void BM_RenderPlainText(benchmark::State& state) {
    const GridDocument document = filledReport().documento();
    for (auto _ : state) benchmark::DoNotOptimize(renderPlainText(document));
}
BENCHMARK(BM_RenderPlainText);

}  // namespace

BENCHMARK_MAIN();
