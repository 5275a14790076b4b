// The pre-printed forms of the layouts by name: each form's grid and blocks (header, items,
// totals, carrier, instalments), which the print jobs hand to the report component with their
// page settings, and from which the component prints the form's alignment page and keeps its
// calibration per printer.
#pragma once

#include <trevalto/text_report.h>

#include <optional>
#include <string>
#include <vector>

#include "printing/NotePrintJob.h"

namespace trevalto::printing {

struct FormEntry {
    std::string nome;
    PageSettings page;
    FormDescription descricao;
};

// Every form, in the order of the layout catalogue (Quenvar first); the blocks' names in the
// language in force.
std::vector<FormEntry> formCatalogue();
// The form of that name; none when no layout prints on it.
std::optional<FormEntry> findForm(const std::string& nome);

}  // namespace trevalto::printing
