// The host's goods-receipt form, as the client-route print layouts see it.
//
// The print exports of the client-route layouts (Pashtel, Durmeno) and of the numbering layouts
// (Ostrelin, Ostrelin new form, Kestrano) take the host's goods-receipt form as their owner
// argument: the host passes a pointer to this interface, converted to void* from exactly this
// type (static_cast<trevalto::HostNoteForm*>(&form)), never from a class derived from it.
//
// The form holds the note being printed as the current row of its note dataset.  The layouts
// read columns of that row (codigo_cliente, sequencial_transportadora, nota_entrada); the
// numbering layouts also give the row its new number (edit, set nota_entrada, post) inside their
// numbering transaction on the form's database connection, and then either keep the row's
// changes (CommitUpdates, after the transaction committed) or drop them (CancelUpdates, after it
// was rolled back).
//
// Column names are found without regard to letter case.  Texts are UTF-8.  Failures leave the
// form's operations as exceptions derived from std::exception.
#pragma once

#include <string>

struct pg_conn;
typedef struct pg_conn PGconn;

#if defined(__GNUC__)
#define TREVALTO_HOST_NOTE_FORM_API __attribute__((visibility("default")))
#else
#define TREVALTO_HOST_NOTE_FORM_API
#endif

namespace trevalto {

class TREVALTO_HOST_NOTE_FORM_API HostNoteForm {
public:
    virtual ~HostNoteForm() = default;

    // --- the current note row --------------------------------------------------------------
    // Whether the column is null (also when the row has no such column).
    virtual bool FieldIsNull(const std::string& column) const = 0;
    // The column's value as text: numbers without exponent or trailing ".0" when integral,
    // empty for null.
    virtual std::string FieldText(const std::string& column) const = 0;
    // The column's value as a number (0 for null).
    virtual double FieldFloat(const std::string& column) const = 0;
    // Sets a column of the row, which must be in editing.
    virtual void SetFieldFloat(const std::string& column, double value) = 0;

    // Whether the row is in editing (between Edit and Post or Cancel).
    virtual bool Editing() const = 0;
    // Puts the row into editing.
    virtual void Edit() = 0;
    // Posts the edited row.  A form that keeps its row in the database writes it here, on its
    // own connection, so the write belongs to the transaction open there.
    virtual void Post() = 0;
    // After the transaction committed: the posted changes become the row's saved values.
    virtual void CommitUpdates() = 0;
    // After the transaction was rolled back: an edit in progress is cancelled and every change
    // posted since the last CommitUpdates is dropped, so the row shows its saved values again.
    virtual void CancelUpdates() = 0;

    // --- beside the note dataset -----------------------------------------------------------
    // The rural property chosen on the form for the note (its id_propriedade_rural); 0 when
    // none was chosen.
    virtual double PropriedadeRural() const = 0;

    // The database connection of the form's note dataset; the numbering transaction runs on it.
    virtual PGconn* Connection() const = 0;
};

}  // namespace trevalto
