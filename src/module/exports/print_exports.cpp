// The note print exports: each forwards its three arguments unchanged to its layout.
#include <trevalto/print_exports.h>

#include <stdexcept>

#include "printing/QuenvarLayouts.h"

namespace {

trevalto::TextReport& component(trevalto::TextReport* report) {
    if (!report) throw std::invalid_argument("print export called without a report component");
    return *report;
}

}  // namespace

extern "C" {

void ex_imprime_nota_entrada_quenvar(void* owner, trevalto::TextReport* report, double note) {
    trevalto::printing::ImprimeNotaEntradaQuenvar(owner, component(report), note);
}

void ex_imprime_nota_entrada_quenvar_continuo(void* owner, trevalto::TextReport* report,
                                              double note) {
    trevalto::printing::ImprimeNotaEntradaQuenvarContinuo(owner, component(report), note);
}
}
