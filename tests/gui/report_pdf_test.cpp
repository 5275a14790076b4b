// PDF rendering of the grid report (the preview's rendering).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRectF>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/report/GridReport.h"
#include "platform/report/PdfRenderer.h"
#include "support/gui_support.h"

namespace trevalto::report {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh directory under the system temp path, created in SetUp and removed with
// everything in it in TearDown, so every PDF written there is gone after the test.
class ReportPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qtApp(); }

    void SetUp() override {
        // The process id in the name keeps test processes running at the same time apart; tests of
        // one process reuse the name, which works because TearDown removes the directory before
        // the next SetUp creates it.
        dir_ = fs::temp_directory_path() / ("trevalto_pdf_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }
    static int pageCount(const std::string& pdf) {
        // "[^s]" rejects the page tree nodes: "/Type /Pages" fails on the 's', while "/Type
        // /Page>>" or "/Type /Page\n" counts as one page object.
        static const std::regex page(R"(/Type\s*/Page[^s])");
        // The distance between the first regex iterator and the end iterator is the number of
        // non-overlapping matches in the whole file.
        return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                                              std::sregex_iterator()));
    }
    // The media boxes of the pages, in points.
    static std::vector<std::pair<double, double>> mediaBoxes(const std::string& pdf) {
        // Only boxes whose origin is 0 0 are captured, with width and height read as decimal
        // points; a box with any other origin is left out of the result.
        static const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
        std::vector<std::pair<double, double>> result;
        for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box);
             it != std::sregex_iterator(); ++it) {
            result.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
        }
        return result;
    }

    fs::path dir_;
};

TEST_F(ReportPdf, OnePdfPagePerOutputPageSizedByTheGrid) {
    struct Case {
        int linhas, colunas;
        TextReport::Lpp lpp;
        TextReport::Fonte fonte;
        int pages;
        // The expected sizes fit columns over the font's characters per inch and lines over the
        // lines per inch, each plus half an inch: 80 / 10 + 0.5 = 8.5 in and 66 / 6 + 0.5 = 11.5
        // in; 160 / 20 + 0.5 = 8.5 in and 86 / 8 + 0.5 = 11.25 in; 83 / 10 + 0.5 = 8.8 in.
        double width, height;  // points, with the quarter-inch margins
    };
    const Case cases[] = {
        {86, 160, TextReport::Lpp::Oito, TextReport::Fonte::S20cpp, 3, 8.5 * 72, 11.25 * 72},
        {66, 80, TextReport::Lpp::Seis, TextReport::Fonte::S10cpp, 1, 8.5 * 72, 11.5 * 72},
        {72, 83, TextReport::Lpp::Seis, TextReport::Fonte::S10cpp, 2, 8.8 * 72, 12.5 * 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linhas);
        GridReport report;
        // Any message the report raises fails the test, so a case passes only when rendering
        // reports nothing.
        report.setMessageFunction([](const std::string& m) { ADD_FAILURE() << m; });
        OutputChoice escolha;
        escolha.arquivo = (dir_ / "nota.pdf").string();
        report.setEscolha(escolha);
        report.SetTamanhoQteLinhas(c.linhas);
        report.SetTamanhoQteColunas(c.colunas);
        report.SetTamanhoQteLPP(c.lpp);
        report.SetFonteTamanhoPadrao(c.fonte);
        report.Abrir();
        for (int p = 0; p < c.pages; ++p) {
            if (p > 0) report.NovaPagina();
            report.Imp(1, 1, "Página " + std::to_string(p + 1));
            report.ImpF(2, 10, "NEGRITO 12", TextReport::Comp12 | TextReport::Negrito);
            report.ImpF(3, 20, "expandido", TextReport::Expandido);
            // The last text starts five columns before the right edge of the grid, so the widest
            // case still has to fit it inside the page.
            report.ImpF(4, c.colunas - 5, "ção", TextReport::Comp17);
        }
        report.NovaPagina();  // a trailing empty page is not output
        report.Fechar();

        const std::string pdf = read(escolha.arquivo);
        ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_EQ(pageCount(pdf), c.pages);
        const auto boxes = mediaBoxes(pdf);
        // Without this assertion an empty result would let the loop below check nothing and pass.
        ASSERT_FALSE(boxes.empty());
        for (const auto& [width, height] : boxes) {
            EXPECT_NEAR(width, c.width, 1.0);
            EXPECT_NEAR(height, c.height, 1.0);
        }
    }
}

TEST_F(ReportPdf, TextBelowTheFormMakesThePageTaller) {
    GridDocument document;
    document.settings = {66, 80, TextReport::Lpp::Seis, TextReport::Fonte::S10cpp};
    document.pages.push_back(Page{{Cell{72, 1, 0, "abaixo do formulário"}}});
    const QPageLayout layout = pageLayoutFor(document);
    EXPECT_NEAR(layout.fullRect(QPageLayout::Inch).height(), 72.0 / 6 + 0.5, 0.01);
}

TEST_F(ReportPdf, UnwritablePdfIsAnError) {
    GridReport report;
    OutputChoice escolha;
    // The intermediate directory is never created, so the PDF cannot be written.
    escolha.arquivo = (dir_ / "nao-existe" / "nota.pdf").string();
    report.setEscolha(escolha);
    report.Abrir();
    report.Imp(1, 1, "x");
    EXPECT_THROW(report.Fechar(), PrintError);
    // Even when closing throws, the report must end up closed.
    EXPECT_FALSE(report.Aberto());
}

}  // namespace
}  // namespace trevalto::report
