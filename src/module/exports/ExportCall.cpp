/*
 * Holds the text of the last export failure and a flag telling whether there was one. exportError
 * gives nullptr unless that flag is set.
 */
#include "ExportCall.h"

#include <string>

namespace trevalto::module {

namespace {

std::string& lastError() {
    static std::string text;
    return text;
}
bool hasError = false;

}  // namespace

void clearExportError() noexcept {
    hasError = false;
    lastError().clear();
}

void setExportError(const char* text) noexcept {
    // If copying the text throws, the exception is swallowed so the function keeps noexcept, and
    // the failure flag is still set.
    try {
        lastError() = text ? text : "";
    } catch (...) {
    }
    hasError = true;
}

const char* exportError() noexcept { return hasError ? lastError().c_str() : nullptr; }

}  // namespace trevalto::module
