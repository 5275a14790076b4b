// The note print exports: each forwards its three arguments unchanged to its layout.  A job that
// ends with the silent abort (its message already shown) ends the export without an error; any
// other failure is kept for TrevaltoModule_LastError.
#include <trevalto/print_exports.h>

#include <stdexcept>

#include "ExportCall.h"
#include "platform/ui/SilentAbort.h"
#include "printing/QuenvarLayouts.h"

namespace {

using trevalto::printing::LayoutRoutine;

void run(LayoutRoutine layout, void* owner, trevalto::TextReport* report, double note) {
    trevalto::module::callExport([&] {
        if (!report) throw std::invalid_argument("print export called without a report component");
        try {
            layout(owner, *report, note);
        } catch (const trevalto::ui::SilentAbort&) {
        }
    });
}

}  // namespace

extern "C" {

void ex_imprime_nota_entrada_quenvar(void* owner, trevalto::TextReport* report, double note) {
    run(&trevalto::printing::ImprimeNotaEntradaQuenvar, owner, report, note);
}

void ex_imprime_nota_entrada_quenvar_continuo(void* owner, trevalto::TextReport* report,
                                              double note) {
    run(&trevalto::printing::ImprimeNotaEntradaQuenvarContinuo, owner, report, note);
}
}
