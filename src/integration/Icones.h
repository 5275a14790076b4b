#pragma once

#include <QIcon>
#include <QStyle>
#include <initializer_list>

namespace trevalto::integration {

/// An icon of the desktop's freedesktop theme by its standard name, the module's fallback
/// theme standing in where the desktop has none (ui::installIconTheme); where neither has it,
/// the style's own picture `reserva`.
QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva = QStyle::SP_CustomBase);

/// The first of the names that the theme has (themes name some pictures differently: the
/// Adwaita "emblem-default" is the Breeze "dialog-ok-apply").
QIcon iconeTema(std::initializer_list<const char*> nomes,
                QStyle::StandardPixmap reserva = QStyle::SP_CustomBase);

}  // namespace trevalto::integration
