#pragma once

#include <functional>

class QDialog;

namespace trevalto::ui {

// Modal forms are shown through one process-wide runner instead of calling QDialog::exec()
// directly, so that a test can drive a modal form without a human: the test's runner receives
// the dialog, sets its widgets, clicks its buttons or calls done(), and returns the dialog's
// result. The production runner is QDialog::exec().
using ModalRunner = std::function<int(QDialog& dialog)>;

// Shows `dialog` modally through the current runner and returns its result code.
int runModal(QDialog& dialog);

// Whether a runner other than exec() is installed (a test drives the modal forms).
bool hasModalRunner();

// Installs `runner` (empty: back to exec()) and returns the one installed before.
// User-interface thread only.
ModalRunner setModalRunner(ModalRunner runner);

// Installs a runner for the lifetime of the object and puts the previous one back afterwards.
class ScopedModalRunner {
public:
    explicit ScopedModalRunner(ModalRunner runner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
    ModalRunner previous_;
};

}  // namespace trevalto::ui
