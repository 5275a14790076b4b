#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <utility>

namespace trevalto::ui {

namespace {

ModalRunner& current() {
    static ModalRunner runner;
    return runner;
}

}  // namespace

int runModal(QDialog& dialog) {
    // A copy: the runner may install another runner while it runs (a nested modal form).
    const ModalRunner runner = current();
    if (!runner) return dialog.exec();
    return runner(dialog);
}

bool hasModalRunner() { return static_cast<bool>(current()); }

ModalRunner setModalRunner(ModalRunner runner) {
    return std::exchange(current(), std::move(runner));
}

ScopedModalRunner::ScopedModalRunner(ModalRunner runner)
    : previous_(setModalRunner(std::move(runner))) {}

ScopedModalRunner::~ScopedModalRunner() { setModalRunner(std::move(previous_)); }

}  // namespace trevalto::ui
