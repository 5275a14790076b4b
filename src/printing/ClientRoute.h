// The client route of the note header: the layouts that print on the host's goods-receipt form
// (Pashtel, Durmeno and the numbering layouts) take the recipient from the client of the form's
// current note row, and the carrier from the note or, when the note has none, from the form's
// row.
#pragma once

#include <QString>
#include <QStringList>

#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"

namespace trevalto {
class HostNoteForm;
}

namespace trevalto::db {
class Query;
}

namespace trevalto::printing {

struct ClientHeaderOptions {
    // Program-number comment after SELECT (may be empty).
    QString comment = QStringLiteral("/*PRG #7653*/");
    // The column names of the Kestrano statement: INSCRICAO_ESTADUAL_TRANSP,
    // INSCRICAO_ESTADUAL_CLIENTE, IMPOSTO_ICMS and VALOR_TOTAL_IPI.
    bool kestranoNames = false;
    // The recipient's address, district, registration, city, postcode and state come from
    // parameters of the same names (ENDERECO_CLIENTE...) instead of the client's columns, and
    // the parameter CNPJ_PROPRIEDADE is selected as a column of that name: a rural property's
    // data in place of the client's.
    bool propertyParameters = false;
};

// The header: one row, or none when the client or the carrier is not found.  Parameters
// sequencial_nota_entrada (the note), CODIGO_CLIENTE and TRANSPORTADORA (the carrier used when
// the note has none), and with propertyParameters the property's values.
QStringList clientHeaderStatement(const ClientHeaderOptions& options = {});

// The client and carrier of the host form's current note row, as the header's parameters
// CODIGO_CLIENTE and TRANSPORTADORA (null when the row has none).
NotePrintJob::Values clientHeaderValues(const HostNoteForm& form, bool withCarrier = true);

// The printed texts of a client-route header row: the recipient block is the client's, the
// freight type is the statement's, no plate.  Number in the note-number format.
NoteTexts clientNoteTexts(const db::Query& header);

// The remarks of a client-route header row (the note's OBSERVACOES).
QString clientRemarks(const db::Query& header);

// A value of the host form's row as text (empty for null).
QString formText(const HostNoteForm& form, const char* column);

}  // namespace trevalto::printing
