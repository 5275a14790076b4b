#pragma once

namespace trevalto::ui {

// Shows the wait cursor for the lifetime of the object (QGuiApplication's override cursor, so
// busy cursors nest). Does nothing where no QGuiApplication runs.
//     { BusyCursor busy; query.open(); }
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

}  // namespace trevalto::ui
