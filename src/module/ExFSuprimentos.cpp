/*
 * Opens the supplies register modally after the server clock check, or modelessly, handing the
 * form to the module's application object.
 */
#include "module/ExFSuprimentos.h"

#include <memory>

#include "database/SharedRoutines.h"
#include "module/Module.h"
#include "module/ServerClock.h"
#include "platform/ui/ModalRunner.h"
#include "supplies/TF_Suprimentos.h"

namespace trevalto::module {

void Ex_F_Suprimentos(bool modal, const std::function<QDateTime()>& relogioLocal) {
    auto form = std::make_unique<supplies::TF_Suprimentos>();
    if (modal) {
        if (ConfereRelogioServidor(relogioLocal)) ui::runModal(*form);
        return;  // freed here
    }
    database::DataServidor();  // read as the modal call does; not compared
    // From here the application object owns the form.
    supplies::TF_Suprimentos* f = form.release();
    ModuleApplication::adopt(f);
    f->show();
}

}  // namespace trevalto::module
