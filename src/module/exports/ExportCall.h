// The guard every export of the module runs its body through: nothing thrown crosses the C
// interface; the failure's text is kept for TrevaltoModule_LastError until the next export call.
#pragma once

#include <exception>
#include <utility>

namespace trevalto::module {

void clearExportError() noexcept;
void setExportError(const char* text) noexcept;
// The failure of the last export called, or nullptr when it succeeded.
const char* exportError() noexcept;

template <typename Body>
bool callExport(Body&& body) noexcept {
    clearExportError();
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        setExportError(e.what());
    } catch (...) {
        setExportError("unknown error");
    }
    return false;
}

}  // namespace trevalto::module
