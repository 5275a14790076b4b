#include "integration/Icones.h"

#include <QApplication>
#include <QDir>

namespace trevalto::integration {

QIcon iconeTema(const char* nome, QStyle::StandardPixmap reserva) {
    static const bool preparado = [] {
        // Without a desktop (a headless host, a bare window manager) Qt knows no theme and
        // looks nowhere but in its resources: the freedesktop folders and the installed
        // Adwaita theme stand in.
        QStringList pastas = QIcon::themeSearchPaths();
        QStringList dados =
            qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (dados.isEmpty())
            dados = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
        for (const QString& d : dados) {
            const QString pasta = d + QStringLiteral("/icons");
            if (!pastas.contains(pasta) && QDir(pasta).exists()) pastas << pasta;
        }
        QIcon::setThemeSearchPaths(pastas);
        QString adwaita;
        for (const QString& pasta : pastas)
            if (QDir(pasta + QStringLiteral("/Adwaita")).exists())
                adwaita = QStringLiteral("Adwaita");
        if (adwaita.isEmpty()) return true;
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(adwaita);
        else if (QIcon::fallbackThemeName().isEmpty() ||
                 QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(adwaita);
        return true;
    }();
    (void)preparado;
    QIcon icone = QIcon::fromTheme(QString::fromLatin1(nome));
    if (icone.isNull() && reserva != QStyle::SP_CustomBase && qApp)
        icone = QApplication::style()->standardIcon(reserva);
    return icone;
}

}  // namespace trevalto::integration
