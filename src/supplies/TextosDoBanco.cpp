/*
 * Maps the four Portuguese words the database writes to tr translations, and installs that mapping
 * as the text getter of named query columns.
 */
#include "supplies/TextosDoBanco.h"

#include "platform/db/Query.h"

namespace trevalto::supplies {

QString TextosDoBanco::traduz(const QString& texto) {
    if (texto == QLatin1String("Bloqueado")) return tr("Bloqueado");
    if (texto == QLatin1String("Desbloqueado")) return tr("Desbloqueado");
    if (texto == QLatin1String("Sim")) return tr("Sim");
    // The source text is UTF-8, so "Não" needs QStringLiteral; QLatin1String would read its bytes
    // as Latin-1.
    if (texto == QStringLiteral("Não")) return tr("Não");
    return texto;
}

void TextosDoBanco::aplica(db::Query& consulta, std::initializer_list<const char*> campos) {
    for (const char* campo : campos)
        consulta.fieldDef(QLatin1String(campo)).onGetText = &TextosDoBanco::traduz;
}

}  // namespace trevalto::supplies
