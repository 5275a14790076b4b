#include "integration/Icones.h"

#include <QApplication>

#include "platform/ui/IconTheme.h"

namespace trevalto::integration {

QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva) {
    // The module's start-up installs the theme already; a screen made without it (a test)
    // installs it here, once.
    static const bool instalado = [] {
        ui::installIconTheme();
        return true;
    }();
    (void)instalado;
    QIcon icone = QIcon::fromTheme(QString::fromLatin1(nome));
    if (icone.isNull() && reserva != QStyle::SP_CustomBase && qApp)
        icone = QApplication::style()->standardIcon(reserva);
    return icone;
}

}  // namespace trevalto::integration
