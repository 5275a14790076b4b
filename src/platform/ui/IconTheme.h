#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace trevalto::ui {

// The icon theme the screens take their icons from (freedesktop names: document-new,
// document-edit, edit-delete, document-print, view-filter, document-save, application-exit,
// dialog-ok, dialog-cancel ...). The desktop's own theme comes first; names it lacks, and every
// name on a desktop that has no theme (a bare X server, the offscreen platform), come from the
// Breeze theme installed with the program (Debian's breeze-icon-theme, drawn through the Qt SVG
// plug-ins of libqt6svg6).
inline constexpr const char* kFallbackIconTheme = "breeze";

// Makes the fallback theme known to Qt, and the current theme when the desktop names none. Run
// once by the host and by the module's start-up, before the first form is made; running it
// again changes nothing.
void installIconTheme();

// Looks of a form's toolbar panel and of every QToolButton directly inside it: a narrow band;
// each button with its icon beside its text, at the icon size of a toolbar, raised on hover,
// never taking the focus (the control being edited keeps it), and a disabled state that is
// plain to see (faded text, faded grey icon).
void setUpToolBar(QWidget* panel);

// Size of a toolbar icon, in device-independent pixels.
inline constexpr int kToolBarIconSize = 20;

}  // namespace trevalto::ui
