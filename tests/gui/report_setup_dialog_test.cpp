// The Qt set-up dialog of the grid report, driven through its widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <functional>

#include "platform/report/ReportSetup.h"
#include "platform/ui/ModalRunner.h"
#include "support/gui_support.h"

namespace trevalto::report {
namespace {

class ReportSetupDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::qtApp(); }

    // Runs the dialog through a modal runner that lets `drive` act on it.
    static std::optional<OutputChoice> run(const SetupContext& context,
                                           std::function<void(QDialog&)> drive) {
        int shown = 0;
        ui::ScopedModalRunner runner([&](QDialog& dialog) {
            ++shown;
            drive(dialog);
            return dialog.result();
        });
        auto result = qtSetupDialog(context);
        EXPECT_EQ(shown, 1);
        return result;
    }

    template <typename T>
    static T* child(QDialog& dialog, const char* name) {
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
        EXPECT_FALSE(child<QComboBox>(dialog, "cbImpressora")->isVisibleTo(&dialog));
        auto* device = child<QLineEdit>(dialog, "edtDispositivo");
        EXPECT_EQ(device->text(), QStringLiteral("/dev/usb/lp0"));
        EXPECT_EQ(child<QSpinBox>(dialog, "spnCopias")->value(), 2);
        EXPECT_EQ(child<QComboBox>(dialog, "cbModelo")->currentIndex(), 1);  // 24 pins
        child<QComboBox>(dialog, "cbModelo")->setCurrentIndex(0);
        EXPECT_TRUE(child<QRadioButton>(dialog, "rbTodas")->isChecked());
        EXPECT_EQ(child<QSpinBox>(dialog, "spnAte")->maximum(), 4);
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
        EXPECT_FALSE(child<QLineEdit>(dialog, "edtDispositivo")->isVisibleTo(&dialog));
        child<QRadioButton>(dialog, "rbTodas")->setChecked(true);
        queue->setEditText(QStringLiteral("epson-lx"));
        dialog.accept();
    });
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->impressora, "epson-lx");
    EXPECT_EQ(accepted->paginaInicial, 1);
    EXPECT_EQ(accepted->paginaFinal, 0);

    EXPECT_FALSE(run(context, [](QDialog& dialog) { dialog.reject(); }).has_value());
}

}  // namespace
}  // namespace trevalto::report
