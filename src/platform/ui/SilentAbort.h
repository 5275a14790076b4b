#pragma once

#include <exception>

namespace trevalto::ui {

// The silent kind of failure: ends the current operation without showing anything.
//
// A rule violation is first shown to the user through the dialogs service, then the operation is
// ended by throwing SilentAbort. Handler guards swallow it; code that must undo work on failure
// (a save's rollback) sees it like any other exception, since it derives from std::exception.
// The application exception handler never receives it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace trevalto::ui
