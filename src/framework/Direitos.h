#pragma once

#include <QString>

namespace trevalto::framework {

// The user's restrictions on the register screens, as the ERP keeps them per database user.
struct Direitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Reads the restrictions of the session's user; a function returning null counts as no
// restriction. A failure of the query propagates.
Direitos LeDireitos();

// What an operation of a register screen needs besides the screen's own buttons: to add records
// (a copy makes one) or to change them (blocking and releasing change the item).
enum class Direito { Incluir, Alterar };

// The message that refuses an operation to a user without its right.
QString TextoSemDireito(Direito direito);

// Refuses the operation, with that message, when the session's user lacks the right (read
// anew: rights may have changed since the screen opened): a warning, then a silent abort, so
// nothing of the operation runs.
void ExigeDireito(Direito direito);

}  // namespace trevalto::framework
