// print: prints goods-receipt notes through one of the module's print exports, with one report
// component kept across all the notes of the call, as the ERP keeps it: the set-up dialog shows
// once, for the first note.  Each note is printed from the host's goods-receipt form opened on it
// (the owner argument that the client-route and numbering layouts read).
#include <trevalto/print_exports.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>
#include <vector>

#include "Commands.h"
#include "ModuleLibrary.h"
#include "NoteFormStandIn.h"
#include "platform/Settings.h"
#include "platform/report/GridReport.h"

namespace trevalto::host {

namespace {

// The print command line, parsed: the export's name, the note keys in the order given, and the
// output choices applied to every note.
struct PrintArguments {
    QString exportName;
    std::vector<double> notes;
    QString output;
    QString printer;
    bool preview = false;
    bool grid = false;
    // Chosen on the goods-receipt form in place of the note's own.
    std::optional<double> client, carrier, property;
};

// The print exports of the module, as the ERP calls them: nothing else of the module is called
// as one.
const QStringList& printExports() {
    // parsePrintArguments refuses any export name not in this list and shows the list in its
    // error.
    static const QStringList names = {
        QStringLiteral("ex_imprime_nota_entrada_quenvar"),
        QStringLiteral("ex_imprime_nota_entrada_quenvar_continuo"),
        QStringLiteral("ex_imprime_nota_entrada_quenvar_tamberu"),
        QStringLiteral("ex_imprime_nota_entrada_quenvar_corvide"),
        QStringLiteral("ex_imprime_nota_entrada_quenvar_sorelo"),
        QStringLiteral("ex_imprime_nota_entrada_quenvar_valonde"),
        QStringLiteral("ex_imprime_nota_entrada_nerivol"),
        QStringLiteral("ex_ImprimeNotaEntradaFendral"),
        QStringLiteral("ex_ImpressaoNotaEntradaIrvesca"),
        QStringLiteral("ex_imprime_nota_entrada_lumbaro"),
        QStringLiteral("ex_imprime_nota_entrada_belvino"),
        QStringLiteral("ex_imprime_nota_entrada_pashtel"),
        QStringLiteral("ex_imprime_nota_entrada_durmeno"),
        QStringLiteral("ex_imprime_nota_entrada_jolvena"),
        QStringLiteral("ex_ImpressaoNotaEntradaHarvento"),
        QStringLiteral("ex_imprime_nota_entrada_ostrelin"),
        QStringLiteral("ex_ImprimeNotaEntradaOstrelinNovo"),
        QStringLiteral("ex_imprime_nota_entrada_kestrano"),
    };
    return names;
}

double number(const QString& option, const QString& value) {
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok) throw HostError(QStringLiteral("print: %1 needs a number").arg(option));
    return n;
}

PrintArguments parsePrintArguments(const QStringList& arguments) {
    PrintArguments p;
    for (int i = 0; i < arguments.size(); ++i) {
        QString a = arguments[i];
        QString value;
        // Options with a value take it after = or as the next argument, so --output=a.pdf and
        // --output a.pdf are the same; such an option at the end with no value is an error.
        const bool takesValue =
            a.startsWith(QLatin1String("--output")) || a.startsWith(QLatin1String("--printer")) ||
            a.startsWith(QLatin1String("--client")) || a.startsWith(QLatin1String("--carrier")) ||
            a.startsWith(QLatin1String("--property"));
        if (takesValue) {
            const int eq = a.indexOf(QLatin1Char('='));
            if (eq > 0) {
                value = a.mid(eq + 1);
                a = a.left(eq);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                throw HostError(QStringLiteral("%1 needs a value").arg(a));
            }
        }
        if (a == QLatin1String("--output")) {
            p.output = value;
        } else if (a == QLatin1String("--printer")) {
            p.printer = value;
        } else if (a == QLatin1String("--client")) {
            p.client = number(a, value);
        } else if (a == QLatin1String("--carrier")) {
            p.carrier = number(a, value);
        } else if (a == QLatin1String("--property")) {
            p.property = number(a, value);
        } else if (a == QLatin1String("--preview")) {
            p.preview = true;
        } else if (a == QLatin1String("--grid")) {
            p.grid = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            throw HostError(QStringLiteral("print: unknown option %1").arg(a));
        } else if (p.exportName.isEmpty()) {
            p.exportName = a;
        } else {
            bool ok = false;
            const double note = a.toDouble(&ok);
            if (!ok) throw HostError(QStringLiteral("print: \"%1\" is not a note key").arg(a));
            p.notes.push_back(note);
        }
    }
    // Both an export and at least one note key are required; the message adds the print command's
    // synopsis.
    if (p.exportName.isEmpty() || p.notes.empty())
        throw HostError(QStringLiteral("print needs an export and at least one note\n\n%1")
                            .arg(findCommand(QStringLiteral("print"))->synopsis));
    // The name must match an entry exactly, case included, since contains compares
    // case-sensitively here.
    if (!printExports().contains(p.exportName))
        throw HostError(
            QStringLiteral("print: \"%1\" is not a print export; the print exports are:\n  %2")
                .arg(p.exportName, printExports().join(QStringLiteral("\n  "))));
    // The suffix is compared in lower case, so nota.PDF passes.
    if (!p.output.isEmpty()) {
        const QString suffix = QFileInfo(p.output).suffix().toLower();
        if (suffix != QLatin1String("txt") && suffix != QLatin1String("prn") &&
            suffix != QLatin1String("pdf"))
            throw HostError(
                QStringLiteral("print: the output file must end in .txt, .prn or .pdf"));
    }
    return p;
}

// The file of one note: the given name, or with several notes the name with the note's key
// before the extension (out/nota.txt: out/nota-1001.txt, out/nota-1002.txt...).
QString fileFor(const QString& output, double note, bool several) {
    // completeBaseName drops only the last suffix, so out/nota.v2.txt becomes
    // out/nota.v2-1001.txt.
    if (!several) return output;
    const QFileInfo info(output);
    const QString name =
        QStringLiteral("%1-%2.%3").arg(info.completeBaseName(), noteKeyText(note), info.suffix());
    return info.dir().filePath(name);
}

}  // namespace

