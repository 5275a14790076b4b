/*
 * The family register of libsuprimentos.so ("Famílias"): the material families and the defaults
 * a new material of the family takes over.
 *
 * Same contract as trevalto/suprimentos.h: called after DBSync on the host's user-interface
 * thread; nothing thrown crosses the interface, a failure is kept for
 * TrevaltoModule_LastError.
 */
#ifndef TREVALTO_FAMILIAS_H
#define TREVALTO_FAMILIAS_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef TREVALTO_EXPORT
#define TREVALTO_EXPORT __attribute__((visibility("default")))
#endif

/*
 * Opens the family browse on the host's session. With `modal` true it is shown modally and freed
 * when it closes; with false it is shown without waiting (the module frees it when it is closed,
 * or at unload). The first argument is accepted and ignored.
 */
TREVALTO_EXPORT void Ex_F_Familia(void* reserved, bool modal);

/*
 * Extra export of the stand-in host: what the material editor does when its family field is
 * left. When the family `code` lacks any of the defaults a new material needs, its editor opens
 * modally in the completion mode (code and name read-only, only "Informações Iniciais"). Returns
 * true when the editor opened. Errors inside the completion are swallowed, as the material editor
 * goes on; a failure to run at all is kept for TrevaltoModule_LastError (the result is then
 * false).
 */
TREVALTO_EXPORT bool TrevaltoModule_CompleteFamily(const char* code);

typedef void (*ExFFamiliaFn)(void*, bool);
typedef bool (*TrevaltoModuleCompleteFamilyFn)(const char*);

#ifdef __cplusplus
}
#endif

#endif /* TREVALTO_FAMILIAS_H */
