// print-alignment: the alignment page of a layout's pre-printed form, printed through a report
// component as the set-up dialog's "Página de alinhamento" prints it: the form's grid and blocks
// come from the module (ex_descreve_formulario); the first page as the grid places the marks, the
// second moved by the printer's calibration of the settings file.  No note is read or changed.
#include <trevalto/print_exports.h>

#include <QFileInfo>
#include <QTextStream>

#include "Commands.h"
#include "ModuleLibrary.h"
#include "platform/Settings.h"
#include "platform/report/AlignmentPage.h"
#include "platform/report/Calibration.h"
#include "platform/report/GridReport.h"

namespace trevalto::host {

// Takes one layout word, and --output and --printer each with a value, given either as
// "--printer=lp0" or as the word after the option; --preview is a plain flag. For example,
// "quenvar --printer lp0" gives the layout quenvar and the printer lp0.
int runPrintAlignment(HostContext& context, const QStringList& arguments) {
    QString layout, printer, output;
    bool preview = false;
    for (int i = 0; i < arguments.size(); ++i) {
        QString a = arguments[i];
        QString value;
        // Only these two options carry a value. Cutting `a` down to the text before '=' lets the
        // comparisons below match "--output=page.pdf" as "--output".
        if (a.startsWith(QLatin1String("--output")) || a.startsWith(QLatin1String("--printer"))) {
            const int eq = a.indexOf(QLatin1Char('='));
            if (eq > 0) {
                value = a.mid(eq + 1);
                a = a.left(eq);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                // A value-taking option that is the last word, with no '=', has nothing to take.
                throw HostError(QStringLiteral("%1 needs a value").arg(a));
            }
        }
        if (a == QLatin1String("--output"))
            output = value;
        else if (a == QLatin1String("--printer"))
            printer = value;
        else if (a == QLatin1String("--preview"))
            preview = true;
        else if (a.startsWith(QLatin1String("--")))
            throw HostError(QStringLiteral("print-alignment: unknown option %1").arg(a));
        else if (layout.isEmpty())
            layout = a;
        else
            throw HostError(QStringLiteral("print-alignment takes one layout\n\n%1")
                                .arg(findCommand(QStringLiteral("print-alignment"))->synopsis));
    }
    // The usage error quotes the command's synopsis from the command table.
    if (layout.isEmpty())
        throw HostError(QStringLiteral("print-alignment needs a layout\n\n%1")
                            .arg(findCommand(QStringLiteral("print-alignment"))->synopsis));
    if (!output.isEmpty()) {
        // The extension is lower-cased before the check, so "PAGE.PDF" is accepted; only .txt,
        // .prn and .pdf pass.
        const QString suffix = QFileInfo(output).suffix().toLower();
        if (suffix != QLatin1String("txt") && suffix != QLatin1String("prn") &&
            suffix != QLatin1String("pdf"))
            throw HostError(
                QStringLiteral("print-alignment: the output file must end in .txt, .prn or .pdf"));
    }

    // The report's default device and its timeout come from the settings. The calibration file is
    // the settings file itself, read from its path.
    const Settings settings = Settings::load();
    report::GridReportConfig config;
    config.dispositivoPadrao = settings.printerDevice.toStdString();
    config.tempoLimiteDispositivo = settings.printerDeviceTimeout;
    config.arquivoCalibracao = settings.path;
    config.tituloTrabalho = "Trevalto - alinhamento";
    report::GridReport report(config);

    const auto describe = context.module.require<trevalto_describe_form>("ex_descreve_formulario");
    // describe() returns nonzero only when the layout names a form. The module's check runs right
    // after the call, before `found` is looked at.
    const int found = describe(layout.toUtf8().constData(), &report);
    context.module.check("ex_descreve_formulario");
    if (!found) {
        const auto names = context.module.require<trevalto_form_names>("ex_formularios");
        // The module lists the forms one per line. Trimming and replacing each newline indents
        // them under the message, so "a\nb\n" becomes "a\n  b" after the "  " that the message
        // already supplies.
        throw HostError(
            QStringLiteral("print-alignment: \"%1\" is not a layout's form; the forms are:\n  %2")
                .arg(layout, QString::fromUtf8(names()).trimmed().replace(QLatin1Char('\n'),
                                                                          QStringLiteral("\n  "))));
    }

    // The printer: a CUPS queue when the form is printed through the spooler, else a device.
    report::OutputChoice choice = report.escolha();
    // Without --printer, the choice keeps what escolha() proposed. With it, the name goes to the
    // spooler queue or to the device, whichever way this form is printed.
    if (!printer.isEmpty()) {
        if (report.UsaGerenciadorImpr())
            choice.impressora = printer.toStdString();
        else
            choice.dispositivo = printer.toStdString();
    }
    // An empty file name means the pages are not written to a file.
    choice.arquivo = output.toStdString();
    choice.visualizar = preview;

    // Any std::exception from printing is rethrown as a HostError with the same text, so it is
    // reported the way every other command error is.
    try {
        report.imprimirAlinhamento(choice);
    } catch (const std::exception& e) {
        throw HostError(QString::fromUtf8(e.what()));
    }
    // The summary names where the pages went: the output file when one was given, else the
    // report's printer for this choice.
    QTextStream& out = context.out;
    out << "alignment page of " << layout << " ("
        << report::AlignmentPage::describe(report.calibracao(choice), report.modelo(choice))
        << "): " << (output.isEmpty() ? report.impressora(choice) : output) << '\n';
    out.flush();
    return 0;
}

}  // namespace trevalto::host