int runPrint(HostContext& context, const QStringList& arguments) {
    // The arguments are checked and the export resolved before any report is set up, so a bad
    // command line prints nothing.
    const PrintArguments p = parsePrintArguments(arguments);
    const auto print =
        context.module.require<trevalto_print_export>(p.exportName.toUtf8().constData());

    // The report takes its default device and that device's timeout from the settings, and the
    // settings file's path as arquivoCalibracao.
    const Settings settings = Settings::load();
    report::GridReportConfig config;
    config.dispositivoPadrao = settings.printerDevice.toStdString();
    config.tempoLimiteDispositivo = settings.printerDeviceTimeout;
    config.arquivoCalibracao = settings.path;
    report::GridReport report(config);
    // escolha gives the report's current output choice, which is changed and set back as a whole.
    report::OutputChoice choice = report.escolha();
    // The printer is replaced only when --printer is given, while preview and grid always follow
    // the command line.
    if (!p.printer.isEmpty()) choice.impressora = p.printer.toStdString();
    choice.visualizar = p.preview;
    choice.grade = p.grid;
    report.setEscolha(choice);

    QTextStream& out = context.out;
    int status = 0;
    for (double note : p.notes) {
        const QString key = noteKeyText(note);
        QString file;
        if (!p.output.isEmpty()) {
            // The host's output choice, whatever the set-up dialog of the first note chose.
            file = fileFor(p.output, note, p.notes.size() > 1);
            // The file is removed first so that its existence after the print shows this note
            // produced it; otherwise nothing printed is reported.
            QFile::remove(file);
            // The choice is read again for each note, so only the file changes and whatever else
            // the dialog chose is kept.
            report::OutputChoice c = report.escolha();
            c.arquivo = file.toStdString();
            report.setEscolha(c);
        }
        try {
            // The goods-receipt form on the note, with the choices of the command line.
            std::optional<NoteFormStandIn> form = NoteFormStandIn::open(context.conn, note);
            if (form) {
                // Client and carrier are set only when given, leaving the note's own otherwise.
                // property is always copied; unset, it makes PropriedadeRural read the note's
                // column.
                if (p.client) form->client = p.client;
                if (p.carrier) form->carrier = p.carrier;
                form->property = p.property;
            }
            // A key with no note still calls the export, with a null form.
            print(form ? static_cast<HostNoteForm*>(&*form) : nullptr, &report, note);
            context.module.check(p.exportName.toUtf8().constData());
        } catch (const HostError& e) {
            out << "note " << key << ": " << QString::fromUtf8(e.what()) << '\n';
            status = 1;
            continue;
        }
        // Without --output only done is reported, since there is no file to look for.
        if (file.isEmpty())
            out << "note " << key << ": done\n";
        else if (QFileInfo::exists(file))
            out << "note " << key << ": " << file << '\n';
        else
            out << "note " << key << ": nothing printed\n";
    }
    out.flush();
    // The status is 0 only when no note raised an error; a note with nothing printed does not
    // change it.
    return status;
}

}  // namespace trevalto::host
