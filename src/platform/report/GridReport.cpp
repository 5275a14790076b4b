/*
 * Implements the grid report component. Abrir starts a report with one empty page, Imp and ImpF
 * store cells on the current page index, NovaPagina moves that index, and Setup replaces the
 * output choice. Fechar copies the document, ends the report and hands the chosen page range to
 * output, which previews it or calls send to write a file or ESC/P bytes to a CUPS queue or
 * device. The printer model, the calibration and the preview options are looked up per choice in
 * the calibration settings file, and its CalibrationError is rethrown as PrintError.
 */
#include "platform/report/GridReport.h"

#include <cstdio>

#include "platform/report/AlignmentPage.h"
#include "platform/ui/Dialogs.h"

namespace trevalto::report {
namespace {

void defaultMessage(const std::string& mensagem) {
    ui::showWarning(QString::fromStdString(mensagem));
}

// Without a GUI the current choice comes back unchanged, so Setup succeeds and keeps the output.
std::optional<OutputChoice> defaultSetup(const SetupContext& context) {
    if (interactiveGuiAvailable()) return qtSetupDialog(context);
    return context.atual;
}

void defaultPreview(const GridDocument& document, const PreviewOptions& options) {
    if (!interactiveGuiAvailable()) {
        throw PrintError("Visualização indisponível: não há interface gráfica");
    }
    qtPreview(document, options);
}

std::string notOpen(const char* palavra) {
    return std::string("Erro #02 - (") + palavra + ") Relatório não foi aberto...";
}

}  // namespace

// No preview function is set, so preview falls back to defaultPreview with the computed options;
// the configured model seeds the choice.
GridReport::GridReport(GridReportConfig config)
    : config_(std::move(config)),
      setup_(defaultSetup),
      // No preview function: the Qt preview with the choice's preview options.
      message_(defaultMessage) {
    escolha_.modelo = config_.modelo;
}

GridReport::~GridReport() = default;

// An error event receives every refusal; without one, silentWithoutEvent drops the message, and
// the others reach message_ only when it is set.
void GridReport::refuse(const std::string& mensagem, bool silentWithoutEvent) {
    if (onErro_) {
        onErro_(mensagem);
    } else if (!silentWithoutEvent && message_) {
        message_(mensagem);
    }
}

void GridReport::Abrir() {
    if (aberto_) {
        refuse("Erro #01 - (ABRIR) Relatório já foi aberto...", false);
        return;
    }
    // Opening clears any index and leaves exactly one empty page; a second Abrir is refused and
    // leaves the open report as it is.
    aberto_ = true;
    pagina_ = 0;
    pages_.assign(1, Page{});
}

void GridReport::place(const char* palavra, int linha, int coluna, const std::string& texto,
                       int atributos) {
    if (!aberto_) {
        refuse(notOpen(palavra), false);
        return;
    }
    // Lines are checked against kUltimaLinha, columns against the current column setting; with 80
    // columns, column 81 is refused silently unless an error event is set.
    if (linha < 1 || linha > kUltimaLinha || coluna < 1 || coluna > settings_.colunas) {
        char mensagem[96];
        std::snprintf(mensagem, sizeof mensagem,
                      "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", linha, coluna);
        refuse(mensagem, true);
        return;
    }
    // Only an empty text is dropped; a blank-only text is stored, though its page still counts as
    // empty.
    if (texto.empty()) return;
    // Pages are created here because NovaPagina only moves the index: with one page and pagina_ 3,
    // the vector grows to 4, and pages 2 and 3 stay empty.
    if (pages_.size() <= pagina_) pages_.resize(pagina_ + 1);
    pages_[pagina_].cells.push_back(
        Cell{linha, coluna, atributos, withoutControlCharacters(texto)});
}

void GridReport::Imp(int linha, int coluna, const std::string& texto, int /*cor*/) {
    place("IMP", linha, coluna, texto, 0);
}

void GridReport::ImpF(int linha, int coluna, const std::string& texto, int atributos, int /*cor*/) {
    place("IMPF", linha, coluna, texto, atributos);
}

void GridReport::NovaPagina() {
    if (!aberto_) {
        refuse(notOpen("NOVA PÁGINA"), false);
        return;
    }
    // No page is appended, so NovaPagina after the last text adds nothing to the output.
    ++pagina_;
}

GridDocument GridReport::documento() const {
    GridDocument document;
    // The current settings are copied at this call, so settings changed after the Imp calls apply
    // to the whole document.
    document.settings = settings_;
    if (aberto_) document.pages = pages_;
    return document;
}

bool GridReport::Setup() {
    SetupContext context;
    context.atual = escolha_;
    context.usaGerenciador = usaGerenciador_;
    context.dispositivoPadrao = config_.dispositivoPadrao;
    // Zero when no report is open.
    context.paginas = documento().outputPageCount();
    context.formulario = formulario_;
    context.grade = settings_;
    context.arquivoCalibracao = config_.arquivoCalibracao;
    context.impressoraPadrao = config_.impressoraPadrao;
    context.alinhamento = [this](const OutputChoice& escolha, const Calibracao& calibracao) {
        imprimirAlinhamento(escolha, calibracao);
    };
    // Cancelling (nullopt) aborts the open report and discards its pages; with no setup function
    // the current choice is kept.
    std::optional<OutputChoice> escolha = setup_ ? setup_(context) : context.atual;
    if (!escolha) {
        Abortar();
        return false;
    }
    escolha_ = std::move(*escolha);
    return true;
}

void GridReport::Abortar() {
    aberto_ = false;
    pagina_ = 0;
    pages_.clear();
}

void GridReport::Fechar() {
    if (!aberto_) {
        refuse(notOpen("FECHAR"), false);
        return;
    }
    // The copy must come before Abortar, which clears pages_.
    const GridDocument document = documento();
    // The report ends whatever becomes of its output, so the next job can open a new one.
    Abortar();
    if (!document.hasText()) return;
    output(document.pageRange(escolha_.paginaInicial, escolha_.paginaFinal));
}

QString GridReport::impressora(const OutputChoice& escolha) const {
    // An empty queue or device name in the choice falls back to the configured default.
    if (usaGerenciador_)
        return printerKey(escolha.impressora.empty() ? config_.impressoraPadrao
                                                     : escolha.impressora);
    return QString::fromStdString(escolha.dispositivo.empty() ? config_.dispositivoPadrao
                                                              : escolha.dispositivo);
}

PrinterModel GridReport::modelo(const OutputChoice& escolha) const {
    if (config_.arquivoCalibracao.isEmpty()) return escolha.modelo;
    try {
        return CalibrationSettings(config_.arquivoCalibracao)
            .modelo(impressora(escolha))
            .value_or(escolha.modelo);
    } catch (const CalibrationError& error) {
        throw PrintError(error.what());
    }
}

Calibracao GridReport::calibracao(const OutputChoice& escolha) const {
    // No form layout or no settings file means the zero calibration; so does a printer and layout
    // with no stored calibration.
    if (formulario_.layout.empty() || config_.arquivoCalibracao.isEmpty()) return {};
    const QString printer = impressora(escolha);
    const QString layout = QString::fromStdString(formulario_.layout);
    std::optional<Calibracao> c;
    try {
        c = CalibrationSettings(config_.arquivoCalibracao).calibracao(printer, layout);
    } catch (const CalibrationError& error) {
        throw PrintError(error.what());
    }
    if (!c) return {};
    // A stored calibration that calibrationProblem rejects for the current grid and model fails
    // with PrintError naming the printer, the layout and the problem.
    if (const QString problem = calibrationProblem(*c, settings_, modelo(escolha));
        !problem.isEmpty())
        throw PrintError(QCoreApplication::translate("trevalto::report::CalibrationSettings",
                                                     "A calibração da impressora %1 para o "
                                                     "formulário %2 não pode ser usada: %3")
                             .arg(printer, layout, problem)
                             .toStdString());
    return *c;
}

PreviewOptions GridReport::previewOptions(const OutputChoice& escolha) const {
    PreviewOptions options;
    // Without the grid option the defaults come back, so no calibration or model is looked up.
    if (!escolha.grade) return options;
    options.grade = true;
    options.blocos = formulario_.blocos;
    options.modelo = modelo(escolha);
    options.calibracao = calibracao(escolha);
    if (!formulario_.layout.empty() && !config_.arquivoCalibracao.isEmpty())
        options.scan = CalibrationSettings(config_.arquivoCalibracao)
                           .scan(QString::fromStdString(formulario_.layout));
    return options;
}

void GridReport::imprimirAlinhamento(const OutputChoice& escolha,
                                     const std::optional<Calibracao>& calibracao) {
    // A given calibration replaces the stored one; either is checked against the current settings
    // and model before the alignment document is built.
    const Calibracao c = calibracao ? *calibracao : this->calibracao(escolha);
    if (const QString problem = calibrationProblem(c, settings_, modelo(escolha));
        !problem.isEmpty())
        throw PrintError(problem.toStdString());
    GridDocument document;
    try {
        document = AlignmentPage::document(settings_, formulario_, c, modelo(escolha),
                                           impressora(escolha));
    } catch (const CalibrationError& error) {
        throw PrintError(error.what());
    }
    OutputChoice once = escolha;
    // The alignment page is printed once whatever the choice's copies.
    once.copias = 1;
    if (once.visualizar) {
        // The preview shows the pages as the grid places them; the calibrated page is the
        // printer's.
        preview(document, {});
        return;
    }
    // Page 2 onwards is calibrated, so page 1 prints as the grid places it.
    send(document, once, c, 2);
}

void GridReport::preview(const GridDocument& document, const PreviewOptions& options) {
    // A custom preview function receives only the document; the options are dropped.
    if (preview_)
        preview_(document);
    else
        defaultPreview(document, options);
}

void GridReport::output(const GridDocument& document) {
    if (!document.hasText()) return;
    if (escolha_.visualizar) {
        preview(document, previewOptions(escolha_));
        return;
    }
    // The calibration applies from page 1 here.
    send(document, escolha_, calibracao(escolha_), 1);
}

void GridReport::send(const GridDocument& document, const OutputChoice& escolha,
                      const Calibracao& calibracao, int calibrarDe) {
    const EscpOptions escp{modelo(escolha), calibracao, calibrarDe};
    // A file name takes precedence over printers; PDF output needs both the grid option and a .pdf
    // extension, otherwise writeReportFile renders with the ESC/P options.
    if (!escolha.arquivo.empty()) {
        if (escolha.grade && QString::fromStdString(escolha.arquivo)
                                 .endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            try {
                writePdf(document, QString::fromStdString(escolha.arquivo),
                         previewOptions(escolha));
            } catch (const PrintError&) {
                // PrintError passes unchanged; any other std::exception is wrapped so callers see
                // one error type.
                throw;
            } catch (const std::exception& error) {
                throw PrintError(error.what());
            }
            return;
        }
        writeReportFile(document, escolha.arquivo, escp);
        return;
    }
    const std::string once = renderEscP(document, escp);
    std::string bytes;
    // Copies below 1 count as 1; copias 3 sends the rendered bytes three times in a single job.
    const int copias = std::max(1, escolha.copias);
    bytes.reserve(once.size() * static_cast<size_t>(copias));
    for (int i = 0; i < copias; ++i) bytes += once;
    if (usaGerenciador_) {
        const std::string& fila =
            escolha.impressora.empty() ? config_.impressoraPadrao : escolha.impressora;
        sendToCups(bytes, fila, config_.tituloTrabalho);
    } else {
        const std::string& dispositivo =
            escolha.dispositivo.empty() ? config_.dispositivoPadrao : escolha.dispositivo;
        writeToDevice(bytes, dispositivo, config_.tempoLimiteDispositivo);
    }
}

}  // namespace trevalto::report
