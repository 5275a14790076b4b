#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Query.h"

namespace trevalto::database {

/// Name of the module's database; every query of the module runs on it.
// Constant-initialised: it is used while the library loads, before dynamic initialisers of
// other files may have run.
inline constexpr QLatin1String kDataBase{"Data_Base"};

/// First column of the first row of "SELECT Campos FROM Tabela WHERE Chave = :1
/// [AND (Condicao)]", the key bound as text (null becomes empty text, which is null), or
/// null when no row answers. Tabela, Campos, Chave and Condicao are SQL written by the
/// calling code, never typed by a user; the only value, Valor, is always bound.
QVariant BuscaValor(const QString& Tabela, const QString& Campos, const QString& Chave,
                    const QString& Condicao, const QVariant& Valor);

/// The same statement with the key bound keeping its type; every column of the first row
/// as a parameter named as the column (value as text), or nothing when no row answers.
std::optional<std::vector<db::Param>> BuscaValores(const QString& Tabela, const QString& Campos,
                                                   const QString& Chave, const QString& Condicao,
                                                   const QVariant& Valor);

/// A column of the configuration row; null when the table is empty.
QVariant ValorConfig(const QString& Coluna);

/// Company of the database session.
int EmpresaAtual();

/// The company's name in upper case; "<Todas>" for 0 or less (no query).
QString NomeEmpresa(double Codigo);

/// Logo of the session's company; a null image when missing or unreadable (never throws).
QImage LogotipoEmpresa();

/// Next value of a database sequence; any failure becomes
/// "Sequence " + name + " não existe!".
double ProximaSequencia(const QString& Sequencia);

/// The server's date and time (whole seconds).
QDateTime DataServidor();

/// The label layout's "ativo" value; 0 when the layout does not exist.
double LayoutExpAtivo(double IdLayoutExp);

/// Whether the API (whole name, letter case ignored: the API a push's request reads) has the
/// resource (whole name, letter case ignored) and a URL.
bool RecursoIntegracaoAtivo(const QString& NomeApi, const QString& NomeRecurso);

/// The user's message for the raw text of a database error, by the database's message
/// function (quelt.pkg_erro.mensagem_erro, as the error dialog asks it); empty when it gives none.
QString MensagemErro(const QString& TextoErro);

/// Creates a query on the module's database, hands it to Consulta at once, opens Texto.
/// When opening fails the query stays in Consulta.
db::Query* AbreConsulta(std::unique_ptr<db::Query>& Consulta, const QString& Texto);

/// Whether the current record of a query in edit or insert state holds anything worth saving.
bool RegistroAlterado(const db::Query* Consulta);

/// The lines of a text trimmed and joined by one blank each.
QString TextoEmLinha(const QString& Texto);

/// A value as the text a statement parameter receives (numbers without exponent or ".0").
QString ValorComoTexto(const QVariant& v);

}  // namespace trevalto::database
