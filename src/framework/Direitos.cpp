#include "framework/Direitos.h"

#include "database/SharedRoutines.h"
#include "platform/db/Query.h"

namespace trevalto::framework {

Direitos LeDireitos() {
    db::Query q(database::kDataBase);
    q.setSql(
        QStringLiteral("SELECT COALESCE(quelt.pkg_quelt_get_NO_INSERT(),0) NO_INSERT, "
                       "COALESCE(quelt.pkg_quelt_get_NO_UPDATE(),0) NO_UPDATE, "
                       "COALESCE(quelt.pkg_quelt_get_NO_DELETE(),0) NO_DELETE"));
    q.open();
    Direitos d;
    d.NO_Insert = q.fieldByName(QStringLiteral("NO_INSERT")).asFloat() == 1;
    d.NO_Update = q.fieldByName(QStringLiteral("NO_UPDATE")).asFloat() == 1;
    d.NO_Delete = q.fieldByName(QStringLiteral("NO_DELETE")).asFloat() == 1;
    return d;
}

}  // namespace trevalto::framework
