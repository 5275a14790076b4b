// The set-up dialog (SETUP) and the preview window of the grid report, as replaceable functions:
// a headless host or a test answers the set-up with a preset choice and takes the preview
// document, while an interactive host shows the Qt dialogs.
#pragma once

#include <trevalto/text_report.h>

#include <functional>
#include <optional>

#include "platform/report/Calibration.h"
#include "platform/report/GridDocument.h"
#include "platform/report/PdfRenderer.h"
#include "platform/report/ReportOutput.h"

namespace trevalto::report {

// What the set-up dialog is shown with.
struct SetupContext {
    OutputChoice atual;          // the choice in force (shown as the dialog's starting values)
    bool usaGerenciador = true;  // spooler setting of the report: a CUPS queue or a device path
    std::string dispositivoPadrao;
    int paginas = 0;  // output pages of the open report (0 when none is open)
    // The layout's form and grid (the calibration shown and changed is the one of that form on
    // the chosen printer); no layout name: no calibration.
    FormDescription formulario;
    GridSettings grade;
    // The settings file of the calibrations (empty: none is shown).
    QString arquivoCalibracao;
    // The default CUPS queue of the component, for the key of its calibration.
    std::string impressoraPadrao;
    // Prints the form's alignment page on the printer chosen in the dialog with the calibration
    // typed there ("Página de alinhamento"); failures leave it as exceptions.
    std::function<void(const OutputChoice&, const Calibracao&)> alinhamento;
};

// Answers the set-up: the chosen output, or no value when the user cancelled.
using SetupFunction = std::function<std::optional<OutputChoice>(const SetupContext&)>;
// Shows a closed report in the preview.
using PreviewFunction = std::function<void(const GridDocument&)>;

// A set-up that answers OK with the given choice without showing anything.
SetupFunction presetSetup(OutputChoice escolha);
// A set-up that answers OK keeping the choice in force (the default button of a headless host).
SetupFunction acceptCurrentSetup();
// A set-up that always cancels.
SetupFunction cancelledSetup();

// The Qt printer dialog (CUPS destinations or device path, copies, page range, preview), run
// through the modal runner.  Needs a QApplication.
std::optional<OutputChoice> qtSetupDialog(const SetupContext& context);
// The Qt preview window (the PDF rendering of the report in a print preview dialog), run
// through the modal runner.  Needs a QApplication.
void qtPreview(const GridDocument& document, const PreviewOptions& options = {});

// Whether Qt dialogs can be shown: a QApplication on a platform other than offscreen/minimal.
bool interactiveGuiAvailable();

}  // namespace trevalto::report
