/*
 * Turns a failed save into a message when another user changed, deleted or locked the record.
 * FalhaConcorrente rethrows the current exception to classify it. TrataGravacaoConcorrente must
 * run inside a catch handler: it rethrows the same exception to pick the message, then ends with
 * SilentAbort, or returns for any other error. On a change it offers a reload, and recarrega keeps
 * the values the user had changed, refreshes the record, puts it back in edit and lists each typed
 * value beside the stored one, naming fields by their form labels.
 */
#include "framework/GravacaoConcorrente.h"

#include <QLabel>
#include <QStringList>
#include <QVariant>

#include "platform/db/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"

namespace trevalto::framework {

namespace {

// An empty value is shown as a visible marker, so a message line never has a blank where a value
// should be.
QString textoDe(const db::Field& f, const QVariant& v) {
    const QString texto = f.toText(v);
    return texto.isEmpty() ? GravacaoConcorrente::tr("(vazio)") : texto;
}

// The name the user knows a field by: the label of its control on the form, else its caption.
QString rotulo(const db::Field& f, const QWidget* tela) {
    if (tela)
        for (const QLabel* l : tela->findChildren<QLabel*>()) {
            const QWidget* controle = l->buddy();
            if (!controle) continue;
            const QVariant campo = controle->property("dataField");
            if (!campo.isValid() ||
                campo.toString().compare(f.fieldName(), Qt::CaseInsensitive) != 0)
                continue;
            // Mnemonic ampersands, surrounding spaces and trailing colons are removed: "&Cliente:
            // " becomes "Cliente".
            QString texto = l->text().remove(QLatin1Char('&')).trimmed();
            while (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
            if (!texto.isEmpty()) return texto;
        }
    return f.caption();
}

// Reloads the record; the user is shown what he had typed beside what is stored now.
void recarrega(db::Query& q, const QWidget* tela) {
    const db::UpdateSql* u = q.updateObject();
    struct Digitado {
        int campo;
        QVariant valor;
    };
    std::vector<Digitado> digitados;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        if (u && (f.fieldName().compare(u->changedAtField, Qt::CaseInsensitive) == 0 ||
                  f.fieldName().compare(u->changedByField, Qt::CaseInsensitive) == 0))
            continue;  // the stamp is the database's, not the user's
        // Values are compared by their text, the same form the message shows them in.
        if (f.toText(f.value()) != f.toText(f.oldValue())) digitados.push_back({i, f.value()});
    }
    // Pending edits are cancelled before the refresh so the record takes the stored values; the
    // typed values survive only in `digitados`.
    if (q.modifying()) q.cancel();
    const bool existe = q.refreshRecord();
    // The record goes back into edit whether or not it still exists.
    q.edit();
    if (!existe) {
        ui::showWarning(GravacaoConcorrente::tr(
            "Este registro foi excluído por outro usuário depois que você o "
            "abriu. Nada foi gravado."));
        return;
    }
    QStringList linhas;
    for (const Digitado& d : digitados) {
        const db::Field& f = q.field(d.campo);
        if (f.toText(d.valor) == f.toText(f.value())) continue;  // the other user typed it too
        linhas << GravacaoConcorrente::tr("%1: você digitou %2; está gravado %3")
                      .arg(rotulo(f, tela), textoDe(f, d.valor), textoDe(f, f.value()));
    }
    if (!linhas.isEmpty())
        ui::showInformation(
            GravacaoConcorrente::tr("O registro mostra agora os dados gravados. O que você tinha "
                                    "digitado, para digitar de novo o que ainda valer:\n\n") +
            linhas.join(QLatin1Char('\n')));
}

}  // namespace

// `throw;` rethrows the exception being handled, so this works only inside a catch block; with no
// exception active, the program calls std::terminate.
bool FalhaConcorrente(const db::Query& q) {
    try {
        throw;
    } catch (const db::DatabaseError& e) {
        // A lock time-out counts as concurrent whatever the record or statement.
        if (e.kind() == db::ErrorKind::LockTimeout) return true;
        if (e.kind() != db::ErrorKind::RecordChanged) return false;
        if (!e.recordGone() && e.changedBy().isEmpty()) return false;  // no stamp to tell of
        // the refusal of this record's own statement, not of another record of the same save
        const db::UpdateSql* u = q.updateObject();
        // Without an update object the refusal cannot be tied to this record, so it counts as not
        // concurrent.
        return u && (e.statement() == u->modifySql || e.statement() == u->deleteSql);
    } catch (...) {
        return false;
    }
}

void TrataGravacaoConcorrente(db::Query& q, const QWidget* tela) {
    // FalhaConcorrente catches only its own rethrow, so the caller's exception is still active and
    // the `throw;` below rethrows that same one.
    if (!FalhaConcorrente(q)) return;
    try {
        throw;
    } catch (const db::DatabaseError& e) {
        if (e.kind() == db::ErrorKind::LockTimeout) {
            ui::showWarning(
                GravacaoConcorrente::tr("Este registro está sendo alterado por outro usuário neste "
                                        "momento. Nada foi gravado: tente gravar de novo em "
                                        "instantes."));
            // SilentAbort is thrown from inside a handler, so the catch(...) below does not catch
            // it, and it leaves the function.
            throw ui::SilentAbort();
        }
        if (e.recordGone()) {
            ui::showWarning(GravacaoConcorrente::tr(
                "Este registro foi excluído por outro usuário depois que você "
                "o abriu. Nada foi gravado."));
            throw ui::SilentAbort();
        }
        // The time of the change is shown as day/month/year; an invalid changedAt gives an empty
        // string.
        const QString quando = e.changedAt().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        const ui::Button resposta = ui::ask(
            GravacaoConcorrente::tr(
                "Este registro foi alterado por %1 em %2, depois que você o abriu. Nada do "
                "que você digitou foi gravado.\n\nDeseja recarregar o registro com os dados "
                "gravados agora? O que você digitou será mostrado ao lado deles, para digitar "
                "de novo.\n\nNão: continuar editando.")
                .arg(e.changedBy(), quando),
            ui::Buttons::YesNo, ui::Button::Yes);
        // Whether the answer is Yes or No, the save still ends with SilentAbort; No leaves the
        // user's values in edit.
        if (resposta == ui::Button::Yes) recarrega(q, tela);
        throw ui::SilentAbort();
    } catch (...) {
        return;
    }
}

}  // namespace trevalto::framework
