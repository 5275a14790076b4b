#pragma once

#include <QString>
#include <stdexcept>

#include "trevalto/suprimentos.h"

namespace trevalto::host {

// A failure of the host or of a module call; the text is shown to the user.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit HostError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The loaded module: dlopen on construction, the exports found with dlsym, dlclose on
// destruction. Each call of an export is followed by TrevaltoModule_LastError; a failure
// becomes a HostError.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const QString& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    const QString& path() const { return path_; }

    // An export by name; nullptr when the module has none.
    void* find(const char* name) const;
    // An export by name, as a function of type Fn; HostError when missing.
    template <typename Fn>
    Fn require(const char* name) const {
        void* f = find(name);
        if (!f)
            throw HostError(QStringLiteral("the module has no export %1").arg(QLatin1String(name)));
        return reinterpret_cast<Fn>(f);
    }

    // HostError with the module's text when the last export call failed.
    void check(const char* what) const;

    void dbSync(PGconn* handle);
    void libExit();
    QString info();
    // Ex_F_Suprimentos: the supplies register, modal or not.
    void exFSuprimentos(bool modal);
    // TrevaltoModule_Push: the push's result text.
    QString push(const QString& document, const QString& id, const QString& operation);

    // Unloads now (also done by the destructor).
    void unload();

private:
    QString path_;
    void* handle_ = nullptr;
    DBSyncFn dbSync_ = nullptr;
    LibExitFn libExit_ = nullptr;
    TrevaltoModuleLastErrorFn lastError_ = nullptr;
    TrevaltoModuleInfoFn info_ = nullptr;
    TrevaltoModulePushFn push_ = nullptr;
    ExFSuprimentosFn exFSuprimentos_ = nullptr;
};

}  // namespace trevalto::host
