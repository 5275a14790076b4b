#pragma once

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

}  // namespace trevalto::framework
