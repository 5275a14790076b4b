// The goods-receipt note print exports of libsuprimentos.so.
//
// Each export prints one note (its key, SEQUENCIAL_NOTA_ENTRADA, as a double) into the host's
// text-report component and marks the note as printed.  The host calls them on its user-interface
// thread, after DBSync, with a component that holds no open report.
//
// `owner` is the host's owner argument: ignored by the layouts declared here; the layouts that
// read the host's goods-receipt form take it as that form.  The queries a job creates are freed
// by the job itself.
//
// Nothing thrown crosses this interface (see trevalto/suprimentos.h): a failure of the job (a
// database error, say) is kept as text for TrevaltoModule_LastError.  A job that ends silently
// after its own message (a note over the form's line limit) ends without an error, like a job
// that printed; the note then stays unmarked.
#pragma once

#include <trevalto/host_note_form.h>
#include <trevalto/text_report.h>

#if defined(__GNUC__)
#define TREVALTO_PRINT_EXPORT __attribute__((visibility("default")))
#else
#define TREVALTO_PRINT_EXPORT
#endif

extern "C" {

// Quenvar main form: one form of 86 lines, at most 20 item and remark lines.  Notes of company 4
// print on the Sorelo form and notes of company 5 on the Valonde form instead, and nothing of the
// Quenvar form.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_quenvar(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// Quenvar continuous form: any number of items, 25 item lines per form, carried totals.  Notes
// of companies 4 and 5 print on the Sorelo and Valonde forms.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_quenvar_continuo(void* owner,
                                                                    trevalto::TextReport* report,
                                                                    double note);

// Quenvar's Tamberu plant, continuous form: 24 item lines per form.  Notes of companies 4 and 5
// print on the Sorelo and Valonde forms, as with the two exports above.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_quenvar_tamberu(void* owner,
                                                                   trevalto::TextReport* report,
                                                                   double note);

// Quenvar's Corvide plant, continuous form: 25 item lines per form, written to the printer
// without the spooler.  Notes of companies 4 and 5 print on the Sorelo and Valonde forms.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_quenvar_corvide(void* owner,
                                                                   trevalto::TextReport* report,
                                                                   double note);

// Sorelo (company 4): one form of 96 lines, at most 20 item and remark lines, up to five
// instalments, the items listed again on the receipt stub.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_quenvar_sorelo(void* owner,
                                                                  trevalto::TextReport* report,
                                                                  double note);

// Valonde (company 5): one form of 96 lines, at most 20 item and remark lines, up to four
// instalments.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_quenvar_valonde(void* owner,
                                                                   trevalto::TextReport* report,
                                                                   double note);

// Nerivol: one form of 86 lines, at most 20 item and remark lines.  Notes of company 3 print on
// that company's form.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_nerivol(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// Fendral: one form of 100 lines, at most 20 item and remark lines.  Notes of company 3 print on
// that company's form.
TREVALTO_PRINT_EXPORT void ex_ImprimeNotaEntradaFendral(void* owner, trevalto::TextReport* report,
                                                        double note);

// Harvento, continuous form: 32 item lines per form and a receipt line on every form.
TREVALTO_PRINT_EXPORT void ex_ImpressaoNotaEntradaHarvento(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// Irvesca: one form of 66 lines, supplier record, instalments flowing along their lines, at
// most 13 item and remark lines.
TREVALTO_PRINT_EXPORT void ex_ImpressaoNotaEntradaIrvesca(void* owner, trevalto::TextReport* report,
                                                          double note);

// Lumbaro: one form of 66 lines, supplier record, at most 13 items, remarks at fixed lines.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_lumbaro(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// Belvino: one form of 72 lines, supplier record, the printer dialog at every job (cancelling it
// ends the job without printing or marking the note), at most 13 items.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_belvino(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// Pashtel and Durmeno: one form; the owner must be the host's goods-receipt form
// (trevalto::HostNoteForm, see host_note_form.h), whose current row gives the client and the
// carrier.  Pashtel: at most 11 items; Durmeno: at most 20.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_pashtel(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_durmeno(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// Jolvena (goods and services): any number of goods and services over continuation forms.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_jolvena(void* owner,
                                                           trevalto::TextReport* report,
                                                           double note);

// The numbering layouts: the owner must be the host's goods-receipt form (trevalto::HostNoteForm).
// A note printed for the first time takes the next number of its company's note sequence, written
// to the sequence, the note, the form's row and the stock ledger in one transaction on the form's
// connection; later prints reuse the number.  Any number of items over continuation forms.
// Ostrelin and its new form: the rural property chosen on the form replaces the client's data.
// Kestrano: the printer dialog at every job; cancelling it ends the job before anything is
// numbered or printed.
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_ostrelin(void* owner,
                                                            trevalto::TextReport* report,
                                                            double note);
TREVALTO_PRINT_EXPORT void ex_ImprimeNotaEntradaOstrelinNovo(void* owner,
                                                             trevalto::TextReport* report,
                                                             double note);
TREVALTO_PRINT_EXPORT void ex_imprime_nota_entrada_kestrano(void* owner,
                                                            trevalto::TextReport* report,
                                                            double note);

// The pre-printed form a layout prints on, for the form's alignment page: writes the form's page
// settings (lines, columns, line spacing, pitch, spooler) and its description (its name and the
// first cell of each block, see FormDescription in text_report.h) into the component, as the
// layout does before it opens a report.  Reads no note.  Returns 1, or 0 (and changes nothing)
// when no layout prints on a form of that name.
TREVALTO_PRINT_EXPORT int ex_descreve_formulario(const char* layout, trevalto::TextReport* report);

// The names of the forms ex_descreve_formulario knows, one a line; the text is the module's.
TREVALTO_PRINT_EXPORT const char* ex_formularios(void);

// Signature of every print export, for hosts that look them up by name.
typedef void (*trevalto_print_export)(void* owner, trevalto::TextReport* report, double note);
typedef int (*trevalto_describe_form)(const char* layout, trevalto::TextReport* report);
typedef const char* (*trevalto_form_names)(void);
}
