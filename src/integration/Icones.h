#pragma once

#include <QIcon>
#include <QStyle>

namespace trevalto::integration {

/// An icon of the desktop's freedesktop theme by its standard name, the module's fallback
/// theme standing in where the desktop has none (ui::installIconTheme); where neither has it,
/// the style's own picture `reserva`.
QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva = QStyle::SP_CustomBase);

}  // namespace trevalto::integration
