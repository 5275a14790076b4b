/*
 * Small database helpers shared by the module's screens. Each builds one statement on the module's
 * connection, opens it and reduces the answer to a single value, a list of parameters, a flag or
 * an image. BuscaValor and BuscaValores share the statement text from chaveSql and differ only in
 * how the key is bound and what comes back. BuscaValor, BuscaValores, LogotipoEmpresa and
 * MensagemErro open in a savepoint; the other queries open plainly. ValorComoTexto fixes how a
 * value turns into parameter text, while TextoEmLinha and RegistroAlterado work on data already
 * read and run no query.
 */
#include "database/SharedRoutines.h"

#include <QRegularExpression>

#include "platform/db/Error.h"

namespace trevalto::database {

using db::Query;

// Null and invalid variants give an empty string, and doubles and floats go through
// db::formatNumber. A date-time whose time is exactly 00:00:00 prints only as yyyy-MM-dd, while
// one at 14:30:00 keeps the full yyyy-MM-dd HH:mm:ss form.
QString ValorComoTexto(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return db::formatNumber(v.toDouble());
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                        : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        default:
            return v.toString();
    }
}

namespace {
// Builds the lookup as a list of SQL lines. A non-empty Condicao adds a second line whose
// parentheses keep an OR inside it bound to itself. For Tabela T, Campos A, Chave K and Condicao
// "X = 1 OR Y = 2", the lines read SELECT A FROM T WHERE K = :1 and AND (X = 1 OR Y = 2).
QStringList chaveSql(const QString& Tabela, const QString& Campos, const QString& Chave,
                     const QString& Condicao) {
    QStringList sql{QStringLiteral("SELECT ") + Campos + QStringLiteral(" FROM ") + Tabela +
                    QStringLiteral(" WHERE ") + Chave + QStringLiteral(" = :1")};
    if (!Condicao.isEmpty()) sql << QStringLiteral("AND (") + Condicao + QStringLiteral(")");
    return sql;
}
}  // namespace

// Only the first column of the first row is returned, even when Campos names several. The key
// passes through ValorComoTexto before binding, so a numeric key reaches the server as its
// formatted text.
QVariant BuscaValor(const QString& Tabela, const QString& Campos, const QString& Chave,
                    const QString& Condicao, const QVariant& Valor) {
    Query q(kDataBase);
    q.setSql(chaveSql(Tabela, Campos, Chave, Condicao));
    q.paramByName(QStringLiteral("1")).setAsString(ValorComoTexto(Valor));
    q.openInSavepoint();  // a code typed into an exit must not end the host's transaction
    // An empty answer gives a default QVariant, which is null to the caller.
    if (q.isEmpty()) return {};
    return q.field(0).value();
}

// Each column of the first row becomes a parameter of the same name. The field's type maps onto
// the nearest parameter type: Date and DateTime both become DateTime, and any type not listed
// becomes String. The value itself is always stored as text.
std::optional<std::vector<db::Param>> BuscaValores(const QString& Tabela, const QString& Campos,
                                                   const QString& Chave, const QString& Condicao,
                                                   const QVariant& Valor) {
    Query q(kDataBase);
    q.setSql(chaveSql(Tabela, Campos, Chave, Condicao));
    q.paramByName(QStringLiteral("1")).setValue(Valor);
    q.openInSavepoint();
    if (q.isEmpty()) return std::nullopt;
    std::vector<db::Param> out;
    for (int f = 0; f < q.fieldCount(); ++f) {
        const db::Field& fld = q.field(f);
        db::Param p(fld.fieldName());
        switch (fld.dataType()) {
            case db::FieldType::Integer: p.setDataType(db::Param::Type::Integer); break;
            case db::FieldType::Float: p.setDataType(db::Param::Type::Float); break;
            case db::FieldType::Date:
            case db::FieldType::DateTime: p.setDataType(db::Param::Type::DateTime); break;
            case db::FieldType::Blob: p.setDataType(db::Param::Type::Blob); break;
            case db::FieldType::Boolean: p.setDataType(db::Param::Type::Boolean); break;
            default: p.setDataType(db::Param::Type::String); break;
        }
        // A null field is passed as a null QString instead of the field's text.
        p.setValue(fld.isNull() ? QString() : fld.asString());
        out.push_back(p);
    }
    return out;
}

// Takes the column from the first row of QUELT.CONFIG_QUELT. The field is looked up by the trimmed
// name, so " ATIVA " still finds column ATIVA.
QVariant ValorConfig(const QString& Coluna) {
    Query q(kDataBase);
    q.setSql(QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM QUELT.CONFIG_QUELT"));
    q.open();
    if (q.isEmpty()) return {};
    return q.fieldByName(Coluna.trimmed()).value();
}

// The session's company comes from the database function and is read as a whole number.
int EmpresaAtual() {
    Query q(kDataBase);
    q.setSql(QStringLiteral("select QUELT.PKG_QUELT_Get_Empresa() EMPRESA"));
    q.open();
    return int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger());
}

