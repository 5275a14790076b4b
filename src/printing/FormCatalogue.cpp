/*
 * Builds the catalogue of named pre-printed forms from the layouts' static form definitions. For
 * each form it derives named rectangular blocks (header, instalments, items, totals, carrier) from
 * the line and column places that the layout prints at. Extent gathers places into a bounding
 * area, and Builder turns each non-empty extent into a translated FormBlock clipped to the page
 * width. The entry overloads map each form kind's own fields onto describe. The whole list is
 * rebuilt on every call of formCatalogue and findForm.
 */
#include "printing/FormCatalogue.h"

#include <QCoreApplication>
#include <algorithm>

#include "printing/BelvinoLayout.h"
#include "printing/ClientRouteLayouts.h"
#include "printing/ContinuousLayouts.h"
#include "printing/IrvescaLayout.h"
#include "printing/JolvenaLayout.h"
#include "printing/LumbaroLayout.h"
#include "printing/NerivolFendralLayouts.h"
#include "printing/NumberingLayouts.h"
#include "printing/QuenvarLayouts.h"
#include "printing/SoreloValondeLayouts.h"

namespace trevalto::printing {
namespace {

// Columns a value takes beyond its first column in a block's frame (a money value padded to 10).
constexpr int kValueWidth = 10;

std::string blockName(const char* name) {
    // The name is translated in the same context string that the QT_TRANSLATE_NOOP markers in
    // describe use, so block names follow the installed translation.
    return QCoreApplication::translate("trevalto::printing::FormCatalogue", name).toStdString();
}

// The block of a set of places: its first cell (the top line, leftmost there), and the lines
// and columns the places reach.
struct Extent {
    // A firstLine of 0 marks an empty extent. Places with a line or column below 1 are ignored,
    // which keeps 0 free as that marker.
    int firstLine = 0, firstColumn = 0, lastLine = 0, lastColumn = 0, leftColumn = 0;
    bool empty() const { return firstLine == 0; }
    void add(int line, int column, int width = kValueWidth) {
        if (line < 1 || column < 1) return;
        // The first cell is the topmost line, and the leftmost column on that line; leftColumn
        // separately tracks the leftmost column over all lines.
        if (empty() || line < firstLine || (line == firstLine && column < firstColumn)) {
            firstLine = line;
            firstColumn = column;
        }
        leftColumn = leftColumn == 0 ? column : std::min(leftColumn, column);
        lastLine = std::max(lastLine, line);
        // The right edge covers the value's width; a place at column 140 with the default width
        // reaches column 149.
        lastColumn = std::max(lastColumn, column + width - 1);
    }
};

class Builder {
public:
    // A page without a column count is taken as 80 columns wide.
    explicit Builder(const PageSettings& page) : columns_(page.colunas.value_or(80)) {}

