#pragma once

#include <QIcon>
#include <QStyle>

namespace trevalto::integration {

/// An icon of the desktop's freedesktop theme by its standard name. Where the desktop names
/// no theme that has it (a headless host, a bare window manager), the installed Adwaita theme
/// answers; where neither has it, the style's own picture `reserva`.
QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva = QStyle::SP_CustomBase);

}  // namespace trevalto::integration
