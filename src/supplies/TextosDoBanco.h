#pragma once

#include <QCoreApplication>
#include <QString>
#include <initializer_list>

namespace trevalto::db {
class Query;
}

namespace trevalto::supplies {

// The words the register's statements write in Portuguese ("Bloqueado", "Desbloqueado", "Sim",
// "Não") shown in the user's language wherever a column of them is shown (grids, labels,
// listings). Any other text is shown as the database wrote it.
class TextosDoBanco {
    Q_DECLARE_TR_FUNCTIONS(trevalto::supplies::TextosDoBanco)

public:
    // The text shown for one the database wrote.
    static QString traduz(const QString& texto);
    // Makes the columns named show their words translated, in every open of the query.
    static void aplica(db::Query& consulta, std::initializer_list<const char*> campos);
};

}  // namespace trevalto::supplies
