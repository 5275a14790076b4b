// Text-mode report component handed by the host to the note print exports.
//
// A report is a character grid: lines and columns counted from 1, columns on the grid of the
// default pitch.  The print exports write the page settings, open the report, place texts,
// change pages, show the set-up dialog once per component and close the report, which hands it
// to the printer (or the preview).  The host owns the component; the module only calls it.
//
// The class is a pure interface so that it can cross the shared-library boundary: the host
// creates the object (usually trevalto::report::GridReport) and passes a pointer to it.  Texts
// are UTF-8.  Refusals of the component (open twice, print before open, position off the grid)
// are reported by the component itself and never thrown; a failure of the output itself (printer
// queue missing, device not writable) leaves Fechar() as an exception derived from
// std::exception.
#pragma once

#include <functional>
#include <string>
#include <vector>

#if defined(__GNUC__)
#define TREVALTO_TEXT_REPORT_API __attribute__((visibility("default")))
#else
#define TREVALTO_TEXT_REPORT_API
#endif

namespace trevalto {

// A block of a pre-printed form (header, items, totals, carrier, instalments): where its first
// value goes and the lines and columns its values reach.  Lines and columns as the report's.
struct FormBlock {
    std::string nome;  // "cabeçalho", "itens", "totais", "transportadora", "parcelas"
    int linha = 0;     // first cell
    int coluna = 0;
    int ultimaLinha = 0;  // the block's last line and the last column its values reach
    int ultimaColuna = 0;
    int primeiraColuna = 0;  // the first column its values reach (0: the first cell's)
};

// The pre-printed form a layout prints on: its name (the key of its calibration per printer) and
// its blocks.  A layout hands it to the component with its page settings.
struct FormDescription {
    std::string layout;
    std::vector<FormBlock> blocos;
};

class TREVALTO_TEXT_REPORT_API TextReport {
public:
    // Line spacing (TamanhoQteLPP).
    enum class Lpp : int {
        Seis = 0,  // six lines per inch
        Oito = 1,  // eight lines per inch
    };

    // Default character pitch (FonteTamanhoPadrao), in characters per inch.
    enum class Fonte : int {
        S05cpp = 0,
        S10cpp = 1,
        S12cpp = 2,
        S17cpp = 3,
        S20cpp = 4,
        S15cpp = 5,
    };

    // Attribute set of ImpF: a sum of these values.  A set without a pitch takes the default
    // pitch; with more than one pitch the smallest value wins.
    enum Atributo : int {
        Negrito = 1,
        Italico = 2,
        Sublinhado = 4,
        Expandido = 8,
        Comp10 = 16,
        Comp12 = 32,
        Comp17 = 64,
        Comp20 = 128,
        Comp15 = 256,
    };

    // The last line a text may be placed on (lines are counted from 1 on every page).
    static constexpr int kUltimaLinha = 999;

    // Colour value meaning "the component's default colour"; the only one the layouts pass.
    static constexpr int clNone = 0x1FFFFFFF;

    // Receives the component's error texts (OnErro).
    using ErrorEvent = std::function<void(const std::string& mensagem)>;

    virtual ~TextReport() = default;

    // Settings.
    virtual int TamanhoQteLinhas() const = 0;
    virtual void SetTamanhoQteLinhas(int linhas) = 0;
    virtual int TamanhoQteColunas() const = 0;
    virtual void SetTamanhoQteColunas(int colunas) = 0;
    virtual Lpp TamanhoQteLPP() const = 0;
    virtual void SetTamanhoQteLPP(Lpp lpp) = 0;
    virtual Fonte FonteTamanhoPadrao() const = 0;
    virtual void SetFonteTamanhoPadrao(Fonte fonte) = 0;
    virtual bool UsaGerenciadorImpr() const = 0;
    virtual void SetUsaGerenciadorImpr(bool usa) = 0;
    virtual int Tag() const = 0;
    virtual void SetTag(int tag) = 0;
    // The form of the layout that writes the settings: the component applies the calibration of
    // that form on the chosen printer to what it sends to the printer, shows the form's name in
    // its set-up dialog and prints the form's alignment page.  A component that has no use for it
    // ignores it.
    virtual void SetFormulario(const FormDescription& formulario) { (void)formulario; }

    // Error event; an empty function removes it.
    virtual void SetOnErro(ErrorEvent evento) = 0;

    // ABRIR: starts an empty report on page 1.
    virtual void Abrir() = 0;
    // IMP: places a text at a line and column with the default attributes.
    virtual void Imp(int linha, int coluna, const std::string& texto, int cor = clNone) = 0;
    // IMPF: places a text with an attribute set (sum of Atributo values).
    virtual void ImpF(int linha, int coluna, const std::string& texto, int atributos,
                      int cor = clNone) = 0;
    // NOVA PÁGINA: later texts go to the next page.
    virtual void NovaPagina() = 0;
    // SETUP: the printer dialog.  Returns false when the user cancelled; an open report is then
    // abandoned.
    virtual bool Setup() = 0;
    // FECHAR: hands the report to its output and ends it.
    virtual void Fechar() = 0;
    // Abandons the open report: nothing of it is output.  Does nothing when no report is open.
    virtual void Abortar() = 0;
    // Whether a report is open (between Abrir and Fechar/Abortar).
    virtual bool Aberto() const = 0;
};

}  // namespace trevalto
