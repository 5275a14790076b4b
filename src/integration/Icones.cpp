#include "integration/Icones.h"

#include <QApplication>
#include <QDir>

namespace trevalto::integration {

QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva) {
    static const bool preparado = [] {
        // Qt looks in the fallback theme for what the desktop's theme lacks; hicolor, its
        // default, holds application icons only.
        const QString fallback = QIcon::fallbackThemeName();
        if (fallback.isEmpty() || fallback == QLatin1String("hicolor")) {
            for (const QString& base : QIcon::themeSearchPaths()) {
                if (QDir(base + QStringLiteral("/Adwaita")).exists()) {
                    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
                    break;
                }
            }
        }
        return true;
    }();
    (void)preparado;
    QIcon icone = QIcon::fromTheme(QString::fromLatin1(nome));
    if (icone.isNull() && reserva != QStyle::SP_CustomBase && qApp)
        icone = QApplication::style()->standardIcon(reserva);
    return icone;
}

}  // namespace trevalto::integration
