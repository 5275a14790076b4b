#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Database.h"

namespace trevalto::module {

class TDataModule_Library;
class TF_Erro;

// The module's global objects, one each from load to LibExit, created in this order and freed
// in it. Other code uses these and never creates its own.
extern TF_Erro* F_Erro;
extern TDataModule_Library* DataModule_Library;

enum class ModuleState { NotLoaded, Loaded, Attached, ShutDown };

// The module's application object: it creates the global objects at load and frees them at
// LibExit, and owns whatever a form leaves behind (forms shown without waiting) until the
// module is unloaded. One per process; user-interface thread only.
class ModuleApplication {
public:
    static ModuleState state();

    // The load: creates the global objects (needs a QApplication) and sets the short date
    // format "dd/mm/yyyy". Sends no query and opens no connection. Does nothing when loaded.
    // `hostFolder`: where the toolkit translation file is looked for (empty: the folder of the
    // running program).
    static void load(const QString& hostFolder = {});
    // LibExit: for each global object in order, clears its reference and frees it; removes the
    // error handler. Once; later calls do nothing.
    static void shutDown();
    // The unload: what the application object still owns is freed; the module may be loaded
    // again.
    static void unload();

    // Hands `object` to the application object (freed at unload unless freed before).
    static void adopt(QObject* object);
    static int ownedCount();

    // Marks the module attached (DBSync).
    static void setAttached();
};

// Attaches the module to the host's connection: installs F_Erro.Translate as the application
// exception handler, re-binds Database1 to `handle`, replaces its parameters with the session
// rows (read and deleted) and activates their language. A NULL or broken handle fails before
// anything is read; a failing read leaves the handler installed, Database1 bound and the old
// parameters and language in place.
void DBSync(PGconn* handle);

// Reads the session rows whose name begins with "*BDE*" (case-sensitive) in n_value order, as
// "NAME=VALUE" lines joined by CR LF (the marker removed from the name), then deletes them on
// the same connection. No commit.
QString readSessionParameters(db::Database& database);

// What the host's diagnostics show of the module.
struct ModuleInfo {
    ModuleState state = ModuleState::NotLoaded;
    int language = 1;
    bool hasCompany = false;  // read only when attached
    int company = 0;
    QString companyName;
    QStringList params;  // every non-empty password replaced by "********"
};
ModuleInfo moduleInfo();

// The parameter lines with the value of every key "PASSWORD" (letter case ignored) masked.
QStringList maskedParams(const db::Params& params);

}  // namespace trevalto::module
