// Notes that run over several forms of continuous stationery: the header block on every form,
// items up to the form's capacity, the carried total at the foot of a full form ("A
// TRANSPORTAR....") and at the head of the next ("DE TRANSPORTE...."), the total places of every
// form but the last filled with asterisks, and the totals on the last form.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "printing/NoteBlocks.h"
#include "printing/NotePrintJob.h"

namespace trevalto::printing {

struct ContinuousForm {
    PageSettings page;
    // Program-number comment of the header and item statements.
    QString comment = QStringLiteral("/*PRG #7955*/");

    // Printed on every form; printing it returns the line counter to startLine.
    std::vector<NotePlace> headerBlock;
    // Printed with the header block on every form: what is more than a header value at a place
    // (may be empty).
    std::function<void(NotePrintJob&, const db::Query& header)> everyForm;
    int startLine = 27;
    // Item lines per form, the carry lines included.
    int capacity = 25;

    int carryColumn = 10;
    std::vector<ItemPlace> items;
    int remarksColumn = 11;
    int remarksWidth = 130;

    // Printed on the last form only.
    std::vector<NotePlace> totals;
    // Printed in place of the totals on every form that is not the last.
    std::vector<FixedText> asterisks;
};

// Texts of the carry lines; the carried total follows them in money format.
QString carryOutText();
QString carryInText();

// Prints the note on continuous forms: page settings, ABRIR, the header and item statements,
// every form and the totals; then, also when any of this fails, SETUP once per component and
// FECHAR, so what was placed is output; and last, when all of it succeeded, the printed mark.
void printContinuous(NotePrintJob& job, const ContinuousForm& form);

}  // namespace trevalto::printing