// An unknown positive code gives an empty string, not the "<Todas>" placeholder.
QString NomeEmpresa(double Codigo) {
    if (Codigo <= 0) return QStringLiteral("<Todas>");
    Query q(kDataBase);
    q.setSql(QStringLiteral(
        "select RAZAO_SOCIAL NOME from QUELT_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    q.open();
    if (q.isEmpty()) return {};
    return q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

// Any failure ends in a null QImage: a failing query, no row, a null column or bytes QImage cannot
// decode. The catch-all keeps the query's exceptions from reaching the caller.
QImage LogotipoEmpresa() {
    try {
        Query q(kDataBase);
        q.setSql(QStringList{QStringLiteral("SELECT LOGOTIPO FROM QUELT_FIS.EMPRESA"),
                             QStringLiteral(" WHERE CODIGO_EMPRESA = QUELT.PKG_QUELT_GET_EMPRESA()")});
        q.openInSavepoint();  // its failure is ignored: it must not end the caller's transaction
        if (q.isEmpty() || q.field(0).isNull()) return {};
        QImage img;
        if (!img.loadFromData(q.field(0).asBytes())) return {};
        return img;
    } catch (...) {
        return {};
    }
}

// The trimmed name is bound as text and cast to regclass on the server. An unknown name, a name
// that is not a sequence and any other failure of the query all surface as the same runtime_error.
double ProximaSequencia(const QString& Sequencia) {
    const QString name = Sequencia.trimmed();
    try {
        Query q(kDataBase);
        // The name is bound, not pasted: the server resolves it as a sequence.
        q.setSql(QStringLiteral("SELECT nextval(:sequencia::regclass) SEQUENCIAL"));
        q.paramByName(QStringLiteral("sequencia")).setAsString(name);
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw std::runtime_error(
            (QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!")).toStdString());
    }
}

// LOCALTIMESTAMP(0) is the server's local time without time zone, with the fractional seconds
// rounded away.
QDateTime DataServidor() {
    Query q(kDataBase);
    q.setSql(QStringLiteral("SELECT LOCALTIMESTAMP(0) \"Data\""));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

// A missing layout reads as 0, the same value as a layout whose ativo is stored as 0.
double LayoutExpAtivo(double IdLayoutExp) {
    Query q(kDataBase);
    q.setSql(QStringLiteral(
        "SELECT ativo FROM quelt_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"));
    q.paramByName(QStringLiteral("id_layout_exp")).setAsFloat(IdLayoutExp);
    q.open();
    if (q.isEmpty()) return 0;
    return q.fieldByName(QStringLiteral("ativo")).asFloat();
}

// Whatever text the database function returns, possibly empty, is passed back unchanged.
QString MensagemErro(const QString& TextoErro) {
    Query q(kDataBase);
    q.setSql(QStringLiteral("select quelt.pkg_erro_mensagem_erro(:1) mensagem"));
    q.paramByName(QStringLiteral("1")).setAsString(TextoErro);
    q.openInSavepoint();
    return q.fieldByName(QStringLiteral("mensagem")).asString();
}

// True as soon as one row joins the resource to its API by id, with both names compared in upper
// case and the API's url not null. The ::text casts give the bound values a type inside upper().
bool RecursoIntegracaoAtivo(const QString& NomeApi, const QString& NomeRecurso) {
    Query q(kDataBase);
    q.setSql(QStringList{
        QStringLiteral("select 1                                                      "),
        QStringLiteral("  from quelt_mat.integracao_api     ia                         "),
        QStringLiteral("  ,    quelt_mat.integracao_recurso ir                         "),
        QStringLiteral("where upper(ir.nome_recurso) = upper(:NomeRecurso::text)       "),
        QStringLiteral("  and ir.id_integracao_api   = ia.id_integracao_api            "),
        QStringLiteral("  and upper(ia.nome)         = upper(:nomeApi::text)           "),
        QStringLiteral("  and ia.url                 is not null                       ")});
    q.paramByName(QStringLiteral("nomeApi")).setAsString(NomeApi);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(NomeRecurso);
    q.open();
    return !q.isEmpty();
}

// The new query replaces and frees whatever Consulta held, so a pointer returned by an earlier
// call is no longer valid after this one.
db::Query* AbreConsulta(std::unique_ptr<db::Query>& Consulta, const QString& Texto) {
    Consulta = std::make_unique<Query>(QStringLiteral("data_base"));
    Consulta->clearSql();
    Consulta->addSql(Texto);
    Consulta->open();
    return Consulta.get();
}

// A blob field counts when it is flagged modified. Any other field counts in edit state when its
// text differs from its old value's text, and in insert state when it is not null. Any other
// state, an inactive query or no current row gives false. For example, a price edited from 10 back
// to 10 does not count.
bool RegistroAlterado(const db::Query* Consulta) {
    if (!Consulta || !Consulta->active() || Consulta->currentRow() < 0) return false;
    const auto state = Consulta->state();
    for (int f = 0; f < Consulta->fieldCount(); ++f) {
        const db::Field& fld = Consulta->field(f);
        if (fld.isBlob()) {
            if (fld.modified()) return true;
        } else if (state == db::DataSetState::Edit) {
            if (fld.toText(fld.value()) != fld.toText(fld.oldValue()))
                return true;
        } else if (state == db::DataSetState::Insert) {
            if (!fld.isNull()) return true;
        }
    }
    return false;
}

// First turns CRLF and lone CR into LF, so "a\r\n b \r\n" becomes the lines "a" and " b ", which
// join as "a b". An empty inner line still adds its own blank, so "a\n\nb" gives "a  b" with two
// spaces.
QString TextoEmLinha(const QString& Texto) {
    QString t = Texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty()) return {};
    QStringList lines = t.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();  // a final line break ends the last line
    QString out;
    for (const QString& l : lines) out += l.trimmed() + QLatin1Char(' ');
    return out.trimmed();
}

}  // namespace trevalto::database
