/*
 * The C interface of libsuprimentos.so, the supplies module of the Trevalto ERP.
 *
 * Contract with the host
 * ----------------------
 * - The host creates its QApplication before it loads the module (dlopen) and keeps it alive
 *   until it has unloaded the module (dlclose). Every export is called on the thread that runs
 *   that QApplication (the user-interface thread); the module has no thread and no event loop of
 *   its own and runs its modal forms on the host's.
 * - Loading the module creates its global objects (the error dialog and the shared data module)
 *   and installs Qt's Portuguese translations; it sends no query and opens no connection.
 * - The database handle is the host's open libpq connection (PGconn*). The module runs all its
 *   work on that connection, in the host's session (same user, transactions, company), and
 *   never closes it.
 * - Before each DBSync the host writes the connection parameters into its session's
 *   quelt.quelt_session rows: name = "*BDE*" + key, c_value = value, n_value = order; keys
 *   "SERVER NAME" (libpq connection string without the password), "USER NAME", "PASSWORD",
 *   "DEFAULT COMPANY", "LANGUAGE" (1 Portuguese, 2 Spanish, 3 English). DBSync reads and deletes
 *   them on the host's connection; it commits nothing. Every key is optional: the module's own
 *   connection (the integration push) takes a server, user or password left out from `handle`
 *   as libpq made it (the password only for that connection's own server, database and user),
 *   so a host need not write the password where a statement log of the server would show it.
 * - Calling order: load; DBSync once (again whenever the host re-opens its connection, after
 *   writing fresh session rows); the other exports any number of times; LibExit; unload.
 *   Nothing may be called after LibExit but TrevaltoModule_LastError.
 * - Exceptions never leave an export: a failure of an export is kept as text, which
 *   TrevaltoModule_LastError returns until the next export call.
 * - The module installs its translators into the host's QApplication (its own texts, Qt's
 *   built-in texts in the active language, and the optional file "traducaodevexpress.ini"
 *   beside the host's executable); LibExit removes them.
 */
#ifndef TREVALTO_SUPRIMENTOS_H
#define TREVALTO_SUPRIMENTOS_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pg_conn PGconn;

#define TREVALTO_EXPORT __attribute__((visibility("default")))

/*
 * Attaches the module to the host's database session: installs the module's error dialog as the
 * handler of every error that escapes a screen of the module, binds the module's connection
 * "Data_Base" to `handle`, reads and deletes the session rows described above, replaces the
 * module's connection parameters with them (empty when there were none) and activates the
 * language of "LANGUAGE" (1 when missing or not a whole number; a number outside 1 to 3 keeps
 * Portuguese).
 *
 * Fails (TrevaltoModule_LastError is not NULL afterwards) when `handle` is NULL or not
 * connected, before anything is read, or when the session rows cannot be read or deleted:
 * then the error dialog is already installed, the connection stays bound to `handle`, and the
 * parameters and the language keep their previous values.
 *
 * The first and third arguments are accepted and ignored.
 */
TREVALTO_EXPORT void DBSync(void* reserved1, PGconn* handle, void* reserved2);

/*
 * Opens the supplies register ("Cadastro de Suprimentos") on the host's session, on the calling
 * (user-interface) thread.
 *
 * `modal` true: compares the database server's clock with the workstation's; when they differ by
 * more than three hours shows the warning "Data/hora do servidor é muito diferente do computador
 * local." and does not show the register; otherwise shows it modally and returns when the user
 * closes it. The register is freed before the call returns.
 *
 * `modal` false: shows the register and returns at once, without comparing the clocks. The
 * register then runs on the host's event loop; closing it hides it; the module frees it when it
 * is unloaded. Each call opens another one.
 *
 * When the configuration ("Ativa Cadastro Produto/Suprimento") does not enable the register, it
 * says so and closes itself as soon as the host's event loop runs.
 *
 * The first argument is accepted and ignored. Errors are shown by the module's error dialog;
 * a failure to open at all is kept for TrevaltoModule_LastError.
 */
TREVALTO_EXPORT void Ex_F_Suprimentos(void* reserved, bool modal);

/*
 * Frees the module's global objects, in the order they were created, each once; removes the
 * module's translators and its error handler. Calling it again does nothing.
 */
TREVALTO_EXPORT void LibExit(void);

/*
 * The text (UTF-8) of the failure of the last export called, or NULL when it succeeded. The
 * text stays valid until the next export call.
 */
TREVALTO_EXPORT const char* TrevaltoModule_LastError(void);

/*
 * The module's state for diagnostics, as UTF-8 lines "KEY=VALUE" separated by '\n':
 *
 *   STATE=loaded | attached | shut down
 *   LANGUAGE=<active language number>
 *   COMPANY=<company of the database session>          only when attached
 *   COMPANY NAME=<its name in upper case>              only when attached
 *   PARAMS=<n>
 *   followed by the n lines of the connection parameters, as "NAME=VALUE", in their order,
 *   every value of a key "PASSWORD" (any letter case) replaced by "********" when not empty.
 *
 * Reading the company runs two queries on the host's connection. Returns NULL on failure
 * (see TrevaltoModule_LastError). The text stays valid until the next export call.
 */
TREVALTO_EXPORT const char* TrevaltoModule_Info(void);

/*
 * Extra export of the stand-in host: pushes one record to the integration API as the editors
 * do after a save. `document` is "material", "product" or "family", `id` the record's code
 * (sequencial_produto for a product), `operation` "I" or "U". Returns the push's result text:
 * "OK" when the API accepted the document or the resource is not configured, otherwise the
 * message for the user; NULL when the push could not run (see TrevaltoModule_LastError).
 * The text stays valid until the next export call.
 */
TREVALTO_EXPORT const char* TrevaltoModule_Push(const char* document, const char* id,
                                                const char* operation);

/* Types of the exports, for dlsym. */
typedef void (*DBSyncFn)(void*, PGconn*, void*);
typedef void (*ExFSuprimentosFn)(void*, bool);
typedef void (*LibExitFn)(void);
typedef const char* (*TrevaltoModuleLastErrorFn)(void);
typedef const char* (*TrevaltoModuleInfoFn)(void);
typedef const char* (*TrevaltoModulePushFn)(const char*, const char*, const char*);

#ifdef __cplusplus
}
#endif

#endif /* TREVALTO_SUPRIMENTOS_H */
