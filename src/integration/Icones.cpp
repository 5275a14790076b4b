#include "integration/Icones.h"

#include <QApplication>

#include "platform/ui/IconTheme.h"

namespace trevalto::integration {

QIcon iconeTema(std::initializer_list<const char*> nomes, QStyle::StandardPixmap reserva) {
    // The module's start-up installs the theme already; a screen made without it (a test)
    // installs it here, once.
    static const bool instalado = [] {
        ui::installIconTheme();
        return true;
    }();
    (void)instalado;
    for (const char* nome : nomes) {
        const QString name = QString::fromLatin1(nome);
        if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    }
    if (reserva != QStyle::SP_CustomBase && qApp)
        return QApplication::style()->standardIcon(reserva);
    return {};
}

QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva) {
    return iconeTema({nome}, reserva);
}

}  // namespace trevalto::integration
