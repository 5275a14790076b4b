// The host's goods-receipt form, as far as the print exports see it: the note as the form's
// current row, read on the host's connection.  The client and the carrier are the note's unless
// chosen on the form (the print command's --client and --carrier), the rural property is the
// note's unless chosen (--property).  Editing the row and posting it writes its number back to
// the note on the host's connection, inside whatever transaction is open there.
#pragma once

#include <libpq-fe.h>
#include <trevalto/host_note_form.h>

#include <QString>
#include <map>
#include <optional>

namespace trevalto::host {

// A note key as the form shows it: without exponent, without trailing zeros of the fraction
// (1001, 1001.5).
QString noteKeyText(double key);

class NoteFormStandIn final : public HostNoteForm {
public:
    // Reads the note; nothing when there is no such note.  HostError on a database failure.
    static std::optional<NoteFormStandIn> open(PGconn* conn, double note);

    // Values chosen on the form; a null choice leaves the field empty.
    std::optional<std::optional<double>> client, carrier;
    std::optional<double> property;

    bool FieldIsNull(const std::string& column) const override;
    std::string FieldText(const std::string& column) const override;
    double FieldFloat(const std::string& column) const override;
    void SetFieldFloat(const std::string& column, double value) override;
    bool Editing() const override { return editing_; }
    void Edit() override;
    void Post() override;
    void CommitUpdates() override;
    void CancelUpdates() override;
    double PropriedadeRural() const override;
    PGconn* Connection() const override { return conn_; }

private:
    NoteFormStandIn(PGconn* conn, double note) : conn_(conn), note_(note) {}
    // The value shown for a column (lower-case name): the choice on the form, else the row's.
    std::optional<QString> value(const std::string& column) const;

    using Row = std::map<std::string, std::optional<QString>>;  // by lower-case column name
    PGconn* conn_;
    double note_;
    Row saved_;    // as read, or as last committed
    Row current_;  // with the edits
    bool editing_ = false;
};

}  // namespace trevalto::host
