// The integration exports: the pending-failures screen and the replay of those failures.
#include <trevalto/integracao.h>

#include <QApplication>
#include <QString>
#include <stdexcept>
#include <string>

#include "ExportCall.h"
#include "integration/Pendencias.h"
#include "integration/TF_PendenciasIntegracao.h"
#include "module/DataModuleLibrary.h"
#include "module/Module.h"
#include "platform/ui/ModalRunner.h"

namespace {

using trevalto::module::ModuleApplication;
using trevalto::module::ModuleState;

// Both conditions are required: the state must be Attached and DataModule_Library must be set. The
// database returned is that data module's Database1, shared by every caller.
trevalto::db::Database& attachedDatabase(const char* what) {
    if (ModuleApplication::state() != ModuleState::Attached ||
        !trevalto::module::DataModule_Library)
        throw std::logic_error(std::string(what) + ": the module is not attached (DBSync)");
    return trevalto::module::DataModule_Library->Database1;
}

// TrevaltoModule_ReplayPending returns a pointer into this string, so that pointer is valid only
// until the next successful replay reassigns it.
std::string& replayText() {
    static std::string text;
    return text;
}

// Maps each replay outcome to its C constant. RecursoInativo, and any value outside the listed
// cases, falls through to TREVALTO_REPLAY_RESOURCE_INACTIVE.
int outcomeCode(trevalto::integration::ResultadoReenvio r) {
    using trevalto::integration::ResultadoReenvio;
    switch (r) {
        case ResultadoReenvio::Resolvida:
            return TREVALTO_REPLAY_RESOLVED;
        case ResultadoReenvio::FalhouDeNovo:
            return TREVALTO_REPLAY_FAILED;
        case ResultadoReenvio::RegistroExcluido:
            return TREVALTO_REPLAY_RECORD_DELETED;
        case ResultadoReenvio::SemDocumento:
            return TREVALTO_REPLAY_NOT_REPLAYABLE;
        case ResultadoReenvio::EmOutroEnvio:
            return TREVALTO_REPLAY_SENT_BY_ANOTHER;
        case ResultadoReenvio::RecursoInativo:
            break;
    }
    return TREVALTO_REPLAY_RESOURCE_INACTIVE;
}

}  // namespace

extern "C" {

TREVALTO_EXPORT void Ex_F_PendenciasIntegracao(void*, bool modal) {
    trevalto::module::callExport([&] {
        using trevalto::integration::TF_PendenciasIntegracao;
        // The attachment check runs before either form is built, and both the modal and the
        // modeless form receive the same shared database.
        trevalto::db::Database& db = attachedDatabase("Ex_F_PendenciasIntegracao");
        if (modal) {
            TF_PendenciasIntegracao form(db, QApplication::activeWindow());
            trevalto::ui::runModal(form);
            return;
        }
        auto* form = new TF_PendenciasIntegracao(db);
        form->setAttribute(Qt::WA_DeleteOnClose);
        ModuleApplication::adopt(form);
        form->show();
    });
}

TREVALTO_EXPORT const char* TrevaltoModule_ReplayPending(const char* resource,
                                                         TrevaltoReplayProgressFn progress,
                                                         void* context) {
    const bool ok = trevalto::module::callExport([&] {
        using namespace trevalto::integration;
        trevalto::db::Database& db = attachedDatabase("TrevaltoModule_ReplayPending");
        FiltroPendencias filtro;
        // A null resource is passed on as an empty string.
        filtro.recurso = QString::fromUtf8(resource ? resource : "");
        AcompanhaReenvio acompanha;
        // Without a callback, acompanha.depois stays empty and the replay gives no progress
        // reports.
        if (progress) {
            // Called after each pending item with the counts done and total. The row text joins
            // resource, key and identifier with spaces, so resource X, key 42 and identifier 7
            // give "X 42 7". It always answers true.
            acompanha.depois = [&](int done, int total, const Pendencia& p, const Reenvio& r) {
                // The UTF-8 buffers live only until this lambda returns, so the pointers passed to
                // progress are valid only during that call.
                const QByteArray row =
                    QStringLiteral("%1 %2 %3").arg(p.recurso, p.chave, p.identificador).toUtf8();
                const QByteArray message = r.mensagem.toUtf8();
                progress(context, done, total, row.constData(), outcomeCode(r.resultado),
                         message.constData());
                return true;
            };
        }
        const ResumoReenvio resumo = reenviaTodas(db, listaPendencias(db, filtro),
                                                  integrationSettings(), nullptr, acompanha);
        // The summary is written as one KEY=value line per count, with TOTAL first and BY_ANOTHER
        // last, each line ending in a newline.
        replayText() =
            QStringLiteral(
                "TOTAL=%1\nRESOLVED=%2\nFAILED=%3\nDELETED=%4\nSKIPPED=%5\nBY_ANOTHER=%6\n")
                .arg(resumo.total)
                .arg(resumo.resolvidas)
                .arg(resumo.falharam)
                .arg(resumo.excluidos)
                .arg(resumo.ignoradas)
                .arg(resumo.emOutroEnvio)
                .toStdString();
    });
    // On failure the result is nullptr, and the reason is in TrevaltoModule_LastError.
    return ok ? replayText().c_str() : nullptr;
}

}  // extern "C"
