// The print job that every goods-receipt note layout runs: the three arguments of a print export,
// the statements sent for the note, the page settings, the report's life from ABRIR to FECHAR
// (or its abandonment), the set-up dialog shown once per report component, the line limit of the
// single-form layouts and the printed mark.
#pragma once

#include <trevalto/text_report.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace trevalto {
class HostNoteForm;
}

namespace trevalto::db {
class Query;
}

namespace trevalto::printing {

// A layout routine: what a print export forwards its three arguments to.
using LayoutRoutine = void (*)(void* owner, TextReport& report, double nota);

// The grid a layout writes into the report component before opening it.  A setting left empty
// keeps the value the host configured in its component.
struct PageSettings {
    std::optional<int> linhas;
    std::optional<int> colunas;
    std::optional<TextReport::Lpp> lpp;
    std::optional<TextReport::Fonte> fonte;
    std::optional<bool> usaGerenciador;
    // The name of the layout's form (FormCatalogue.h): written with the settings, so the
    // component knows which form's calibration and alignment page are in force.
    const char* layout = nullptr;
};

// A form of a layout under its name.
template <typename Form>
Form named(Form form, const char* layout) {
    form.page.layout = layout;
    return form;
}

// A place on the grid: line, column and attribute set (0: the default attributes).  Line 0
// means the layout does not print the value.
struct At {
    int line = 0;
    int column = 0;
    int attributes = 0;
};

// A fixed text of a layout at a fixed place (the asterisk fill of a form that is not the last).
struct FixedText {
    int line = 0;
    int column = 0;
    QString text;
    int attributes = 0;
};

// Message of a note whose items do not fit the form.
QString tooManyItemsMessage();
// Warning of the continuous layouts when the note's company cannot be read, and its caption.
QString noteNotFoundMessage();
QString warningCaption();

class NotePrintJob {
public:
    // `owner` is the host's owner argument, kept for the layouts that read the host's form.
    NotePrintJob(void* owner, TextReport& report, double nota);
    // Frees the job's queries; a report this job opened and did not close is abandoned, so that
    // nothing of it is output and the component accepts the host's next job.
    ~NotePrintJob();
    NotePrintJob(const NotePrintJob&) = delete;
    NotePrintJob& operator=(const NotePrintJob&) = delete;

    void* owner() const { return owner_; }
    // The owner as the host's goods-receipt form (the client-route layouts); a job called
    // without one fails with std::invalid_argument.
    HostNoteForm& hostForm() const;
    TextReport& report() const { return report_; }
    double nota() const { return nota_; }

    // --- statements --------------------------------------------------------------------------
    // Opens a statement on the module's database with every parameter bound to the note as a
    // floating-point value.  The job keeps the query until it ends.
    db::Query& open(const QStringList& sql);
    // The same, with the named parameters (letter case ignored) bound to the given values
    // (texts, numbers; a null value binds null); every other parameter is bound to the note.
    using Values = std::vector<std::pair<QString, QVariant>>;
    db::Query& open(const QStringList& sql, const Values& values);
    // The note's company (empty when the note has none or does not exist).  Database errors
    // go to the caller.
    std::optional<double> company();
    // The company for the continuous layouts: a failing lookup shows the warning "Nota Fiscal
    // não encontrada para impressão." and gives no company, and the job goes on.
    std::optional<double> companyOrWarn();
    // Sends the printed mark (USO_INTERNO = 'I') and commits it.
    void markPrinted(const QString& comment = QStringLiteral("/*PRG#7783*/"));

    // --- report ------------------------------------------------------------------------------
    void writeSettings(const PageSettings& settings);
    // ABRIR.  A report this job opened is abandoned if the job ends without closing it.
    void openReport();
    // IMP (no attributes) or IMPF.
    void print(int line, int column, const QString& text, int attributes = 0);
    void print(const At& at, const QString& text);
    void print(const std::vector<FixedText>& texts);
    // NOVA PÁGINA.
    void newPage();
    // SETUP when the component's Tag is 0, then Tag = 1: the set-up dialog is shown once per
    // component, not once per note.  When the user cancels it the component abandons the
    // report and the job ends with the silent abort (nothing printed, nothing marked).
    void setupOnce();
    // FECHAR.
    void closeReport();
    // Abandons the report this job opened: nothing of it is output.
    void abandonReport();

    // The line limit of the single-form layouts: more lines than `limit` show "A nota possui
    // mais itens que o permitido!", abandon the report and end the job silently (the note is
    // not marked).
    void enforceLineLimit(int lines, int limit);

    // Runs `body`, then the clean-up of the continuous layouts (SETUP once, FECHAR), which runs
    // also when `body` fails, so whatever was placed is still output; the failure then goes on.
    void runThenClose(const std::function<void()>& body);

private:
    void bind(db::Query& query) const;
    void cleanUp();

    void* owner_;
    TextReport& report_;
    double nota_;
    bool opened_ = false;  // this job opened the report that is open
    std::vector<std::unique_ptr<db::Query>> queries_;
};

// Ends the calling layout after a delegated one has printed the note: the delegated layout runs
// with the same three arguments and the job ends with the silent abort.
[[noreturn]] void delegateTo(LayoutRoutine layout, const NotePrintJob& job);

}  // namespace trevalto::printing
