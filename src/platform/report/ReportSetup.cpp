#include "platform/report/ReportSetup.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/report/PdfRenderer.h"
#include "platform/ui/ModalRunner.h"
#include "ui_ReportSetupDialog.h"

namespace trevalto::report {

SetupFunction presetSetup(OutputChoice escolha) {
    return [escolha = std::move(escolha)](const SetupContext&) -> std::optional<OutputChoice> {
        return escolha;
    };
}

SetupFunction acceptCurrentSetup() {
    return [](const SetupContext& context) -> std::optional<OutputChoice> { return context.atual; };
}

SetupFunction cancelledSetup() {
    return [](const SetupContext&) -> std::optional<OutputChoice> { return std::nullopt; };
}

bool interactiveGuiAvailable() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

std::optional<OutputChoice> qtSetupDialog(const SetupContext& context) {
    QDialog dialog(QApplication::activeWindow());
    Ui::ReportSetupDialog ui;
    ui.setupUi(&dialog);

    const OutputChoice& atual = context.atual;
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
    ui.cbModelo->setCurrentIndex(atual.modelo == PrinterModel::Agulhas9 ? 0 : 1);
    ui.spnCopias->setValue(std::max(1, atual.copias));
    const int paginas = std::max(1, context.paginas);
    ui.spnDe->setMaximum(paginas);
    ui.spnAte->setMaximum(paginas);
    const bool todas = atual.paginaInicial <= 1 && atual.paginaFinal <= 0;
    ui.rbTodas->setChecked(todas);
    ui.rbIntervalo->setChecked(!todas);
    ui.spnDe->setValue(std::max(1, atual.paginaInicial));
    ui.spnAte->setValue(atual.paginaFinal <= 0 ? paginas : atual.paginaFinal);
    ui.chkVisualizar->setChecked(atual.visualizar);

    if (ui::runModal(dialog) != QDialog::Accepted) return std::nullopt;

    OutputChoice escolha = atual;
    escolha.arquivo.clear();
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
        escolha.paginaFinal = std::max(ui.spnDe->value(), ui.spnAte->value());
    }
    escolha.visualizar = ui.chkVisualizar->isChecked();
    return escolha;
}

void qtPreview(const GridDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayoutFor(document));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(QStringLiteral("Visualização"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) {
                         // Nothing may leave a slot: a page that cannot be painted stays blank.
                         try {
                             target->setPageLayout(pageLayoutFor(document));
                             paintDocument(document, *target);
                         } catch (const std::exception& error) {
                             qWarning("Visualização: %s", error.what());
                         }
                     });
    ui::runModal(preview);
}

}  // namespace trevalto::report
