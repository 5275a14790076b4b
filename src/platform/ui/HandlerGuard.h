#pragma once

#include <QObject>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace trevalto::ui {

// Exceptions never cross Qt's event loop: every slot and event handler of the module runs its
// body through guard(). SilentAbort is swallowed; any other exception goes to the application
// exception handler.

using ExceptionHandler = std::function<void(const std::exception& error)>;

// Installs the application exception handler (empty: back to the default, which shows the
// exception's text as an error message through the dialogs service) and returns the previous
// one. User-interface thread only.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Hands `error` to the application exception handler; a SilentAbort is ignored. Should the
// handler itself fail, its failure is shown by the default handler instead; nothing escapes.
void handleException(const std::exception& error) noexcept;

// Inside a catch block: hands the exception being handled to handleException(). An exception
// that is not a std::exception is reported as an unknown error.
void handleCurrentException() noexcept;

// Runs `body`; whatever it throws is handled as above. For event-handler overrides:
//     void keyPressEvent(QKeyEvent* e) override { ui::guard([&] { ... }); }
template <typename Body>
void guard(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        handleCurrentException();
    }
}

// The same for a body that returns a value (an event() or eventFilter() override): its value, or
// `onFailure` when it threw.
//     bool eventFilter(QObject* o, QEvent* e) override {
//         return ui::guard([&] { return filter(o, e); }, false);
//     }
template <typename Body, typename Result>
Result guard(Body&& body, Result onFailure) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        handleCurrentException();
        return onFailure;
    }
}

// A callable that runs `fn` through guard(); it accepts the leading arguments `fn` accepts, so
// Qt passes it only the signal arguments `fn` wants.
template <typename Fn>
class Guarded {
public:
    explicit Guarded(Fn fn) : fn_(std::move(fn)) {}

    template <typename... Args>
    requires std::invocable<Fn&, Args...>
    void operator()(Args&&... args) {
        guard([&] { std::invoke(fn_, std::forward<Args>(args)...); });
    }

private:
    Fn fn_;
};

// QObject::connect() for a functor whose body runs through guard(); the connection ends with
// `context`, as with Qt's own overload.
//     guardedConnect(button, &QPushButton::clicked, this, [this] { save(); });
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection guardedConnect(const Sender* sender, Signal signal, const QObject* context,
                                       Fn&& fn, Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(sender, signal, context,
                            Guarded<std::decay_t<Fn>>(std::forward<Fn>(fn)), type);
}

}  // namespace trevalto::ui
