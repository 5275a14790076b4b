/*
 * Wraps the module's shared library. The constructor loads it and resolves the required exports,
 * failing with a HostError when any is missing. Each call wrapper runs its export and then
 * check(), which asks TrevaltoModule_LastError for a text and throws it. Push and Ex_F_Suprimentos
 * are looked up only on their first call, so a module without them still loads.
 */
#include "ModuleLibrary.h"

#include <dlfcn.h>

namespace trevalto::host {

ModuleLibrary::ModuleLibrary(const QString& path) : path_(path) {
    // Clears any stale error, so the text read after a failed dlopen belongs to this call.
    dlerror();
    // RTLD_NOW resolves all of the module's symbols here, so an unresolved dependency fails the
    // load instead of a later call.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw HostError(
            QStringLiteral("cannot load the module: %1").arg(QString::fromLocal8Bit(dlerror())));
    try {
        dbSync_ = require<DBSyncFn>("DBSync");
        libExit_ = require<LibExitFn>("LibExit");
        lastError_ = require<TrevaltoModuleLastErrorFn>("TrevaltoModule_LastError");
        info_ = require<TrevaltoModuleInfoFn>("TrevaltoModule_Info");
    } catch (...) {
        // A throwing constructor never runs the destructor, so the handle is closed here.
        unload();
        throw;
    }
    // A failure of the module's own load shows at its first call.
    check("load");
}

ModuleLibrary::~ModuleLibrary() { unload(); }

void ModuleLibrary::unload() {
    if (handle_) dlclose(handle_);
    // Reset so that a second unload, as by the destructor after an explicit one, does nothing and
    // find returns nullptr.
    handle_ = nullptr;
}

void* ModuleLibrary::find(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void ModuleLibrary::check(const char* what) const {
    if (const char* error = lastError_ ? lastError_() : nullptr)
        throw HostError(
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(error)));
}

void ModuleLibrary::dbSync(PGconn* handle) {
    dbSync_(nullptr, handle, nullptr);
    check("DBSync");
}

void ModuleLibrary::libExit() {
    libExit_();
    check("LibExit");
}

QString ModuleLibrary::push(const QString& document, const QString& id, const QString& operation) {
    if (!push_) push_ = require<TrevaltoModulePushFn>("TrevaltoModule_Push");
    const char* text = push_(document.toUtf8().constData(), id.toUtf8().constData(),
                             operation.toUtf8().constData());
    check("TrevaltoModule_Push");
    return QString::fromUtf8(text ? text : "");
}

void ModuleLibrary::exFSuprimentos(bool modal) {
    if (!exFSuprimentos_) exFSuprimentos_ = require<ExFSuprimentosFn>("Ex_F_Suprimentos");
    exFSuprimentos_(nullptr, modal);
    check("Ex_F_Suprimentos");
}

QString ModuleLibrary::info() {
    const char* text = info_();
    check("TrevaltoModule_Info");
    return QString::fromUtf8(text ? text : "");
}

}  // namespace trevalto::host
