#pragma once

#include <QCoreApplication>

#include "platform/db/Query.h"

class QWidget;

namespace trevalto::framework {

// What a save does when another user got to its record first. Called inside the handler of a
// failed save of the query's current record, after the save rolled back and put the record back
// into edit:
//
//     } catch (...) {
//         rollback; MainTable->edit();
//         TrataGravacaoConcorrente(*MainTable);  // returns for any other failure
//         throw;
//     }
//
// - the record was changed by someone else since it was read (its update object compares the
//   change stamp): says who and when, and offers to reload it. Yes: the record takes the
//   stored values and the user is shown, beside them, what he had typed, to type it again;
//   No: he goes on editing his own values (a save of them is refused again).
// - the record was deleted by someone else: says so.
// - another user's save held the record longer than the save waits (the database's save lock
//   time-out): says the record is being changed by another user.
// In these cases nothing was written and the save ends silently (SilentAbort), the record in
// edit; any other failure returns, for the caller to re-raise.
// `tela`: the form whose labels name the fields (the label of a field's control), else the
// fields' own captions.
void TrataGravacaoConcorrente(db::Query& q, const QWidget* tela = nullptr);

// Inside the handler of a failed save: whether another user caused the failure as told above
// (a change or delete refused for q's own record, or any lock waited for too long).
bool FalhaConcorrente(const db::Query& q);

class GravacaoConcorrente {
    Q_DECLARE_TR_FUNCTIONS(trevalto::framework::GravacaoConcorrente)
};

}  // namespace trevalto::framework
