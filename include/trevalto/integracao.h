/*
 * The integration exports of libsuprimentos.so: the screen of the integration log's pending
 * failures for the ERP's menu, and the replay of those failures from a script.
 *
 * Same contract as trevalto/suprimentos.h: called after DBSync on the host's user-interface
 * thread; nothing thrown crosses the interface, a failure is kept for
 * TrevaltoModule_LastError.
 */
#ifndef TREVALTO_INTEGRACAO_H
#define TREVALTO_INTEGRACAO_H

#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef TREVALTO_EXPORT
#define TREVALTO_EXPORT __attribute__((visibility("default")))
#endif

/*
 * "Pendências de Integração": lists the integration log's pending failures (resource,
 * operation, record key, date, outcome, class, message; the JSON sent and the reply on
 * demand), filtered by resource and date, and sends the selected ones or all of them again.
 * With `modal` true the screen is shown modally and freed when it closes; with false it is
 * shown without waiting (the module frees it when it is closed, or at unload). The first
 * argument is accepted and ignored.
 */
TREVALTO_EXPORT void Ex_F_PendenciasIntegracao(void* reserved, bool modal);

/* Outcome of one row of a replay. */
enum TrevaltoReplayOutcome {
    TREVALTO_REPLAY_RESOLVED = 0,          /* sent; the record's pending rows are resolved   */
    TREVALTO_REPLAY_FAILED = 1,            /* failed again; the new failure is logged        */
    TREVALTO_REPLAY_RECORD_DELETED = 2,    /* no such record any more; left pending          */
    TREVALTO_REPLAY_NOT_REPLAYABLE = 3,    /* a resource or operation the module never sends */
    TREVALTO_REPLAY_RESOURCE_INACTIVE = 4, /* the resource is no longer configured           */
    TREVALTO_REPLAY_SENT_BY_ANOTHER = 5    /* another replay sends or sent it meanwhile      */
};

/*
 * Called after each row of a replay: `done` rows of `total` are through; `row` describes the
 * row ("Produtos 1234 ALTERAÇÃO"), `message` is the failure's text for the user (empty when
 * resolved). UTF-8; valid during the call only.
 */
typedef void (*TrevaltoReplayProgressFn)(void* context, int done, int total, const char* row,
                                         int outcome, const char* message);

/*
 * Sends again, oldest first, the record of every pending row of the integration log (of the
 * resource named `resource` only, letter case ignored, when not NULL or empty), each as it is
 * now and through the same routine as an editor's save. Each record is claimed before it is
 * sent: two replays at once send it once, the other one reports it as sent by another.
 * `progress` (may be NULL) is called after each row. Returns the summary as UTF-8 lines
 * "KEY=VALUE": TOTAL, RESOLVED, FAILED, DELETED, SKIPPED, BY_ANOTHER; NULL when the replay could
 * not run (see TrevaltoModule_LastError). The text stays valid until the next export call.
 */
TREVALTO_EXPORT const char* TrevaltoModule_ReplayPending(const char* resource,
                                                         TrevaltoReplayProgressFn progress,
                                                         void* context);

typedef void (*ExFPendenciasIntegracaoFn)(void*, bool);
typedef const char* (*TrevaltoModuleReplayPendingFn)(const char*, TrevaltoReplayProgressFn,
                                                     void*);

#ifdef __cplusplus
}
#endif

#endif /* TREVALTO_INTEGRACAO_H */