    void add(const char* name, const Extent& e) {
        if (e.empty()) return;
        // The right edge is clipped to the page width and never falls left of the first column.
        // For example, a value at column 75 on an 80-column page would reach 84 and is cut to 80.
        blocks_.push_back({blockName(name), e.firstLine, e.firstColumn, e.lastLine,
                           std::min(columns_, std::max(e.lastColumn, e.firstColumn)),
                           e.leftColumn});
    }
    std::vector<FormBlock> take() { return std::move(blocks_); }

private:
    int columns_;
    std::vector<FormBlock> blocks_;
};

// Both tests depend on the declaration order of NoteField: every enumerator from TaxBase to
// NoteTotal counts as a total, and every one from Carrier to NetWeight as carrier data.
bool isTotal(NoteField f) { return f >= NoteField::TaxBase && f <= NoteField::NoteTotal; }
bool isCarrier(NoteField f) { return f >= NoteField::Carrier && f <= NoteField::NetWeight; }

// Header places above the items (a receipt stub's number at the foot of the form is not the
// header block).
Extent header(const std::vector<NotePlace>& places, int firstItemLine) {
    Extent e;
    for (const NotePlace& p : places)
        if (p.at.line < firstItemLine) e.add(p.at.line, p.at.column);
    return e;
}

Extent items(const std::vector<ItemPlace>& places, int firstLine, int lines) {
    Extent e;
    for (const ItemPlace& p : places) {
        e.add(firstLine, p.column);
        e.add(firstLine + std::max(1, lines) - 1, p.column);
    }
    return e;
}

Extent totals(const std::vector<NotePlace>& places, bool (*in)(NoteField)) {
    Extent e;
    for (const NotePlace& p : places)
        if (in(p.field)) e.add(p.at.line, p.at.column);
    return e;
}

FormDescription describe(const char* name, const PageSettings& page,
                         const std::vector<NotePlace>& headerPlaces, int firstItemLine,
                         int itemLines, const std::vector<ItemPlace>& itemPlaces,
                         const std::vector<NotePlace>& totalPlaces, const Extent& instalments) {
    // Blocks are added in the order header, instalments, items, totals, carrier; an empty extent
    // adds no block.
    Builder b(page);
    b.add(QT_TRANSLATE_NOOP("trevalto::printing::FormCatalogue", "cabeçalho"),
          header(headerPlaces, firstItemLine));
    b.add(QT_TRANSLATE_NOOP("trevalto::printing::FormCatalogue", "parcelas"), instalments);
    b.add(QT_TRANSLATE_NOOP("trevalto::printing::FormCatalogue", "itens"),
          items(itemPlaces, firstItemLine, itemLines));
    b.add(QT_TRANSLATE_NOOP("trevalto::printing::FormCatalogue", "totais"),
          totals(totalPlaces, &isTotal));
    b.add(QT_TRANSLATE_NOOP("trevalto::printing::FormCatalogue", "transportadora"),
          totals(totalPlaces, &isCarrier));
    return {name, b.take()};
}

Extent instalments(const SingleForm& f) {
    Extent e;
    switch (f.instalmentLayout) {
        case InstalmentLayout::Places: {
            // Instalment lines are relative to the amount's line when instalmentsFollowAmount is
            // set, otherwise absolute. The number and date count as one column wide and the value
            // at full width.
            const int base = f.instalmentsFollowAmount ? f.amount.line : 0;
            for (const InstalmentPlace& p : f.instalments) {
                e.add(base + p.line, p.numberColumn, 1);
                e.add(base + p.line, p.dateColumn, 1);
                e.add(base + p.line, p.valueColumn);
            }
            break;
        }
        case InstalmentLayout::Flowing:
            e.add(f.flow.line, 1, f.flow.width);
            break;
        case InstalmentLayout::OneLine:
            e.add(f.oneLine.line, f.oneLine.column);
            break;
    }
    return e;
}

FormEntry entry(const char* name, const SingleForm& f) {
    return {name, f.page,
            describe(name, f.page, f.headerBlock, f.firstItemLine, f.lineLimit, f.items, f.totals,
                     instalments(f))};
}

FormEntry entry(const char* name, const ContinuousForm& f) {
    return {
        name, f.page,
        describe(name, f.page, f.headerBlock, f.startLine + 1, f.capacity, f.items, f.totals, {})};
}

FormEntry entry(const char* name, const ClientSingleForm& f) {
    return {name, f.page,
            describe(name, f.page, f.header, f.firstItemLine, f.itemLimit, f.items, f.totals, {})};
}

FormEntry entry(const char* name, const NumberingForm& f) {
    return {name, f.page,
            describe(name, f.page, f.header, f.startLine + 1, f.singleFormItems, f.items, f.totals,
                     {})};
}

FormEntry jolvena() {
    const JolvenaForm& f = jolvenaForm();
    return {"jolvena", f.page,
            describe("jolvena", f.page, f.header, kJolvenaGoods.firstLine,
                     kJolvenaServices.carryOutLine - kJolvenaGoods.firstLine + 1, f.goods, f.totals,
                     {})};
}

std::vector<FormEntry> build() {
    // The catalogue order is the order of this list, and findForm returns the first match in it.
    return {
        entry("quenvar", quenvarMainForm()),
        entry("quenvar_continuo", quenvarContinuousForm()),
        entry("tamberu", tamberuForm()),
        entry("corvide", corvideForm()),
        entry("sorelo", soreloForm()),
        entry("valonde", valondeForm()),
        entry("empresa3", empresa3Form()),
        entry("nerivol", nerivolForm()),
        entry("fendral", fendralForm()),
        entry("irvesca", irvescaForm()),
        entry("lumbaro", lumbaroForm()),
        entry("belvino", belvinoForm()),
        entry("pashtel", pashtelForm()),
        entry("durmeno", durmenoForm()),
        jolvena(),
        entry("harvento", harventoForm()),
        entry("ostrelin", ostrelinForm()),
        entry("ostrelin_novo", ostrelinNovoForm()),
        entry("kestrano", kestranoForm()),
    };
}

}  // namespace

std::vector<FormEntry> formCatalogue() { return build(); }

std::optional<FormEntry> findForm(const std::string& nome) {
    // The whole catalogue is built on each lookup. The first form whose name matches is moved out,
    // and an unknown name gives std::nullopt.
    for (FormEntry& f : build())
        if (f.nome == nome) return std::move(f);
    return std::nullopt;
}

}  // namespace trevalto::printing
