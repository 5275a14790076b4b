/*
 * Runs the print job that every goods-receipt note layout shares, around a text report component.
 * Queries are created on the module database with every parameter bound to the note key, and each
 * is kept in the job's list until the job is destroyed. Page settings are written before ABRIR,
 * and text is placed with IMP or IMPF. The opened_ flag records whether this job itself opened the
 * open report; only then do the destructor and abandonReport abort it. runThenClose makes SETUP
 * and FECHAR run whether its body succeeds or fails.
 */
#include "printing/NotePrintJob.h"

#include <trevalto/host_note_form.h>

#include <QCoreApplication>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"
#include "printing/FormCatalogue.h"
#include "printing/NoteStatements.h"

namespace trevalto::printing {

QString tooManyItemsMessage() {
    return QStringLiteral("A nota possui mais itens que o permitido!");
}

QString noteNotFoundMessage() {
    return QStringLiteral("Nota Fiscal não encontrada para impressão.");
}

// Only the caption goes through translation, under the NotePrintJob context; the two message texts
// are fixed.
QString warningCaption() {
    return QCoreApplication::translate("trevalto::printing::NotePrintJob", ".:: Advertência ::.");
}

NotePrintJob::NotePrintJob(void* owner, TextReport& report, double nota)
    : owner_(owner), report_(report), nota_(nota) {}

NotePrintJob::~NotePrintJob() {
    // Abortar is wrapped because a destructor must not throw: a failure is dropped so the queries
    // are still freed.
    if (opened_ && report_.Aberto()) {
        try {
            report_.Abortar();
        } catch (...) {
        }
    }
    queries_.clear();
}

void NotePrintJob::bind(db::Query& query) const {
    // Every parameter gets the note key whatever its name, so :nota_entrada and
    // :SEQUENCIAL_NOTA_ENTRADA both bind without being named.
    for (int i = 0; i < query.paramCount(); ++i) query.param(i).setAsFloat(nota_);
}

db::Query& NotePrintJob::open(const QStringList& sql) {
    auto query = std::make_unique<db::Query>(database::kDataBase);
    query->setSql(sql);
    bind(*query);
    // The reference is taken before the unique_ptr moves into queries_, and the object keeps its
    // address, so it stays valid while the job lives; the query is stored before open() so the job
    // frees it even when opening throws.
    db::Query& q = *query;
    queries_.push_back(std::move(query));
    q.open();
    return q;
}

db::Query& NotePrintJob::open(const QStringList& sql, const Values& values) {
    auto query = std::make_unique<db::Query>(database::kDataBase);
    query->setSql(sql);
    bind(*query);
    // Named values are applied after the blanket binding, so they replace the note key for those
    // parameters only; a null QVariant clears the parameter so it binds null.
    for (const auto& [name, value] : values) {
        db::Param& p = query->paramByName(name);
        if (value.isNull())
            p.clear();
        else
            p.setValue(value);
    }
    db::Query& q = *query;
    queries_.push_back(std::move(query));
    q.open();
    return q;
}

HostNoteForm& NotePrintJob::hostForm() const {
    // Only null is rejected; any non-null owner is cast as the host's form.
    if (!owner_)
        throw std::invalid_argument(
            "this note layout needs the host's goods-receipt form as its owner argument");
    return *static_cast<HostNoteForm*>(owner_);
}

std::optional<double> NotePrintJob::company() {
    // A local query, not kept in queries_: its single value is read before it goes out of scope.
    db::Query q(database::kDataBase);
    q.setSql(companyStatement());
    bind(q);
    q.open();
    // No row and a null CODIGO_EMPRESA both give an empty optional; errors from open() are not
    // caught here.
    if (q.isEmpty() || q.field(0).isNull()) return std::nullopt;
    return q.field(0).asFloat();
}

std::optional<double> NotePrintJob::companyOrWarn() {
    try {
        return company();
    } catch (const std::exception&) {
        ui::showWarning(noteNotFoundMessage(), warningCaption());
        return std::nullopt;
    }
}

void NotePrintJob::markPrinted(const QString& comment) {
    db::Query q(database::kDataBase);
    q.setSql(printedMarkStatement(comment));
    bind(q);
    q.execSql();
    // The mark is committed at once, with whatever the session has open, as the ERP does.
    if (q.database().inTransaction()) q.database().commit();
}

void NotePrintJob::writeSettings(const PageSettings& s) {
    // A setting is written only when present; an empty one leaves the host's component value in
    // force.
    if (s.linhas) report_.SetTamanhoQteLinhas(*s.linhas);
    if (s.colunas) report_.SetTamanhoQteColunas(*s.colunas);
    if (s.lpp) report_.SetTamanhoQteLPP(*s.lpp);
    if (s.fonte) report_.SetFonteTamanhoPadrao(*s.fonte);
    if (s.usaGerenciador) report_.SetUsaGerenciadorImpr(*s.usaGerenciador);
    if (s.layout) {
        // When findForm gives nothing for the name, the component's form is left as it was.
        if (const auto form = findForm(s.layout)) report_.SetFormulario(form->descricao);
    }
}

void NotePrintJob::openReport() {
    // Example: closed before and open after Abrir gives opened_ true; already open before gives
    // false, even though Abrir was called.
    const bool wasOpen = report_.Aberto();
    report_.Abrir();
    // A report another job left open is not this job's to abandon.
    opened_ = !wasOpen && report_.Aberto();
}

void NotePrintJob::print(int line, int column, const QString& text, int attributes) {
    const std::string utf8 = text.toStdString();
    // Attribute set 0 uses IMP; any other value goes to IMPF with the attributes.
    if (attributes == 0)
        report_.Imp(line, column, utf8, TextReport::clNone);
    else
        report_.ImpF(line, column, utf8, attributes, TextReport::clNone);
}

void NotePrintJob::print(const At& at, const QString& text) {
    if (at.line > 0) print(at.line, at.column, text, at.attributes);
}

void NotePrintJob::print(const std::vector<FixedText>& texts) {
    for (const FixedText& t : texts) print(t.line, t.column, t.text, t.attributes);
}

void NotePrintJob::newPage() { report_.NovaPagina(); }

void NotePrintJob::setupOnce() {
    // Tag lives on the component, so the once-only state outlasts this job; it is set to 1 whether
    // or not the user accepted.
    if (report_.Tag() == 0) {
        const bool accepted = report_.Setup();
        report_.SetTag(1);
        if (!accepted) {
            // The component abandoned the report: nothing was printed, so the job ends here,
            // silently, and the note is not marked as printed.
            opened_ = false;
            throw ui::SilentAbort();
        }
    }
}

void NotePrintJob::closeReport() {
    // opened_ is cleared so the destructor does not abort a report that is already closed.
    report_.Fechar();
    opened_ = false;
}

void NotePrintJob::abandonReport() {
    // A report this job did not open is left untouched; opened_ is cleared in every case.
    if (opened_ && report_.Aberto()) report_.Abortar();
    opened_ = false;
}

void NotePrintJob::enforceLineLimit(int lines, int limit) {
    // Example: 20 lines with limit 20 pass; 21 show the message, abandon the report and throw.
    if (lines <= limit) return;
    ui::showInformation(tooManyItemsMessage());
    abandonReport();
    throw ui::SilentAbort();
}

void NotePrintJob::cleanUp() {
    // SETUP runs before FECHAR; a cancelled SETUP throws SilentAbort, so FECHAR is then skipped.
    setupOnce();
    closeReport();
}

void NotePrintJob::runThenClose(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        // cleanUp can itself throw, for example SilentAbort from a cancelled SETUP; that is
        // swallowed so the bare throw passes on the body's exception.
        try {
            cleanUp();
        } catch (...) {
            // The job's own failure is the one that goes on.
        }
        throw;
    }
    // On success, any exception from cleanUp reaches the caller.
    cleanUp();
}

void delegateTo(LayoutRoutine layout, const NotePrintJob& job) {
    // SilentAbort is thrown even when the delegated layout succeeds, so nothing after delegateTo
    // in the caller runs; the caller's job is unwound and abandons only a report it opened itself.
    layout(job.owner(), job.report(), job.nota());
    throw ui::SilentAbort();
}

}  // namespace trevalto::printing
