// The family register's exports: its browse, and the completion of an incomplete family.
#include <trevalto/familias.h>

#include <QApplication>
#include <QString>
#include <stdexcept>
#include <string>

#include "ExportCall.h"
#include "families/TF_Familia.h"
#include "module/Module.h"
#include "platform/ui/ModalRunner.h"

namespace {

using trevalto::module::ModuleApplication;
using trevalto::module::ModuleState;

// Throws a logic_error that names the export. callExport turns it into the text
// TrevaltoModule_LastError returns.
void requireAttached(const char* what) {
    if (ModuleApplication::state() != ModuleState::Attached)
        throw std::logic_error(std::string(what) + ": the module is not attached (DBSync)");
}

}  // namespace

extern "C" {

TREVALTO_EXPORT void Ex_F_Familia(void*, bool modal) {
    trevalto::module::callExport([&] {
        using trevalto::families::TF_Familia;
        requireAttached("Ex_F_Familia");
        // Modal: the form is a stack object parented to the active window, so it is destroyed once
        // runModal returns and the lambda ends.
        if (modal) {
            TF_Familia form(QApplication::activeWindow());
            trevalto::ui::runModal(form);
            return;
        }
        // Modeless: the form deletes itself on close and is handed to ModuleApplication::adopt, so
        // the export returns while the form stays open.
        auto* form = new TF_Familia();
        form->setAttribute(Qt::WA_DeleteOnClose);
        ModuleApplication::adopt(form);
        form->show();
    });
}

TREVALTO_EXPORT bool TrevaltoModule_CompleteFamily(const char* code) {
    // Stays false on any failure, because it is set only after ValidarAbrirModoEdicao returns.
    // callExport's result is ignored, and the caller reads the reason from
    // TrevaltoModule_LastError.
    bool aberto = false;
    trevalto::module::callExport([&] {
        requireAttached("TrevaltoModule_CompleteFamily");
        bool numero = false;
        // The text is trimmed and parsed as a double, so " 12 " gives 12. A null, empty or
        // non-numeric code fails the check below.
        const double codigo = QString::fromUtf8(code ? code : "").trimmed().toDouble(&numero);
        if (!numero)
            throw std::invalid_argument("TrevaltoModule_CompleteFamily: the code is a number");
        trevalto::families::TF_Familia familia(QApplication::activeWindow());
        aberto = familia.ValidarAbrirModoEdicao(codigo);
    });
    return aberto;
}

}  // extern "C"
