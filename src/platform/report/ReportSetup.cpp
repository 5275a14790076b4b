/*
 * Supplies the ways an OutputChoice is obtained and the preview that shows the result. Three
 * SetupFunction factories answer without asking: a fixed choice, the current choice, or a cancel.
 * qtSetupDialog fills its widgets from context.atual and loads the form's calibration for the
 * chosen printer, reloading it whenever the printer changes. On OK it saves a changed calibration,
 * then rebuilds the choice from the widgets. qtPreview paints the document through the PDF
 * renderer on a QPrinter inside a print-preview dialog.
 */
#include "platform/report/ReportSetup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/report/PdfRenderer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalRunner.h"
#include "ui_ReportSetupDialog.h"

namespace trevalto::report {
namespace {

// The set-up dialog: OK keeps the calibration typed in it only when the form can take it; else
// the reason is shown and the dialog stays open.
class SetupDialog final : public QDialog {
public:
    // check, when set, decides whether OK closes the dialog. Without it the dialog behaves like a
    // plain QDialog.
    explicit SetupDialog(QWidget* parent) : QDialog(parent) {}
    std::function<bool()> check;

    void accept() override {
        if (!check || check()) QDialog::accept();
    }
};

}  // namespace

// The returned function ignores the context and gives the same stored choice on every call.
SetupFunction presetSetup(OutputChoice escolha) {
    return [escolha = std::move(escolha)](const SetupContext&) -> std::optional<OutputChoice> {
        return escolha;
    };
}

// Accepts the previous choice unchanged, without showing anything.
SetupFunction acceptCurrentSetup() {
    return [](const SetupContext& context) -> std::optional<OutputChoice> { return context.atual; };
}

// Always answers nullopt, the same value qtSetupDialog gives when the dialog is cancelled.
SetupFunction cancelledSetup() {
    return [](const SetupContext&) -> std::optional<OutputChoice> { return std::nullopt; };
}

// Gives false under a plain QCoreApplication or QGuiApplication, and under the offscreen or
// minimal platforms, which show no windows.
bool interactiveGuiAvailable() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::optional<OutputChoice> qtSetupDialog(const SetupContext& context) {
    SetupDialog dialog(QApplication::activeWindow());
    Ui::ReportSetupDialog ui;
    ui.setupUi(&dialog);

    const OutputChoice& atual = context.atual;
    // With the spooler, the combo lists the CUPS destinations and selects the stored queue or the
    // CUPS default. A name missing from the list is kept as edit text instead of being lost.
    if (context.usaGerenciador) {
        const CupsDestinations destinations = cupsDestinations();
        for (const std::string& name : destinations.nomes) {
            ui.cbImpressora->addItem(QString::fromStdString(name));
        }
        const std::string selected =
            atual.impressora.empty() ? destinations.padrao : atual.impressora;
        if (!selected.empty()) {
            const int index = ui.cbImpressora->findText(QString::fromStdString(selected));
            if (index >= 0) {
                ui.cbImpressora->setCurrentIndex(index);
            } else {
                ui.cbImpressora->setEditText(QString::fromStdString(selected));
            }
        }
        ui.lblDispositivo->setVisible(false);
        ui.edtDispositivo->setVisible(false);
    } else {
        ui.edtDispositivo->setText(QString::fromStdString(
            atual.dispositivo.empty() ? context.dispositivoPadrao : atual.dispositivo));
        ui.lblImpressora->setVisible(false);
        ui.cbImpressora->setVisible(false);
    }
    // Index 0 means Agulhas9 and index 1 means Agulhas24; chosen, showUnit and load use the same
    // mapping.
    ui.cbModelo->setCurrentIndex(atual.modelo == PrinterModel::Agulhas9 ? 0 : 1);
    ui.spnCopias->setValue(std::max(1, atual.copias));
    // At least one page, so the spin boxes keep a valid range even for an empty report.
    const int paginas = std::max(1, context.paginas);
    ui.spnDe->setMaximum(paginas);
    ui.spnAte->setMaximum(paginas);
    // "All pages" only for start 1 (or less) with no end. A stored 2..0 shows as the range 2 to
    // the last page.
    const bool todas = atual.paginaInicial <= 1 && atual.paginaFinal <= 0;
    ui.rbTodas->setChecked(todas);
    ui.rbIntervalo->setChecked(!todas);
    ui.spnDe->setValue(std::max(1, atual.paginaInicial));
    ui.spnAte->setValue(atual.paginaFinal <= 0 ? paginas : atual.paginaFinal);
    ui.chkVisualizar->setChecked(atual.visualizar);
    ui.chkGrade->setChecked(atual.grade);

    // What the dialog chooses, as it stands.
    auto chosen = [&] {
        // Starts from atual, so fields the dialog does not show are kept. The file is cleared, so
        // a choice from the dialog never writes to a file.
        OutputChoice escolha = atual;
        escolha.arquivo.clear();
        // Only the field in use is replaced; the other keeps its previous value.
        if (context.usaGerenciador) {
            escolha.impressora = ui.cbImpressora->currentText().trimmed().toStdString();
        } else {
            escolha.dispositivo = ui.edtDispositivo->text().trimmed().toStdString();
        }
        escolha.modelo =
            ui.cbModelo->currentIndex() == 0 ? PrinterModel::Agulhas9 : PrinterModel::Agulhas24;
        escolha.copias = ui.spnCopias->value();
        if (ui.rbTodas->isChecked()) {
            escolha.paginaInicial = 1;
            escolha.paginaFinal = 0;
        } else {
            escolha.paginaInicial = ui.spnDe->value();
            // The end is never before the start: De 5 with Até 3 gives pages 5 to 5.
            escolha.paginaFinal = std::max(ui.spnDe->value(), ui.spnAte->value());
        }
        escolha.visualizar = ui.chkVisualizar->isChecked();
        escolha.grade = ui.chkGrade->isChecked();
        return escolha;
    };

    // The calibration of the form on the chosen printer: shown, changed, kept on OK.
    const QString layout = QString::fromStdString(context.formulario.layout);
    // Calibration needs both a layout and a calibration file. The grid option only needs a layout.
    const bool calibrates = !layout.isEmpty() && !context.arquivoCalibracao.isEmpty();
    ui.grpCalibracao->setVisible(calibrates);
    ui.chkGrade->setVisible(!layout.isEmpty());
    std::optional<CalibrationSettings> store;
    if (calibrates) store.emplace(context.arquivoCalibracao);
    // The key calibrations are stored under. Under the spooler it is printerKey of the typed
    // queue, or of context.impressoraPadrao when the queue is empty. Otherwise it is the device
    // path, or the default device.
    auto printer = [&] {
        if (context.usaGerenciador) {
            const std::string queue = ui.cbImpressora->currentText().trimmed().toStdString();
            return printerKey(queue.empty() ? context.impressoraPadrao : queue);
        }
        const QString device = ui.edtDispositivo->text().trimmed();
        return device.isEmpty() ? QString::fromStdString(context.dispositivoPadrao) : device;
    };
    auto typed = [&] {
        return Calibracao{ui.spnLinhas->value(), ui.spnColunas->value(), ui.spnHorizontal->value(),
                          ui.spnVertical->value()};
    };
    // The vertical spin box's suffix follows the model currently selected, using the unit from
    // verticalUnit.
    auto showUnit = [&] {
        ui.spnVertical->setSuffix(
            QCoreApplication::translate("ReportSetupDialog", "/%1 pol.")
                .arg(verticalUnit(ui.cbModelo->currentIndex() == 0 ? PrinterModel::Agulhas9
                                                                   : PrinterModel::Agulhas24)));
    };
    Calibracao loaded;
    std::optional<PrinterModel> loadedModel;
    // Re-reads the stored model and calibration for the current printer. A stored model overrides
    // the combo, and a printer with no calibration shows a default Calibracao. After a read error
    // both are reset, so the values typed next are compared against defaults.
    auto load = [&] {
        if (!store) return;
        const QString name = printer();
        ui.grpCalibracao->setTitle(
            QCoreApplication::translate("ReportSetupDialog", "Calibração do formulário %1")
                .arg(layout));
        ui.lblFormulario->setText(
            QCoreApplication::translate("ReportSetupDialog", "Formulário %1 na impressora %2")
                .arg(layout, name));
        try {
            loadedModel = store->modelo(name);
            if (loadedModel)
                ui.cbModelo->setCurrentIndex(*loadedModel == PrinterModel::Agulhas9 ? 0 : 1);
            loaded = store->calibracao(name, layout).value_or(Calibracao{});
        } catch (const CalibrationError& error) {
            loaded = {};
            loadedModel.reset();
            ui::showError(QString::fromUtf8(error.what()));
        }
        ui.spnLinhas->setValue(loaded.linhas);
        ui.spnColunas->setValue(loaded.colunas);
        ui.spnHorizontal->setValue(loaded.horizontal);
        ui.spnVertical->setValue(loaded.vertical);
        showUnit();
    };
    // Loaded once for the initial printer. Afterwards it reloads whenever the queue text changes
    // or the device field finishes editing.
    load();
    QObject::connect(ui.cbModelo, &QComboBox::currentIndexChanged, &dialog, [&] { showUnit(); });
    QObject::connect(ui.cbImpressora, &QComboBox::currentTextChanged, &dialog, [&] { load(); });
    QObject::connect(ui.edtDispositivo, &QLineEdit::editingFinished, &dialog, [&] { load(); });
    // The alignment test first validates the typed calibration against the grid and the selected
    // model. Only then does it pass the current choice and the typed values to
    // context.alinhamento. Nothing is sent when no alinhamento is set.
    QObject::connect(ui.btnAlinhamento, &QPushButton::clicked, &dialog, [&] {
        // Nothing may leave a slot: a refusal or a printer failure is shown.
        try {
            const OutputChoice escolha = chosen();
            if (const QString problem = calibrationProblem(typed(), context.grade, escolha.modelo);
                !problem.isEmpty()) {
                ui::showError(problem);
                return;
            }
            if (context.alinhamento) context.alinhamento(escolha, typed());
        } catch (const std::exception& error) {
            ui::showError(QString::fromUtf8(error.what()));
        }
    });
    // Runs only through SetupDialog::accept. Without a calibration store it always lets OK
    // through.
    dialog.check = [&] {
        if (!store) return true;
        const OutputChoice escolha = chosen();
        const Calibracao c = typed();
        try {
            const QString name = printer();
            // Written only when changed: a file the dialog could not read is not rewritten.
            const bool modelChanged = loadedModel ? *loadedModel != escolha.modelo : !c.vazia();
            if (c != loaded || modelChanged) {
                store->setCalibracao(name, layout, c, context.grade, escolha.modelo);
                store->setModelo(name, escolha.modelo);
            }
        } catch (const CalibrationError& error) {
            ui::showError(QString::fromUtf8(error.what()));
            // Returning false keeps the dialog open after the error is shown.
            return false;
        }
        return true;
    };

    // The dialog is local, so chosen still reads live widgets after it closes.
    if (ui::runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return chosen();
}

void qtPreview(const GridDocument& document, const PreviewOptions& options) {
    // The layout is set here and again in each paintRequested, because paintDocument needs the
    // device's layout to already be pageLayoutFor(document).
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayoutFor(document));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(QStringLiteral("Visualização"));
    // document and options are captured by reference. This holds because the preview runs modally
    // and ends before qtPreview returns.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document, &options](QPrinter* target) {
                         // Nothing may leave a slot: a page that cannot be painted stays blank.
                         try {
                             target->setPageLayout(pageLayoutFor(document));
                             paintDocument(document, *target, options);
                         } catch (const std::exception& error) {
                             // The failure is only logged, and the preview goes on showing what
                             // was painted.
                             qWarning("Visualização: %s", error.what());
                         }
                     });
    ui::runModal(preview);
}

}  // namespace trevalto::report
