// The numbering of a goods-receipt note on forms that carry the company's own note numbers: the
// next number of the company's note sequence, written to the sequence, to the note, to the host
// form's current row and to the stock ledger in one transaction on the host form's connection.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace trevalto {
class HostNoteForm;
}

namespace trevalto::printing {

struct NumberingRequest {
    double nota = 0;     // SEQUENCIAL_NOTA_ENTRADA
    double empresa = 0;  // the note's company
    // The rural property written to the note with its number (the Ostrelin layouts, when the
    // property exists).
    std::optional<double> propriedade = std::nullopt;
    // Program-number comment of the statements (may be empty).
    QString comment = QStringLiteral("/*PRG# 1688*/");
};

// Gives the note the next number of its company and returns it.
//
// On the form's connection, in the transaction open there (one is started when none is): the
// note-sequence table is locked exclusively before its highest number is read, so that hosts
// numbering notes of one company at the same time take their numbers one after the other; the
// form's row is edited, given the number (nota_entrada) and posted; the sequence, the note
// (numbered, USO_INTERNO = 'I') and the stock ledger rows of the note's items are updated; the
// transaction is committed and the row's changes kept.  On any failure the transaction is rolled
// back, the row's changes are cancelled and the failure goes on: the sequence, the note, the
// ledger and the row are left as they were.  A company without a note sequence is such a failure.
double numberNote(HostNoteForm& form, const NumberingRequest& request);

// The number as the numbering forms print it: its digits, only the last six of a longer number.
QString printedNoteNumber(double number);

// The statements, as lists of lines.
QStringList sequenceLockStatement();
QStringList nextNumberStatement(const QString& comment);      // parameter empresa
QStringList sequenceUpdateStatement(const QString& comment);  // nota, empresa
// nota, sequencial_nota_entrada; with the property also propriedade.
QStringList noteNumberStatement(bool withProperty);
QStringList ledgerDocumentStatement();  // documento, sequencial_nota_entrada
// The note's number when it was numbered meanwhile (read under the lock); sequencial_nota_entrada.
QStringList numberedNoteStatement();

// Message of the failure when the company has no note sequence.
QString noSequenceMessage(double empresa);

}  // namespace trevalto::printing
