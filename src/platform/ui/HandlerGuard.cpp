#include "platform/ui/HandlerGuard.h"

#include <QCoreApplication>
#include <cstdio>
#include <stdexcept>

#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"

namespace trevalto::ui {

namespace {

ExceptionHandler& installed() {
    static ExceptionHandler handler;
    return handler;
}

// The handler in place before the application installs its own: the text as an error message.
// If even that fails there is nowhere left to show it but standard error.
void showByDefault(const std::exception& error) noexcept {
    try {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        std::fprintf(stderr, "unhandled error: %s\n", error.what());
    }
}

std::runtime_error unknownError() {
    return std::runtime_error(
        QCoreApplication::translate("trevalto::ui::Dialogs", "Erro desconhecido.").toStdString());
}

}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
    return std::exchange(installed(), std::move(handler));
}

void handleException(const std::exception& error) noexcept {
    if (dynamic_cast<const SilentAbort*>(&error) != nullptr) return;
    // A copy: the handler may install another handler while it runs.
    const ExceptionHandler handler = installed();
    if (!handler) {
        showByDefault(error);
        return;
    }
    try {
        handler(error);
    } catch (const SilentAbort&) {
    } catch (const std::exception& failure) {
        showByDefault(failure);
    } catch (...) {
        showByDefault(unknownError());
    }
}

void handleCurrentException() noexcept {
    if (!std::current_exception()) return;
    try {
        throw;
    } catch (const std::exception& error) {
        handleException(error);
    } catch (...) {
        handleException(unknownError());
    }
}

}  // namespace trevalto::ui
