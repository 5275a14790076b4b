// The note print exports: each forwards its three arguments unchanged to its layout.  A job that
// ends with the silent abort (its message already shown) ends the export without an error; any
// other failure is kept for TrevaltoModule_LastError.
#include <trevalto/print_exports.h>

#include <stdexcept>

#include "ExportCall.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BelvinoLayout.h"
#include "printing/ClientRouteLayouts.h"
#include "printing/ContinuousLayouts.h"
#include "printing/FormCatalogue.h"
#include "printing/IrvescaLayout.h"
#include "printing/JolvenaLayout.h"
#include "printing/LumbaroLayout.h"
#include "printing/NerivolFendralLayouts.h"
#include "printing/NumberingLayouts.h"
#include "printing/QuenvarLayouts.h"
#include "printing/SoreloValondeLayouts.h"

namespace {

using trevalto::printing::LayoutRoutine;

// Shared body of every note print export: it checks the report pointer, then calls the layout with
// the owner, the report and the note exactly as received. Everything runs inside callExport, so
// the error text is cleared first and any exception other than SilentAbort is recorded there.
void run(LayoutRoutine layout, void* owner, trevalto::TextReport* report, double note) {
    trevalto::module::callExport([&] {
        // A null report fails before the layout runs, because the layout takes the report by
        // reference.
        if (!report) throw std::invalid_argument("print export called without a report component");
        // This inner catch must sit inside the callExport body. Otherwise SilentAbort would reach
        // callExport's catch-all and be recorded as an error, even though its message was already
        // shown.
        try {
            layout(owner, *report, note);
        } catch (const trevalto::ui::SilentAbort&) {
        }
    });
}

}  // namespace

extern "C" {

// Each export below has this same shape and differs only in the layout routine it hands to run.
// None returns a result: after a success or a silent abort TrevaltoModule_LastError is null, and
// otherwise it holds the failure.
void ex_imprime_nota_entrada_quenvar(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaQuenvar, owner, report, note);
}

void ex_imprime_nota_entrada_quenvar_continuo(void* owner, trevalto::TextReport* report,
                                              double note) {
    run(&trevalto::printing::ImprimeNotaEntradaQuenvarContinuo, owner, report, note);
}

void ex_imprime_nota_entrada_quenvar_tamberu(void* owner, trevalto::TextReport* report,
                                             double note) {
    run(&trevalto::printing::ImprimeNotaEntradaQuenvarTamberu, owner, report, note);
}

void ex_imprime_nota_entrada_quenvar_corvide(void* owner, trevalto::TextReport* report,
                                             double note) {
    run(&trevalto::printing::ImprimeNotaEntradaQuenvarCorvide, owner, report, note);
}

void ex_imprime_nota_entrada_quenvar_sorelo(void* owner, trevalto::TextReport* report,
                                            double note) {
    run(&trevalto::printing::ImprimeNotaEntradaSorelo, owner, report, note);
}

void ex_imprime_nota_entrada_quenvar_valonde(void* owner, trevalto::TextReport* report,
                                             double note) {
    run(&trevalto::printing::ImprimeNotaEntradaValonde, owner, report, note);
}

void ex_imprime_nota_entrada_nerivol(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaNerivol, owner, report, note);
}

void ex_ImprimeNotaEntradaFendral(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaFendral, owner, report, note);
}

void ex_ImpressaoNotaEntradaHarvento(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImpressaoNotaEntradaHarvento, owner, report, note);
}

void ex_ImpressaoNotaEntradaIrvesca(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImpressaoNotaEntradaIrvesca, owner, report, note);
}

void ex_imprime_nota_entrada_lumbaro(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaLumbaro, owner, report, note);
}

void ex_imprime_nota_entrada_belvino(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaBelvino, owner, report, note);
}

void ex_imprime_nota_entrada_pashtel(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaPashtel, owner, report, note);
}

void ex_imprime_nota_entrada_durmeno(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaDurmeno, owner, report, note);
}

void ex_imprime_nota_entrada_jolvena(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaJolvena, owner, report, note);
}

void ex_imprime_nota_entrada_ostrelin(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaOstrelin, owner, report, note);
}

void ex_ImprimeNotaEntradaOstrelinNovo(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaOstrelinNovo, owner, report, note);
}

void ex_imprime_nota_entrada_kestrano(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaKestrano, owner, report, note);
}

// Returns 1 when layout names a catalogued form and that form's page settings were written to
// report, otherwise 0. A null report also gives 0, with the error kept for
// TrevaltoModule_LastError.
int ex_descreve_formulario(const char* layout, trevalto::TextReport* report) {
    int found = 0;
    trevalto::module::callExport([&] {
        if (!report)
            throw std::invalid_argument("form description asked without a report component");
        // A null layout is looked up as the empty name. When no form matches, the body returns
        // without an error and found stays 0.
        const auto form = trevalto::printing::findForm(layout ? layout : "");
        if (!form) return;
        // The job gets no owner and note 0, and it is used here only to call writeSettings with
        // the form's page.
        trevalto::printing::NotePrintJob job(nullptr, *report, 0);
        job.writeSettings(form->page);
        // Set last, so a throw from building the job or from writeSettings leaves found at 0.
        found = 1;
    });
    return found;
}

// The list is built once, on the first call, with each catalogue name followed by a newline; forms
// A and B give "A\nB\n". Every call returns a pointer into that same string.
const char* ex_formularios(void) {
    static const std::string names = [] {
        std::string all;
        for (const auto& form : trevalto::printing::formCatalogue()) all += form.nome + "\n";
        return all;
    }();
    return names.c_str();
}
}
