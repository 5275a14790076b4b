/*
 * Reads the user's insert, update and delete restrictions from three database package functions in
 * one query. Each is turned into a boolean. ExigeDireito reads them afresh on every call and
 * aborts with a warning when the asked right is restricted.
 */
#include "framework/Direitos.h"

#include <QCoreApplication>

#include "database/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace trevalto::framework {

Direitos LeDireitos() {
    db::Query q(database::kDataBase);
    // COALESCE turns a null function result into 0, which means not restricted.
    q.setSql(
        QStringLiteral("SELECT COALESCE(quelt.pkg_quelt_get_NO_INSERT(),0) NO_INSERT, "
                       "COALESCE(quelt.pkg_quelt_get_NO_UPDATE(),0) NO_UPDATE, "
                       "COALESCE(quelt.pkg_quelt_get_NO_DELETE(),0) NO_DELETE"));
    q.open();
    Direitos d;
    // Only exactly 1 restricts; for example, 2 leaves the right granted.
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asFloat() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asFloat() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asFloat() == 1;
    return d;
}

QString TextoSemDireito(Direito direito) {
    switch (direito) {
        case Direito::Incluir:
            return QCoreApplication::translate("trevalto::framework::Direitos",
                                               "Usuário sem permissão para incluir registros "
                                               "neste cadastro.");
        case Direito::Alterar:
            break;
    }
    return QCoreApplication::translate("trevalto::framework::Direitos",
                                       "Usuário sem permissão para alterar registros neste "
                                       "cadastro.");
}

void ExigeDireito(Direito direito) {
    const Direitos d = LeDireitos();
    // Any right other than Incluir is checked against NO_Update, matching the message chosen in
    // TextoSemDireito.
    const bool falta = direito == Direito::Incluir ? d.NO_Insert : d.NO_Update;
    if (falta) ui::abortWith(ui::MessageKind::Warning, TextoSemDireito(direito));
}

}  // namespace trevalto::framework
