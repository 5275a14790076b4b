#include "platform/report/GridReport.h"

#include <cstdio>

#include "platform/ui/Dialogs.h"

namespace trevalto::report {
namespace {

void defaultMessage(const std::string& mensagem) {
    ui::showWarning(QString::fromStdString(mensagem));
}

std::optional<OutputChoice> defaultSetup(const SetupContext& context) {
    if (interactiveGuiAvailable()) return qtSetupDialog(context);
    return context.atual;
}

void defaultPreview(const GridDocument& document) {
    if (!interactiveGuiAvailable()) {
        throw PrintError("Visualização indisponível: não há interface gráfica");
    }
    qtPreview(document);
}

std::string notOpen(const char* palavra) {
    return std::string("Erro #02 - (") + palavra + ") Relatório não foi aberto...";
}

}  // namespace

GridReport::GridReport(GridReportConfig config)
    : config_(std::move(config)),
      setup_(defaultSetup),
      preview_(defaultPreview),
      message_(defaultMessage) {
    escolha_.modelo = config_.modelo;
}

GridReport::~GridReport() = default;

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
    if (linha < 1 || linha > kUltimaLinha || coluna < 1 || coluna > settings_.colunas) {
        char mensagem[96];
        std::snprintf(mensagem, sizeof mensagem,
                      "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", linha, coluna);
        refuse(mensagem, true);
        return;
    }
    if (texto.empty()) return;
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
    ++pagina_;
}

GridDocument GridReport::documento() const {
    GridDocument document;
    document.settings = settings_;
    if (aberto_) document.pages = pages_;
    return document;
}

bool GridReport::Setup() {
    SetupContext context;
    context.atual = escolha_;
    context.usaGerenciador = usaGerenciador_;
    context.dispositivoPadrao = config_.dispositivoPadrao;
    context.paginas = documento().outputPageCount();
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
    const GridDocument document = documento();
    // The report ends whatever becomes of its output, so the next job can open a new one.
    Abortar();
    if (!document.hasText()) return;
    output(document.pageRange(escolha_.paginaInicial, escolha_.paginaFinal));
}

void GridReport::output(const GridDocument& document) {
    if (!document.hasText()) return;
    if (escolha_.visualizar) {
        if (preview_) preview_(document);
        return;
    }
    if (!escolha_.arquivo.empty()) {
        writeReportFile(document, escolha_.arquivo, EscpOptions{escolha_.modelo});
        return;
    }
    const std::string once = renderEscP(document, EscpOptions{escolha_.modelo});
    std::string bytes;
    const int copias = std::max(1, escolha_.copias);
    bytes.reserve(once.size() * static_cast<size_t>(copias));
    for (int i = 0; i < copias; ++i) bytes += once;
    if (usaGerenciador_) {
        const std::string& fila =
            escolha_.impressora.empty() ? config_.impressoraPadrao : escolha_.impressora;
        sendToCups(bytes, fila, config_.tituloTrabalho);
    } else {
        const std::string& dispositivo =
            escolha_.dispositivo.empty() ? config_.dispositivoPadrao : escolha_.dispositivo;
        writeToDevice(bytes, dispositivo, config_.tempoLimiteDispositivo);
    }
}

}  // namespace trevalto::report
