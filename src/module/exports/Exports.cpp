// The entry points of libsuprimentos.so. Every export runs its body through call(): nothing
// thrown crosses the C interface; the failure's text is kept for TrevaltoModule_LastError.

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <string>
#include <utility>

#include "ExportCall.h"
#include "integration/Payloads.h"
#include "module/DataModuleLibrary.h"
#include "module/ExFSuprimentos.h"
#include "module/Module.h"
#include "trevalto/suprimentos.h"

namespace {

using trevalto::module::ModuleApplication;
using trevalto::module::ModuleState;

std::string& pushText() {
    static std::string text;
    return text;
}

std::string& infoText() {
    static std::string text;
    return text;
}

template <typename Body>
bool call(Body&& body) noexcept {
    return trevalto::module::callExport(std::forward<Body>(body));
}

// The module is loaded when the library is: the host's QApplication exists by then. Should the
// host create it only later, the load happens at the first DBSync.
void loadModule() { ModuleApplication::load(); }

struct LoadBlock {
    LoadBlock() {
        if (QCoreApplication::instance() != nullptr) call(loadModule);
    }
    ~LoadBlock() {
        // The unload frees whatever the application object still owns, while the host's
        // QApplication is alive (the contract); at process exit without unload it is gone
        // and there is nothing left to free into.
        if (QCoreApplication::instance() != nullptr) ModuleApplication::unload();
    }
};
const LoadBlock loadBlock;

const char* toText(ModuleState s) {
    switch (s) {
        case ModuleState::Loaded:
            return "loaded";
        case ModuleState::Attached:
            return "attached";
        case ModuleState::ShutDown:
            return "shut down";
        case ModuleState::NotLoaded:
            break;
    }
    return "not loaded";
}

}  // namespace

extern "C" {

TREVALTO_EXPORT void DBSync(void*, PGconn* handle, void*) {
    call([&] {
        if (ModuleApplication::state() == ModuleState::ShutDown)
            throw std::logic_error("DBSync: the module was shut down by LibExit");
        loadModule();
        trevalto::module::DBSync(handle);
    });
}

TREVALTO_EXPORT void Ex_F_Suprimentos(void*, bool modal) {
    call([&] {
        if (ModuleApplication::state() == ModuleState::ShutDown)
            throw std::logic_error("Ex_F_Suprimentos: the module was shut down by LibExit");
        loadModule();
        trevalto::module::Ex_F_Suprimentos(modal);
    });
}

TREVALTO_EXPORT void LibExit(void) {
    call([] { ModuleApplication::shutDown(); });
}

TREVALTO_EXPORT const char* TrevaltoModule_LastError(void) {
    return trevalto::module::exportError();
}

TREVALTO_EXPORT const char* TrevaltoModule_Info(void) {
    const bool ok = call([] {
        const trevalto::module::ModuleInfo info = trevalto::module::moduleInfo();
        QString text = QStringLiteral("STATE=%1\nLANGUAGE=%2\n")
                           .arg(QString::fromLatin1(toText(info.state)))
                           .arg(info.language);
        if (info.hasCompany)
            text += QStringLiteral("COMPANY=%1\nCOMPANY NAME=%2\n")
                        .arg(info.company)
                        .arg(info.companyName);
        text += QStringLiteral("PARAMS=%1\n").arg(info.params.size());
        for (const QString& line : info.params) text += line + QLatin1Char('\n');
        infoText() = text.toStdString();
    });
    return ok ? infoText().c_str() : nullptr;
}

TREVALTO_EXPORT const char* TrevaltoModule_Push(const char* document, const char* id,
                                                const char* operation) {
    const bool ok = call([&] {
        using namespace trevalto;
        if (ModuleApplication::state() != ModuleState::Attached || !module::DataModule_Library)
            throw std::logic_error("TrevaltoModule_Push: the module is not attached (DBSync)");
        db::Database& shared = module::DataModule_Library->Database1;
        const QString doc = QString::fromUtf8(document ? document : "");
        const QString key = QString::fromUtf8(id ? id : "");
        const QString op = QString::fromUtf8(operation && *operation ? operation : "I");
        QString result;
        if (doc == QLatin1String("material"))
            result = integration::TProdutos(shared).Post_Produto(key, op, QStringLiteral("N"));
        else if (doc == QLatin1String("product"))
            result = integration::TProdutos(shared).Post_Produto_Novo(key, op, QStringLiteral("N"));
        else if (doc == QLatin1String("family"))
            result = integration::TFamilia(shared).Post_Familia(key, op, QStringLiteral("N"));
        else
            throw std::invalid_argument(
                "TrevaltoModule_Push: document is material, product or family");
        pushText() = result.toStdString();
    });
    return ok ? pushText().c_str() : nullptr;
}

}  // extern "C"
