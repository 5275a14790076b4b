#pragma once
// The mode "gravar e enviar depois" of the integration API in the screens' tests: switching
// it on against a running or a stopped API, the pending rows, and the replay that sends them.

#include <libpq-fe.h>

#include <QString>
#include <QStringList>

#include "integration/Pendencias.h"
#include "support/TestDb.h"
#include "support/http_test_server.h"

namespace trevalto::test {

/// The API "TrevaltoWebhooks" in the mode "gravar e enviar depois", at the test's server
/// (url) or, without one, at a port where nothing listens.
inline void enviarDepois(PGconn* conn, const QString& url = {}) {
    const QString endereco =
        url.isEmpty()
            ? QStringLiteral("http://127.0.0.1:%1/webhooks/").arg(HttpTestServer::unusedPort())
            : url + QStringLiteral("/webhooks/");
    execSql(conn, QStringLiteral("UPDATE quelt_mat.integracao_api SET gravar_enviar_depois = 1, "
                                 "url = '%1'")
                      .arg(endereco));
}

/// The pending rows of the log as "resource:key:operation", oldest first.
inline QStringList pendentes(PGconn* conn) {
    const QString rows = scalar(
        conn, QStringLiteral("SELECT string_agg(r.nome_recurso || ':' || l.chave || ':' || "
                             "l.identificador, ',' ORDER BY l.id_integracao_log) FROM "
                             "quelt_mat.integracao_log l JOIN quelt_mat.integracao_recurso r "
                             "USING (id_integracao_recurso) WHERE l.resolve_integracao = 1"));
    return rows.isEmpty() ? QStringList() : rows.split(QLatin1Char(','));
}

/// What the pending screen's "send all" does: every pending row sent again.
inline integration::ResumoReenvio reenviaPendentes(db::Database& db) {
    return integration::reenviaTodas(db, integration::listaPendencias(db));
}

}  // namespace trevalto::test
