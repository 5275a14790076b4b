/*
 * Builds the SQL statements of note numbering as lists of lines and runs them in numberNote on the
 * host form's connection. First the sequence table is locked and the note is checked for a number
 * set meanwhile. Then the company's next number is read, written to the form's row, the sequence,
 * the note and the stock ledger, and committed. On any exception the transaction is rolled back
 * and the form's updates cancelled before the exception is rethrown.
 */
#include "printing/NoteNumbering.h"

#include <trevalto/host_note_form.h>

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace trevalto::printing {

namespace {

QString withComment(const QString& keyword, const QString& comment) {
    // An empty comment adds no blank after the keyword.
    return comment.isEmpty() ? keyword : keyword + QLatin1Char(' ') + comment;
}

// Truncates to an integer first, so 123.9 gives "123".
QString digits(double number) { return QString::number(qint64(number)); }

void run(db::Database& database, const QStringList& sql,
         const std::vector<std::pair<QString, QVariant>>& values) {
    db::Query q(database);
    q.setSql(sql);
    // Each value is bound to the parameter of the same name before the statement executes.
    for (const auto& [name, value] : values) q.paramByName(name).setValue(value);
    q.execSql();
}

}  // namespace

QStringList sequenceLockStatement() {
    return {QStringLiteral("lock table quelt_mat.nota_saida_sequencia in exclusive mode")};
}

QStringList nextNumberStatement(const QString& comment) {
    return {withComment(QStringLiteral("Select"), comment) +
                QStringLiteral(" Max(sequencia_nota) + 1 proxima_nota "),
            QStringLiteral("from quelt_mat.nota_saida_sequencia "),
            QStringLiteral("where codigo_empresa = :empresa ")};
}

QStringList sequenceUpdateStatement(const QString& comment) {
    return {withComment(QStringLiteral(" UPDATE"), comment) +
                QStringLiteral(" QUELT_MAT.NOTA_SAIDA_SEQUENCIA "),
            QStringLiteral("    SET SEQUENCIA_NOTA = :nota     "),
            QStringLiteral("  WHERE CODIGO_EMPRESA = :empresa ")};
}

QStringList noteNumberStatement(bool withProperty) {
    QStringList s = {QStringLiteral(" UPDATE QUELT_MAT.NOTA_ENTRADA "),
                     QStringLiteral("    SET USO_INTERNO  = 'I',  "),
                     QStringLiteral("        NOTA_ENTRADA = :nota   ")};
    if (withProperty) {
        // The comma is added only when the property line follows, so the SET list ends on
        // NOTA_ENTRADA otherwise.
        s.last() += QLatin1Char(',');
        s << QStringLiteral("        ID_PROPRIEDADE_RURAL = :propriedade ");
    }
    s << QStringLiteral("  WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada ");
    return s;
}

QStringList numberedNoteStatement() {
    // A non-null USO_INTERNO marks a numbered note, since noteNumberStatement sets it to 'I'.
    return {QStringLiteral("SELECT NOTA_ENTRADA FROM QUELT_MAT.NOTA_ENTRADA "),
            QStringLiteral(" WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada "),
            QStringLiteral("   AND USO_INTERNO IS NOT NULL ")};
}

QStringList ledgerDocumentStatement() {
    return {
        QStringLiteral(" UPDATE QUELT_MAT.CONTA_CORRENTE_ESTOQUE "),
        QStringLiteral("    SET DOCUMENTO = :documento "),
        QStringLiteral(
            "  WHERE SEQUENCIAL_MATERIAL IN ( SELECT SEQUENCIAL_MATERIAL FROM "
            "QUELT_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada) ")};
}

QString noSequenceMessage(double empresa) {
    return QStringLiteral("Sequência de notas da empresa %1 não encontrada.").arg(digits(empresa));
}

QString printedNoteNumber(double number) {
    const QString text = digits(number);
    // Seven or more digits keep only the last six: 1234567 gives "234567", while 123456 stays as
    // it is.
    return text.size() >= 7 ? text.right(6) : text;
}

double numberNote(HostNoteForm& form, const NumberingRequest& r) {
    // The host form's connection, bound as a database of its own: the module's database may be
    // bound to another connection.
    if (!form.Connection())
        throw std::invalid_argument("the host's goods-receipt form has no database connection");
    db::Database database(QStringLiteral("FormNotaEntrada"));
    database.bindHandle(form.Connection());
    // An open transaction is joined and not nested, so the commit below also commits the caller's
    // pending work.
    if (!database.inTransaction()) database.startTransaction();
    try {
        // The lock comes before both reads, so concurrent numberers of one company wait here
        // instead of reading the same Max.
        run(database, sequenceLockStatement(), {});

        // Another host may have numbered this very note between the caller's look at it and
        // the lock: then its number stands and the sequence is not touched.
        db::Query numbered(database);
        numbered.setSql(numberedNoteStatement());
        numbered.paramByName(QStringLiteral("sequencial_nota_entrada")).setAsFloat(r.nota);
        numbered.open();
        // No row, or a null NOTA_ENTRADA, means the note is still unnumbered and control goes on
        // to take a new number.
        if (!numbered.isEmpty() && !numbered.field(0).isNull()) {
            const double number = numbered.field(0).asFloat();
            // The existing number is copied into the form's row, committed, and returned without
            // touching the sequence.
            if (!form.Editing()) form.Edit();
            form.SetFieldFloat("nota_entrada", number);
            form.Post();
            // The database commit comes before the form's CommitUpdates, so the row keeps its
            // changes only once the transaction has succeeded.
            database.commit();
            form.CommitUpdates();
            return number;
        }
        numbered.close();

        db::Query next(database);
        next.setSql(nextNumberStatement(r.comment));
        next.paramByName(QStringLiteral("empresa")).setAsFloat(r.empresa);
        next.open();
        // Max over no rows gives null, so a company without sequence rows ends here with the
        // failure message.
        if (next.isEmpty() || next.field(0).isNull())
            throw std::runtime_error(noSequenceMessage(r.empresa).toStdString());
        const double number = next.field(0).asFloat();
        next.close();

        if (!form.Editing()) form.Edit();
        form.SetFieldFloat("nota_entrada", number);
        form.Post();

        // The sequence is set to the number just used, so the next call's Max + 1 moves past it.
        run(database, sequenceUpdateStatement(r.comment),
            {{QStringLiteral("nota"), number}, {QStringLiteral("empresa"), r.empresa}});
        std::vector<std::pair<QString, QVariant>> note = {
            {QStringLiteral("nota"), number}, {QStringLiteral("sequencial_nota_entrada"), r.nota}};
        if (r.propriedade) note.push_back({QStringLiteral("propriedade"), *r.propriedade});
        run(database, noteNumberStatement(r.propriedade.has_value()), note);
        // The ledger document is the number's digits as text, written to every ledger row whose
        // material is among the note's items.
        run(database, ledgerDocumentStatement(),
            {{QStringLiteral("documento"), digits(number)},
             {QStringLiteral("sequencial_nota_entrada"), r.nota}});

        database.commit();
        form.CommitUpdates();
        return number;
    } catch (...) {
        // Each cleanup step is wrapped on its own, so a failing rollback or cancel neither
        // replaces the original exception nor skips the other step. The bare throw rethrows the
        // numbering's own failure.
        try {
            if (database.inTransaction()) database.rollback();
        } catch (...) {
            // The numbering's own failure is the one that goes on.
        }
        try {
            form.CancelUpdates();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace trevalto::printing
