// The grid report component: refusals, pages, plain-text rendering, outputs and set-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/GridReport.h"
#include "platform/report/PlainTextRenderer.h"
#include "support/gui_support.h"

namespace trevalto::report {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    // Binary mode keeps "\f", CRLF and ESC/P bytes exactly as written.
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

class TempDir {
public:
    TempDir() {
        // The process id and a per-process counter give each instance its own directory, so
        // fixtures in one run don't share files.
        path_ = fs::temp_directory_path() / ("trevalto_report_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// A component whose refusals and messages are recorded instead of shown.
struct RecordingReport {
    GridReport report;
    std::vector<std::string> erros;
    std::vector<std::string> mensagens;

    // With withErrorEvent false, no error event is set, and refusals go where the component sends
    // them without one.
    explicit RecordingReport(bool withErrorEvent = true) {
        if (withErrorEvent) report.SetOnErro([this](const std::string& m) { erros.push_back(m); });
        report.setMessageFunction([this](const std::string& m) { mensagens.push_back(m); });
        // The default setup function cancels, and a preview that is not expected fails the test,
        // so each test states which of these it uses.
        report.setSetupFunction(cancelledSetup());
        report.setPreviewFunction([](const GridDocument&) { FAIL() << "preview not expected"; });
    }
};

TEST(GridReportRefusals, OperationsWithoutOpenReportAreRefusedInTheComponentsWords) {
    RecordingReport r;
    // All four operations are refused before Abrir. Each refusal names its operation and goes to
    // the error event, not to the message function.
    r.report.Imp(1, 1, "a");
    r.report.ImpF(1, 1, "b", TextReport::Negrito);
    r.report.NovaPagina();
    r.report.Fechar();
    EXPECT_EQ(r.erros, (std::vector<std::string>{
                           "Erro #02 - (IMP) Relatório não foi aberto...",
                           "Erro #02 - (IMPF) Relatório não foi aberto...",
                           "Erro #02 - (NOVA PÁGINA) Relatório não foi aberto...",
                           "Erro #02 - (FECHAR) Relatório não foi aberto...",
                       }));
    EXPECT_TRUE(r.mensagens.empty());
    EXPECT_FALSE(r.report.Aberto());
}

TEST(GridReportRefusals, OpeningTwiceIsRefusedAndKeepsTheOpenReport) {
    RecordingReport r;
    r.report.Abrir();
    r.report.Imp(3, 5, "primeiro");
    // The second Abrir is refused, and the first report stays open with its cell.
    r.report.Abrir();
    ASSERT_EQ(r.erros, std::vector<std::string>{"Erro #01 - (ABRIR) Relatório já foi aberto..."});
    EXPECT_TRUE(r.report.Aberto());
    ASSERT_EQ(r.report.documento().pages.size(), 1u);
    EXPECT_EQ(r.report.documento().pages[0].cells, (std::vector<Cell>{Cell{3, 5, 0, "primeiro"}}));
}

TEST(GridReportRefusals, PositionsOffTheGridPlaceNothing) {
    struct Case {
        int linha, coluna;
        bool placed;
    };
    // Lines are allowed from 1 to 999 whatever the form's line count (86 here), and columns from 1
    // to the column setting (160 here). A position outside either range places nothing, and error
    // #09 names the line and column.
    const Case cases[] = {
        {0, 1, false},  {1000, 1, false}, {-1, 5, false},   {1, 0, false},  {1, 161, false},
        {5, -3, false}, {1, 1, true},     {999, 160, true}, {87, 10, true},  // below the form's
                                                                             // last line but on the
                                                                             // grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.linha) + "/" + std::to_string(c.coluna));
        RecordingReport r;
        r.report.SetTamanhoQteLinhas(86);
        r.report.SetTamanhoQteColunas(160);
        r.report.Abrir();
        r.report.ImpF(c.linha, c.coluna, "X", TextReport::Comp12);
        const std::vector<Cell> cells = r.report.documento().pages[0].cells;
        if (c.placed) {
            EXPECT_TRUE(r.erros.empty());
            ASSERT_EQ(cells.size(), 1u);
            EXPECT_EQ(cells[0], (Cell{c.linha, c.coluna, TextReport::Comp12, "X"}));
        } else {
            EXPECT_TRUE(cells.empty());
            EXPECT_EQ(r.erros, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha " +
                                                        std::to_string(c.linha) + ", Coluna " +
                                                        std::to_string(c.coluna)});
        }
    }
}

TEST(GridReportRefusals, WithoutErrorEventThePositionRefusalIsSilentAndTheOthersAreShown) {
    test::ScriptedDialogsScope dialogs;
    // With no error event set, messages go to the dialogs service, which this scope records.
    GridReport report;  // default message function: a warning of the dialogs service
    report.Abrir();
    // An off-grid position is dropped without any message when no error event is set.
    report.Imp(0, 0, "x");
    EXPECT_TRUE(dialogs->texts().isEmpty());
    report.Abrir();
    report.Fechar();
    report.Fechar();
    // Only the #01 and #02 refusals reach the dialogs, as warnings.
    EXPECT_EQ(dialogs->texts(), (QStringList{"Erro #01 - (ABRIR) Relatório já foi aberto...",
                                             "Erro #02 - (FECHAR) Relatório não foi aberto..."}));
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
}

TEST(GridReportRefusals, ColumnLimitFollowsTheCurrentSetting) {
    RecordingReport r;
    r.report.SetTamanhoQteColunas(80);
    r.report.Abrir();
    // The limit is checked at each Imp against the setting at that moment. Column 81 is refused
    // under 80 and placed after the setting becomes 96.
    r.report.Imp(1, 81, "x");
    r.report.SetTamanhoQteColunas(96);
    r.report.Imp(1, 81, "y");
    EXPECT_EQ(r.erros.size(), 1u);
    EXPECT_EQ(r.report.documento().pages[0].cells, (std::vector<Cell>{Cell{1, 81, 0, "y"}}));
}

TEST(GridReportPages, NewPageAndControlCharactersAndOpeningAfresh) {
    RecordingReport r;
    r.report.Abrir();
    // Each control character (newline, ESC, tab) is replaced by a space, so the cell reads "a b c
    // ".
    r.report.Imp(1, 1,
                 "a\nb\x1B"
                 "c\t");
    r.report.NovaPagina();
    // Two NovaPagina calls in a row leave an empty page between the first and the third.
    r.report.NovaPagina();
    r.report.Imp(2, 3, "terceira");
    const GridDocument document = r.report.documento();
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(document.pages[0].cells[0].texto, "a b c ");
    EXPECT_TRUE(document.pages[1].empty());
    EXPECT_EQ(document.pages[2].cells[0], (Cell{2, 3, 0, "terceira"}));

    // Abortar closes the report without output. Abrir then starts afresh with no error, and the
    // new document has no output pages.
    r.report.Abortar();
    EXPECT_FALSE(r.report.Aberto());
    r.report.Abrir();
    EXPECT_TRUE(r.erros.empty());
    EXPECT_EQ(r.report.documento().outputPageCount(), 0);
}

TEST(PlainTextRenderer, ColumnsOverlapLinesAndPages) {
    GridDocument document;
    document.pages.resize(4);
    // Cells are placed by 1-based line and column. A later cell overwrites the columns of earlier
    // ones: "xy" at column 7 replaces C and D of "ABCDEFGH" at column 5. Attributes don't change
    // the width in plain text.
    auto& first = document.pages[0].cells;
    first.push_back({3, 5, 0, "ABCDEFGH"});
    first.push_back(
        {3, 7, TextReport::Expandido | TextReport::Comp12, "xy"});  // overwrites CD... EF
    first.push_back({1, 2, 0, "ação"});                             // one column each
    first.push_back({3, 20, 0, "fim   "});                          // trailing blanks
    first.push_back({5, 1, 0, "   "});                              // blank only
    document.pages[2].cells.push_back({2, 1, 0, "página três"});
    document.pages[3].cells.push_back({1, 1, 0, "  "});  // a page of blanks holds no text

    // The all-blank fourth page is not output, but the empty second page is, because a page with
    // text follows it.
    EXPECT_EQ(document.outputPageCount(), 3);
    EXPECT_EQ(renderPlainText(document),
              " ação\n"
              "\n"
              "    ABxyEFGH       fim\n"
              "\f"
              "\f"
              "\n"
              "página três\n");
}

TEST(PlainTextRenderer, EmptyReportRendersNothing) {
    GridDocument document;
    document.pages.resize(2);
    // Pages with no cells render to an empty string, with no line ends and no "\f".
    EXPECT_EQ(renderPlainText(document), "");
}

TEST(GridDocumentRange, PageRangeIsClippedToTheOutputPages) {
    GridDocument document;
    document.pages.resize(4);
    for (int i = 0; i < 3; ++i)
        document.pages[static_cast<size_t>(i)].cells.push_back({1, 1, 0, std::to_string(i + 1)});
    struct Case {
        int from, to;
        std::string expected;
    };
    // A 'to' of 0 means through the last output page. A 'from' of 0 counts as 1. A range past the
    // 3 output pages is clipped, and a range that starts beyond them is empty.
    const Case cases[] = {{1, 0, "1\n\f2\n\f3\n"},
                          {2, 2, "2\n"},
                          {2, 0, "2\n\f3\n"},
                          {0, 9, "1\n\f2\n\f3\n"},
                          {4, 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(renderPlainText(document.pageRange(c.from, c.to)), c.expected)
            << c.from << ".." << c.to;
    }
}

class GridReportOutput : public ::testing::Test {
protected:
    // Fills three pages with text at small sizes. The final NovaPagina leaves an empty fourth
    // page, which is not output.
    void fillThreePages() {
        r.report.SetTamanhoQteLinhas(20);
        r.report.SetTamanhoQteColunas(40);
        r.report.SetFonteTamanhoPadrao(TextReport::Fonte::S20cpp);
        r.report.SetTamanhoQteLPP(TextReport::Lpp::Oito);
        r.report.Abrir();
        r.report.Imp(1, 1, "um");
        r.report.NovaPagina();
        r.report.ImpF(2, 4, "dois", TextReport::Comp12 | TextReport::Negrito);
        r.report.NovaPagina();
        r.report.Imp(3, 10, "três");
        r.report.NovaPagina();  // as the layouts do before closing: not output
    }

    RecordingReport r;
    TempDir dir;
};

TEST_F(GridReportOutput, FileExtensionPicksTheRendering) {
    fillThreePages();
    // The expected ESC/P document comes from a first fill, which is then aborted so it writes
    // nothing.
    const GridDocument expected = r.report.documento();
    r.report.Abortar();

    // The extension picks the format without regard to case: ".txt" gives plain text and ".PRN"
    // gives the ESC/P bytes. The three copies have no effect on a file.
    for (const std::string name : {"nota.txt", "nota.PRN"}) {
        SCOPED_TRACE(name);
        OutputChoice escolha;
        escolha.arquivo = (dir / name).string();
        escolha.copias = 3;  // copies are for printers only
        r.report.setEscolha(escolha);
        fillThreePages();
        r.report.Fechar();
        EXPECT_FALSE(r.report.Aberto());
        const std::string written = readFile(escolha.arquivo);
        if (name == "nota.txt") {
            EXPECT_EQ(written, "um\n\f\n   dois\n\f\n\n         três\n");
        } else {
            EXPECT_EQ(written, renderEscP(expected));
        }
    }
    EXPECT_TRUE(r.erros.empty());
}

TEST_F(GridReportOutput, UnsupportedExtensionFailsAndStillEndsTheReport) {
    OutputChoice escolha;
    escolha.arquivo = (dir / "nota.doc").string();
    r.report.setEscolha(escolha);
    fillThreePages();
    // An unknown extension throws PrintError, creates no file, and still closes the report, so the
    // next Abrir raises no error.
    EXPECT_THROW(r.report.Fechar(), PrintError);
    EXPECT_FALSE(fs::exists(escolha.arquivo));
    EXPECT_FALSE(r.report.Aberto());
    r.report.Abrir();
    EXPECT_TRUE(r.erros.empty());
}

TEST_F(GridReportOutput, ReportWithoutTextWritesNothing) {
    OutputChoice escolha;
    escolha.arquivo = (dir / "vazio.txt").string();
    r.report.setEscolha(escolha);
    r.report.Abrir();
    r.report.NovaPagina();
    // A report whose pages are all empty writes no file at all.
    r.report.Fechar();
    EXPECT_FALSE(fs::exists(escolha.arquivo));
    EXPECT_TRUE(r.erros.empty());
}

TEST_F(GridReportOutput, DeviceGetsTheEscPBytesOfTheChosenPagesAndCopies) {
    const fs::path device = dir / "lp0";
    std::ofstream{device};  // the device must exist: nothing is created in its place
    // With the print manager off, the bytes go straight to the device path.
    r.report.SetUsaGerenciadorImpr(false);
    OutputChoice escolha;
    escolha.dispositivo = device.string();
    escolha.copias = 2;
    escolha.paginaInicial = 2;
    escolha.paginaFinal = 3;
    r.report.setEscolha(escolha);
    fillThreePages();
    // Only pages 2 to 3 are rendered, and the two copies are the same bytes written twice.
    const std::string once = renderEscP(r.report.documento().pageRange(2, 3));
    r.report.Fechar();
    EXPECT_EQ(readFile(device), once + once);
    EXPECT_NE(once.find("dois"), std::string::npos);
    EXPECT_EQ(once.find("um"), std::string::npos);
}

TEST_F(GridReportOutput, ConfiguredDeviceIsUsedWhenSetupNamedNone) {
    const fs::path device = dir / "lp-config";
    std::ofstream{device};
    GridReportConfig config;
    config.dispositivoPadrao = device.string();
    // With no output chosen, the configured default device is used.
    GridReport report(config);
    report.SetUsaGerenciadorImpr(false);
    report.Abrir();
    report.Imp(1, 1, "x");
    report.Fechar();
    EXPECT_FALSE(readFile(device).empty());
}

TEST_F(GridReportOutput, EscPIsMadeForThePrinterModelInForce) {
    const fs::path device = dir / "lp-model";
    for (PrinterModel modelo : {PrinterModel::Agulhas9, PrinterModel::Agulhas24}) {
        std::ofstream{device};
        GridReportConfig config;
        config.dispositivoPadrao = device.string();
        config.modelo = modelo;
        GridReport report(config);
        report.SetUsaGerenciadorImpr(false);
        report.Abrir();
        report.ImpF(1, 1, "quinze", TextReport::Comp15);
        const GridDocument document = report.documento();
        report.Fechar();
        // The ESC/P bytes follow the configured printer model, and the two models render the same
        // compressed cell differently.
        EXPECT_EQ(readFile(device), renderEscP(document, {modelo}));
    }
    EXPECT_NE(renderEscP(GridDocument{{}, {Page{{Cell{1, 1, TextReport::Comp15, "x"}}}}},
                         {PrinterModel::Agulhas9}),
              renderEscP(GridDocument{{}, {Page{{Cell{1, 1, TextReport::Comp15, "x"}}}}},
                         {PrinterModel::Agulhas24}));
}

TEST_F(GridReportOutput, MissingDeviceIsAClearError) {
    r.report.SetUsaGerenciadorImpr(false);
    OutputChoice escolha;
    escolha.dispositivo = (dir / "nao-existe" / "lp0").string();
    r.report.setEscolha(escolha);
    fillThreePages();
    try {
        r.report.Fechar();
        FAIL() << "no error";
    } catch (const PrintError& error) {
        // The error names the device path, and nothing is created where the device should be.
        EXPECT_NE(std::string(error.what()).find(escolha.dispositivo), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(escolha.dispositivo));
}

// A device that takes part of the report and then no more (a printer gone offline, here a pipe
// whose reader reads nothing) is given up after the time-out with a clear error.
TEST_F(GridReportOutput, DeviceThatStopsTakingTheBytesIsGivenUpAfterTheTimeOut) {
    const fs::path device = dir / "lp-parado";
    ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
    // The reader is opened first so the writer's open of the fifo doesn't block waiting for one.
    // O_NONBLOCK lets this open return at once.
    const int reader = ::open(device.c_str(), O_RDONLY | O_NONBLOCK);  // never reads
    ASSERT_GE(reader, 0);
    try {
        // 1 << 20 = 1,048,576 bytes is more than the pipe holds while nothing reads it, so the
        // write stalls and the 300 ms time-out ends it with PrintError.
        writeToDevice(std::string(1 << 20, 'x'), device.string(), std::chrono::milliseconds(300));
        ADD_FAILURE() << "no error";
    } catch (const PrintError& error) {
        EXPECT_NE(std::string(error.what()).find(device.string() + "\" não respondeu em 1 segundo"),
                  std::string::npos)
            << error.what();
    }
    ::close(reader);
}

TEST_F(GridReportOutput, UnknownCupsQueueIsAClearError) {
    r.report.SetUsaGerenciadorImpr(true);
    OutputChoice escolha;
    escolha.impressora = "fila-que-nao-existe-trevalto";
    r.report.setEscolha(escolha);
    fillThreePages();
    try {
        r.report.Fechar();
        FAIL() << "no error";
    } catch (const PrintError& error) {
        EXPECT_NE(std::string(error.what()).find("Impressora \"fila-que-nao-existe-trevalto\""),
                  std::string::npos)
            << error.what();
    }
    // The queue error still closes the report.
    EXPECT_FALSE(r.report.Aberto());
}

TEST_F(GridReportOutput, PreviewGetsTheDocumentAndNothingIsPrinted) {
    std::vector<GridDocument> shown;
    // The preview gets the document in place of any printing. It has 3 pages, not 4, because the
    // trailing empty page is dropped, and it keeps the report's line count and font.
    r.report.setPreviewFunction([&](const GridDocument& d) { shown.push_back(d); });
    OutputChoice escolha;
    escolha.visualizar = true;
    escolha.impressora = "fila-que-nao-existe-trevalto";  // would fail if printing were tried
    r.report.setEscolha(escolha);
    fillThreePages();
    const GridDocument expected = r.report.documento();
    r.report.Fechar();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].outputPageCount(), 3);
    EXPECT_EQ(shown[0].pages.size(), 3u);
    EXPECT_EQ(renderPlainText(shown[0]), renderPlainText(expected));
    EXPECT_EQ(shown[0].settings.linhas, 20);
    EXPECT_EQ(shown[0].settings.fonte, TextReport::Fonte::S20cpp);
}

TEST_F(GridReportOutput, CancelledSetupAbandonsTheReport) {
    fillThreePages();
    // The cancelling setup function makes Setup return false and abandons the open report, so
    // Fechar is then refused with #02.
    EXPECT_FALSE(r.report.Setup());
    EXPECT_FALSE(r.report.Aberto());
    r.report.Fechar();
    EXPECT_EQ(r.erros, std::vector<std::string>{"Erro #02 - (FECHAR) Relatório não foi aberto..."});
}

TEST_F(GridReportOutput, AcceptedSetupChoosesTheOutputAndSeesTheOpenReport) {
    const fs::path file = dir / "escolhido.txt";
    SetupContext seen;
    // The context shows the open report: its 3 output pages, the print-manager setting, and the
    // default device "/dev/usb/lp0". The choice starts from the current one and only the file is
    // changed.
    r.report.setSetupFunction([&](const SetupContext& context) -> std::optional<OutputChoice> {
        seen = context;
        OutputChoice escolha = context.atual;
        escolha.arquivo = file.string();
        return escolha;
    });
    r.report.SetUsaGerenciadorImpr(false);
    fillThreePages();
    EXPECT_TRUE(r.report.Setup());
    EXPECT_TRUE(r.report.Aberto());
    EXPECT_EQ(seen.paginas, 3);
    EXPECT_FALSE(seen.usaGerenciador);
    EXPECT_EQ(seen.dispositivoPadrao, "/dev/usb/lp0");
    EXPECT_EQ(r.report.escolha().arquivo, file.string());
    r.report.Fechar();
    EXPECT_EQ(readFile(file), "um\n\f\n   dois\n\f\n\n         três\n");

    // The choice stays for the next report of the component; Tag is the host's and the job's.
    EXPECT_EQ(r.report.Tag(), 0);
    // The accepted choice is kept, so the next report on the same component writes "segundo" over
    // the same file.
    r.report.Abrir();
    r.report.Imp(1, 1, "segundo");
    r.report.Fechar();
    EXPECT_EQ(readFile(file), "segundo\n");
}

}  // namespace
}  // namespace trevalto::report
