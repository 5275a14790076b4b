/*
 * Serves the module's goods-receipt form calls from one row of quelt_mat.nota_entrada, which open
 * reads once into a map of column texts. Reads go through value(), where the form's client and
 * carrier choices win over the row. Edits change only current_, and Post writes just the note's
 * number column back. saved_ is the baseline that CancelUpdates restores and CommitUpdates
 * replaces, without touching the database.
 */
#include "NoteFormStandIn.h"

#include <stdexcept>

#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

std::string lower(const std::string& s) {
    return QString::fromStdString(s).toLower().toStdString();
}

QString numberText(double value) { return noteKeyText(value); }

}  // namespace

QString noteKeyText(double key) {
    // Six fixed decimals, then trailing zeros and a bare point are dropped. 1001.5 gives
    // 1001.500000 then 1001.5; 1001 gives 1001.000000, 1001. and 1001. Finer fractions are
    // rounded.
    QString t = QString::number(key, 'f', 6);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

std::optional<NoteFormStandIn> NoteFormStandIn::open(PGconn* conn, double note) {
    const QByteArray key = numberText(note).toUtf8();
    const char* values[] = {key.constData()};
    PGresult* r = PQexecParams(conn,
                               "select * from quelt_mat.nota_entrada where "
                               "sequencial_nota_entrada = $1",
                               1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        const QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        throw HostError(error);
    }
    // Only the first row is read; no row means there is no such note.
    if (PQntuples(r) == 0) {
        PQclear(r);
        return std::nullopt;
    }
    NoteFormStandIn form(conn, note);
    for (int f = 0; f < PQnfields(r); ++f) {
        std::optional<QString> v;
        if (!PQgetisnull(r, 0, f)) {
            v = QString::fromUtf8(PQgetvalue(r, 0, f));
            // numeric, integer and float columns as the form shows numbers
            const Oid type = PQftype(r, f);
            if (type == 1700 || type == 20 || type == 21 || type == 23 || type == 700 ||
                type == 701)
                v = numberText(v->toDouble());
        }
        form.saved_[PQfname(r, f)] = v;
    }
    PQclear(r);
    form.current_ = form.saved_;
    return form;
}

std::optional<QString> NoteFormStandIn::value(const std::string& column) const {
    const std::string name = lower(column);
    // client and carrier are doubly optional. Unset means the row's value is used, set to an empty
    // choice makes the field null, and set to 5 gives 5.
    auto chosen = [](const std::optional<double>& v) {
        return v ? std::optional<QString>(numberText(*v)) : std::nullopt;
    };
    if (name == "codigo_cliente" && client) return chosen(*client);
    if (name == "sequencial_transportadora" && carrier) return chosen(*carrier);
    auto it = current_.find(name);
    return it == current_.end() ? std::nullopt : it->second;
}

bool NoteFormStandIn::FieldIsNull(const std::string& column) const {
    return !value(column).has_value();
}

std::string NoteFormStandIn::FieldText(const std::string& column) const {
    const auto v = value(column);
    return v ? v->toStdString() : std::string();
}

double NoteFormStandIn::FieldFloat(const std::string& column) const {
    const auto v = value(column);
    // A null field reads as 0, as does a text that is not a number.
    return v ? v->toDouble() : 0;
}

void NoteFormStandIn::SetFieldFloat(const std::string& column, double value) {
    if (!editing_) throw std::logic_error("the note's row is not in editing");
    const std::string name = lower(column);
    // Only columns the row has can be set, and the value is stored in the form's number format. A
    // column with a choice on the form still reads the choice.
    if (current_.find(name) == current_.end())
        throw std::invalid_argument("the note has no column " + column);
    current_[name] = numberText(value);
}

void NoteFormStandIn::Edit() { editing_ = true; }

void NoteFormStandIn::Post() {
    // Without Edit this does nothing. Otherwise only nota_entrada is written, with a null number
    // sent as SQL NULL, and editing ends only when the update succeeds.
    if (!editing_) return;
    const auto number = current_["nota_entrada"];
    const QByteArray n = number ? number->toUtf8() : QByteArray();
    const QByteArray key = numberText(note_).toUtf8();
    const char* values[] = {number ? n.constData() : nullptr, key.constData()};
    PGresult* r = PQexecParams(conn_,
                               "update quelt_mat.nota_entrada set nota_entrada = $1 where "
                               "sequencial_nota_entrada = $2",
                               2, nullptr, values, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const QString error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    if (!ok) throw HostError(error);
    editing_ = false;
}

// The database is untouched here; the edits only become what CancelUpdates returns to.
void NoteFormStandIn::CommitUpdates() { saved_ = current_; }

void NoteFormStandIn::CancelUpdates() {
    current_ = saved_;
    editing_ = false;
}

double NoteFormStandIn::PropriedadeRural() const {
    if (property) return *property;
    return FieldFloat("id_propriedade_rural");
}

}  // namespace trevalto::host
