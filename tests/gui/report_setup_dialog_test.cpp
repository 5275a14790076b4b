// The Qt set-up dialog of the grid report, driven through its widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>

#include "platform/report/ReportSetup.h"
#include "platform/ui/ModalRunner.h"
#include "support/gui_support.h"
#include "support/screen_checks.h"

namespace trevalto::report {
namespace {

class ReportSetupDialog : public ::testing::Test {
protected:
    // Runs once for the suite, before any test builds a widget.
    static void SetUpTestSuite() { test::qtApp(); }

    // Runs the dialog through a modal runner that lets `drive` act on it.
    static std::optional<OutputChoice> run(const SetupContext& context,
                                           std::function<void(QDialog&)> drive) {
        // `shown` counts how many dialogs the runner intercepted; each run must show exactly one.
        int shown = 0;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            drive(dialog);
            // The runner returns whatever result `drive` left on the dialog, so accept() or
            // reject() inside `drive` decides what qtSetupDialog returns.
            return dialog.result();
        });
        auto result = qtSetupDialog(context);
        EXPECT_EQ(shown, 1);
        return result;
    }

    template <typename T>
    static T* child(QDialog& dialog, const char* name) {
        // Widgets are found by object name; a missing one is reported with its name, and the null
        // pointer is still returned to the caller.
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(ReportSetupDialog, DevicePathCopiesRangeAndPreview) {
    SetupContext context;
    context.usaGerenciador = false;
    context.dispositivoPadrao = "/dev/usb/lp0";
    context.paginas = 4;
    context.atual.copias = 2;
    const auto result = run(context, [](QDialog& dialog) {
        // Without the queue manager, the printer combo stays hidden and the device path is edited
        // in a line edit instead.
        EXPECT_FALSE(child<QComboBox>(dialog, "cbImpressora")->isVisibleTo(&dialog));
        auto* device = child<QLineEdit>(dialog, "edtDispositivo");
        EXPECT_EQ(device->text(), QStringLiteral("/dev/usb/lp0"));
        EXPECT_EQ(child<QSpinBox>(dialog, "spnCopias")->value(), 2);
        // Index 1 is the 24-pin model that comes preselected; switching to index 0 gives Agulhas9
        // in the result.
        EXPECT_EQ(child<QComboBox>(dialog, "cbModelo")->currentIndex(), 1);  // 24 pins
        child<QComboBox>(dialog, "cbModelo")->setCurrentIndex(0);
        EXPECT_TRUE(child<QRadioButton>(dialog, "rbTodas")->isChecked());
        // The range's upper limit is the context's page count.
        EXPECT_EQ(child<QSpinBox>(dialog, "spnAte")->maximum(), 4);
        // The spaces around the path are trimmed, so the result holds "/dev/lp1".
        device->setText(QStringLiteral(" /dev/lp1 "));
        child<QSpinBox>(dialog, "spnCopias")->setValue(3);
        child<QRadioButton>(dialog, "rbIntervalo")->setChecked(true);
        child<QSpinBox>(dialog, "spnDe")->setValue(2);
        child<QSpinBox>(dialog, "spnAte")->setValue(3);
        child<QCheckBox>(dialog, "chkVisualizar")->setChecked(true);
        dialog.accept();
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->dispositivo, "/dev/lp1");
    EXPECT_EQ(result->copias, 3);
    EXPECT_EQ(result->modelo, PrinterModel::Agulhas9);
    EXPECT_EQ(result->paginaInicial, 2);
    EXPECT_EQ(result->paginaFinal, 3);
    EXPECT_TRUE(result->visualizar);
}

TEST_F(ReportSetupDialog, QueueNameAndCancel) {
    SetupContext context;
    context.usaGerenciador = true;
    context.paginas = 1;
    context.atual.impressora = "matricial";
    context.atual.paginaInicial = 1;
    context.atual.paginaFinal = 1;
    const auto accepted = run(context, [](QDialog& dialog) {
        auto* queue = child<QComboBox>(dialog, "cbImpressora");
        EXPECT_EQ(queue->currentText(), QStringLiteral("matricial"));
        // With the queue manager the roles swap: the queue combo is shown and the device edit is
        // hidden.
        EXPECT_FALSE(child<QLineEdit>(dialog, "edtDispositivo")->isVisibleTo(&dialog));
        // Choosing all pages returns a first page of 1 and a final page of 0, even though the
        // context started with a 1 to 1 range.
        child<QRadioButton>(dialog, "rbTodas")->setChecked(true);
        // The queue combo is editable; a typed name that is not in the list is returned as the
        // printer.
        queue->setEditText(QStringLiteral("epson-lx"));
        dialog.accept();
    });
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->impressora, "epson-lx");
    EXPECT_EQ(accepted->paginaInicial, 1);
    EXPECT_EQ(accepted->paginaFinal, 0);

    // A rejected dialog yields no choice at all.
    EXPECT_FALSE(run(context, [](QDialog& dialog) { dialog.reject(); }).has_value());
}

// The calibration of the layout's form on the chosen printer: shown with the form's name,
// followed when another printer is chosen, kept on OK only when the form can take it, and used
// by the alignment page as typed.
TEST_F(ReportSetupDialog, ShowsChangesAndKeepsTheFormsCalibrationOnThatPrinter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("suprimentos.ini"));
    const GridSettings quenvar{86, 160, Lpp::Oito, Fonte::S20cpp};
    // The calibration is stored per printer and per form, together with the form's grid and a
    // 9-pin model, in an INI file that lives only in the temporary directory.
    CalibrationSettings(ini).setCalibracao("matricial", "quenvar", {2, -1, 3, 5}, quenvar,
                                           PrinterModel::Agulhas9);
    CalibrationSettings(ini).setModelo("matricial", PrinterModel::Agulhas9);

    SetupContext context;
    context.usaGerenciador = true;
    context.paginas = 1;
    context.atual.impressora = "matricial";
    context.formulario = {"quenvar", {}};
    context.grade = quenvar;
    context.arquivoCalibracao = ini;
    // The alignment callback records the printer and the calibration it was called with, so the
    // test can check what the alignment page would print.
    std::vector<std::pair<std::string, Calibracao>> alignments;
    context.alinhamento = [&](const OutputChoice& c, const Calibracao& k) {
        alignments.emplace_back(c.impressora, k);
    };

    // Message boxes are captured instead of shown, so the refusals below can be read back as
    // texts.
    test::ScriptedDialogsScope dialogs;
    const auto result = run(context, [&](QDialog& dialog) {
        EXPECT_TRUE(child<QGroupBox>(dialog, "grpCalibracao")->isVisibleTo(&dialog));
        EXPECT_TRUE(child<QGroupBox>(dialog, "grpCalibracao")->title().contains("quenvar"));
        EXPECT_EQ(child<QLabel>(dialog, "lblFormulario")->text(),
                  QStringLiteral("Formulário quenvar na impressora matricial"));
        auto* lines = child<QSpinBox>(dialog, "spnLinhas");
        auto* columns = child<QSpinBox>(dialog, "spnColunas");
        auto* horizontal = child<QSpinBox>(dialog, "spnHorizontal");
        auto* vertical = child<QSpinBox>(dialog, "spnVertical");
        // Reads the four spin boxes in the field order of Calibracao, so whole calibrations can be
        // compared at once.
        auto values = [&] {
            return Calibracao{lines->value(), columns->value(), horizontal->value(),
                              vertical->value()};
        };
        EXPECT_EQ(values(), (Calibracao{2, -1, 3, 5}));
        // The stored 9-pin model (index 0) overrides the 24-pin default seen when no model is
        // stored.
        EXPECT_EQ(child<QComboBox>(dialog, "cbModelo")->currentIndex(), 0) << "9 pins, kept";
        // Vertical offsets are typed in 1/216 inch steps, as the suffix shows.
        EXPECT_EQ(vertical->suffix(), QStringLiteral("/216 pol."));
        // The dialog has to be shown and laid out before checking for clipped widgets and taking
        // the screenshot; a hidden dialog has no final geometry.
        dialog.show();
        dialog.adjustSize();
        EXPECT_TRUE(test::cortados(&dialog).isEmpty())
            << test::cortados(&dialog).join(", ").toStdString();
        dialog.grab().save(
            test::screenshotPath("configuracao-impressao-calibracao" + test::escala()));

        // Another printer has no calibration of this form; back to the first, it is there.
        auto* queue = child<QComboBox>(dialog, "cbImpressora");
        // Typing another printer name reloads the calibration for that printer; "outra" has none
        // stored, so every value drops to the default Calibracao.
        queue->setEditText(QStringLiteral("outra"));
        EXPECT_EQ(values(), Calibracao{});
        queue->setEditText(QStringLiteral("matricial"));
        EXPECT_EQ(values(), (Calibracao{2, -1, 3, 5}));

        // An offset past the page is refused with its reason, for OK and for the alignment page.
        lines->setValue(90);
        child<QPushButton>(dialog, "btnAlinhamento")->click();
        EXPECT_TRUE(alignments.empty());
        dialog.accept();
        // A refused OK leaves the dialog open, so its result is still the default Rejected.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << "the dialog closed with a bad value";
        ASSERT_EQ(dialogs->texts().size(), 2);
        for (const QString& text : dialogs->texts())
            EXPECT_TRUE(text.contains(QStringLiteral("90 linhas passa da página")))
                << text.toStdString();
        // A refused value is never written to the INI file.
        EXPECT_EQ(CalibrationSettings(ini).calibracao("matricial", "quenvar"),
                  (Calibracao{2, -1, 3, 5}));

        // The alignment page with the offset as typed; OK keeps it.
        lines->setValue(3);
        child<QPushButton>(dialog, "btnAlinhamento")->click();
        child<QCheckBox>(dialog, "chkGrade")->setChecked(true);
        dialog.accept();
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->grade);
    ASSERT_EQ(alignments.size(), 1u);
    EXPECT_EQ(alignments[0].first, "matricial");
    EXPECT_EQ(alignments[0].second, (Calibracao{3, -1, 3, 5}));
    // OK writes the new calibration for the printer that was chosen when the dialog closed.
    EXPECT_EQ(CalibrationSettings(ini).calibracao("matricial", "quenvar"),
              (Calibracao{3, -1, 3, 5}));
    EXPECT_EQ(CalibrationSettings(ini).modelo("matricial"), PrinterModel::Agulhas9);
    // Visiting "outra" in the dialog stores nothing for it.
    EXPECT_FALSE(CalibrationSettings(ini).calibracao("outra", "quenvar").has_value());

    // Without a layout's form nothing of the calibration is shown.
    context.formulario = {};
    run(context, [&](QDialog& dialog) {
        EXPECT_FALSE(child<QGroupBox>(dialog, "grpCalibracao")->isVisibleTo(&dialog));
        dialog.reject();
    });
}

}  // namespace
}  // namespace trevalto::report
