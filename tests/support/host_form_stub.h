// A host goods-receipt form for tests and benchmarks: the note as the current row of a query on
// the form's own database object (bound to a connection of the caller's), with cached updates
// written back by the form's update statement when the row is posted.  The client, the carrier
// and the rural property can be chosen on the form, as a user would.  Header-only.
#pragma once

#include <trevalto/host_note_form.h>

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace trevalto::test {

class NoteFormStub final : public HostNoteForm {
public:
    NoteFormStub(PGconn* conn, double nota)
        : database_(QStringLiteral("HostForm")), query_(database_) {
        database_.bindHandle(conn);
        update_.modifySql = QStringLiteral(
            "UPDATE quelt_mat.nota_entrada SET nota_entrada = :nota_entrada WHERE "
            "sequencial_nota_entrada = :OLD_sequencial_nota_entrada");
        query_.setSql(QStringLiteral(
            "select * from quelt_mat.nota_entrada where sequencial_nota_entrada = :nota"));
        query_.paramByName(QStringLiteral("nota")).setAsFloat(nota);
        query_.setCachedUpdates(true);
        query_.setUpdateObject(&update_);
        query_.open();
        if (query_.isEmpty()) throw std::runtime_error("no such note");
    }

    // Values chosen on the form in place of the note's own (null: none).
    std::optional<QVariant> client, carrier;
    double property = 0;
    // Runs when the row is posted, before it is written (a failing post throws from here).
    std::function<void()> beforePost;

    int posts = 0, commits = 0, cancels = 0;

    bool FieldIsNull(const std::string& column) const override { return value(column).isNull(); }
    std::string FieldText(const std::string& column) const override {
        const QVariant v = value(column);
        if (v.isNull()) return {};
        const db::Field* f = query_.findField(QString::fromStdString(column));
        return (f ? f->toText(v) : v.toString()).toStdString();
    }
    double FieldFloat(const std::string& column) const override {
        const QVariant v = value(column);
        return v.isNull() ? 0 : v.toDouble();
    }
    void SetFieldFloat(const std::string& column, double value) override {
        query_.fieldByName(QString::fromStdString(column)).setAsFloat(value);
    }
    bool Editing() const override { return query_.modifying(); }
    void Edit() override { query_.edit(); }
    void Post() override {
        ++posts;
        if (beforePost) beforePost();
        query_.post();
        query_.applyUpdates();
    }
    void CommitUpdates() override {
        ++commits;
        query_.commitUpdates();
    }
    void CancelUpdates() override {
        ++cancels;
        if (query_.modifying()) query_.cancel();
        query_.cancelUpdates();
    }
    double PropriedadeRural() const override { return property; }
    PGconn* Connection() const override { return database_.handle(); }

    db::Query& query() { return query_; }

private:
    QVariant value(const std::string& column) const {
        const QString name = QString::fromStdString(column);
        if (client && name.compare(QLatin1String("codigo_cliente"), Qt::CaseInsensitive) == 0)
            return *client;
        if (carrier &&
            name.compare(QLatin1String("sequencial_transportadora"), Qt::CaseInsensitive) == 0)
            return *carrier;
        const db::Field* f = query_.findField(name);
        return f ? f->value() : QVariant();
    }

    db::Database database_;
    db::UpdateSql update_;
    db::Query query_;
};

}  // namespace trevalto::test
