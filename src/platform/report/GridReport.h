// The character-grid report component: the TextReport that the host hands to the print exports.
//
// Texts are kept as pages of cells; FECHAR renders the output pages (trailing pages without text
// are never output) to the output chosen in SETUP:
//   - preview option on: the preview window (PDF rendering);
//   - a file name chosen: the file, rendered by its extension (.txt, .prn, .pdf);
//   - spooler setting (UsaGerenciadorImpr) on: raw ESC/P to the CUPS queue;
//   - spooler setting off: ESC/P bytes to the printer device.
// What goes to a printer (and a .prn file, written as that printer receives it) is moved by the
// calibration that the settings file keeps for that printer and the form the layout named
// (SetFormulario, Calibration.h); the plain text and the PDF stay the layout's, unless the choice
// asks for the preview on the form's grid.
// The component's refusals (open twice, print or close without an open report, a position off
// the grid) go to the error event when one is set; without one, the position refusal is silent
// and the others go to the message function (by default a warning of the dialogs service).
#pragma once

#include <trevalto/text_report.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/report/Calibration.h"
#include "platform/report/EscpRenderer.h"
#include "platform/report/GridDocument.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportSetup.h"

namespace trevalto::report {

struct GridReportConfig {
    // Printer device written when the spooler setting is off and SETUP named none.
    std::string dispositivoPadrao = "/dev/usb/lp0";
    // Time allowed to open the printer device and write a report to it.
    std::chrono::milliseconds tempoLimiteDispositivo = std::chrono::seconds(5);
    // CUPS queue used when SETUP named none; empty means the CUPS default destination.
    std::string impressoraPadrao;
    // Printer model in force until SETUP chooses another.
    PrinterModel modelo = PrinterModel::Agulhas24;
    // Title of the CUPS jobs.
    std::string tituloTrabalho = "Trevalto";
    // The settings file that keeps the calibrations per printer and layout, the printers'
    // models and the scans of the blank forms (Calibration.h); empty: no calibration.
    QString arquivoCalibracao;
};

class GridReport final : public TextReport {
public:
    using MessageFunction = std::function<void(const std::string&)>;

    explicit GridReport(GridReportConfig config = {});
    ~GridReport() override;

    int TamanhoQteLinhas() const override { return settings_.linhas; }
    void SetTamanhoQteLinhas(int linhas) override { settings_.linhas = linhas; }
    int TamanhoQteColunas() const override { return settings_.colunas; }
    void SetTamanhoQteColunas(int colunas) override { settings_.colunas = colunas; }
    Lpp TamanhoQteLPP() const override { return settings_.lpp; }
    void SetTamanhoQteLPP(Lpp lpp) override { settings_.lpp = lpp; }
    Fonte FonteTamanhoPadrao() const override { return settings_.fonte; }
    void SetFonteTamanhoPadrao(Fonte fonte) override { settings_.fonte = fonte; }
    bool UsaGerenciadorImpr() const override { return usaGerenciador_; }
    void SetUsaGerenciadorImpr(bool usa) override { usaGerenciador_ = usa; }
    int Tag() const override { return tag_; }
    void SetTag(int tag) override { tag_ = tag; }
    void SetOnErro(ErrorEvent evento) override { onErro_ = std::move(evento); }
    void SetFormulario(const FormDescription& formulario) override { formulario_ = formulario; }
    const FormDescription& formulario() const { return formulario_; }

    void Abrir() override;
    void Imp(int linha, int coluna, const std::string& texto, int cor = clNone) override;
    void ImpF(int linha, int coluna, const std::string& texto, int atributos,
              int cor = clNone) override;
    void NovaPagina() override;
    bool Setup() override;
    void Fechar() override;
    void Abortar() override;
    bool Aberto() const override { return aberto_; }

    // Seams for hosts and tests.
    void setSetupFunction(SetupFunction setup) { setup_ = std::move(setup); }
    void setPreviewFunction(PreviewFunction preview) { preview_ = std::move(preview); }
    void setMessageFunction(MessageFunction message) { message_ = std::move(message); }

    // The output in force (changed by SETUP, kept from one report to the next).
    const OutputChoice& escolha() const { return escolha_; }
    void setEscolha(OutputChoice escolha) { escolha_ = std::move(escolha); }

    const GridReportConfig& config() const { return config_; }

    // The open report with the current settings (empty when none is open).
    GridDocument documento() const;

    // The printer a choice sends to: the CUPS queue (the spooler setting on) or the device, as
    // the key of its calibration ("default" for the CUPS default queue).
    QString impressora(const OutputChoice& escolha) const;
    // The model of that printer: the one the settings file keeps for it, else the choice's.
    PrinterModel modelo(const OutputChoice& escolha) const;
    // The calibration of that printer for the component's form (none without a form or a
    // settings file).  A calibration the form cannot take fails with PrintError.
    Calibracao calibracao(const OutputChoice& escolha) const;
    // What the preview shows for a choice: with its grid option, the grid, the form's blocks,
    // the form's scan and the calibration.
    PreviewOptions previewOptions(const OutputChoice& escolha) const;

    // Prints the alignment page of the component's form (its current page settings) to the
    // output of the choice: the first page as the grid places it, the second moved by the
    // calibration, the printer's own unless one is given.  Changes no open report.
    void imprimirAlinhamento(const OutputChoice& escolha,
                             const std::optional<Calibracao>& calibracao = std::nullopt);

private:
    void place(const char* palavra, int linha, int coluna, const std::string& texto, int atributos);
    void refuse(const std::string& mensagem, bool silentWithoutEvent);
    void output(const GridDocument& document);
    void preview(const GridDocument& document, const PreviewOptions& options);
    // Sends a document to a choice's output; the calibration moves the ESC/P bytes from the
    // page `calibrarDe` on.
    void send(const GridDocument& document, const OutputChoice& escolha,
              const Calibracao& calibracao, int calibrarDe);

    GridReportConfig config_;
    GridSettings settings_;
    bool usaGerenciador_ = true;
    int tag_ = 0;
    ErrorEvent onErro_;
    SetupFunction setup_;
    PreviewFunction preview_;
    MessageFunction message_;
    OutputChoice escolha_;
    FormDescription formulario_;

    bool aberto_ = false;
    size_t pagina_ = 0;
    std::vector<Page> pages_;
};

}  // namespace trevalto::report
