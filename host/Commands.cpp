/*
 * Holds the host's command table, the info and push commands, and the helpers the screen-driving
 * commands share. commands() builds the table once, and findCommand() and the usage text both read
 * from it. runInfo parses the module's "KEY=VALUE" info text. runPush has the module push one
 * record, then reads that record's newest integration-log row straight from the database over the
 * host's own libpq connection.
 */
#include "Commands.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

#include "ModuleLibrary.h"

namespace trevalto::host {

const std::vector<Command>& commands() {
    // A function-local static is built on the first call and lives until exit, so the pointers
    // findCommand() hands out stay valid for the whole run.
    static const std::vector<Command> table{
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("prints the module's connection parameters (password masked), its active "
                        "language and the session's company"),
         &runInfo},
        {QStringLiteral("push"),
         QStringLiteral("push material|product|family CODE [--operation I|U]\n"
                        "      push --pending [--resource NAME]"),
         QStringLiteral(
             "pushes one record to the integration API \"TrevaltoWebhooks\" as the editors "
             "do after a save, and prints the result and the exchange's log row;\n"
             "      with --pending, sends again the record of every pending failure of the "
             "integration log\n"
             "      (of one resource), oldest first, with a progress bar on a terminal and a "
             "summary;\n"
             "      exit status 0 when every one was resolved"),
         &runPush},
        {QStringLiteral("pending"), QStringLiteral("pending [--screenshot FILE]"),
         QStringLiteral(
             "opens the module's screen \"Pendências de Integração\"; without a display it is "
             "shown,\n"
             "      written to FILE (PNG) when asked, and closed"),
         &runPending},
        {QStringLiteral("families"),
         QStringLiteral("families [--modeless] [--screenshots DIR]\n"
                        "      families complete CODE [--screenshots DIR]"),
         QStringLiteral(
             "opens the module's family register (Ex_F_Familia), modally unless --modeless;\n"
             "      complete opens the family's editor in its completion mode when the family\n"
             "      lacks a default of a new material, as leaving the material editor's family\n"
             "      field does; --screenshots writes the browse and each tab of the editor (or\n"
             "      of the completion mode) as PNG files into DIR and closes them (needed where\n"
             "      there is no display)"),
         &runFamilies},
        {QStringLiteral("print"),
         QStringLiteral("print EXPORT NOTE... [--output FILE] [--printer QUEUE] [--preview]\n"
                        "      [--grid] [--client CODE] [--carrier CODE] [--property ID]"),
         QStringLiteral(
             "prints goods-receipt notes (keys SEQUENCIAL_NOTA_ENTRADA) through a print export\n"
             "      of the module, one report component for all of them (the set-up dialog shows\n"
             "      once); --output writes each note to a file (.txt plain text, .prn ESC/P,\n"
             "      .pdf; with several notes the key goes before the extension), --printer\n"
             "      names the CUPS queue (a .prn file gets that queue's calibration),\n"
             "      --preview shows the preview window, --grid shows it (and a .pdf file) on\n"
             "      the form's grid with the block frames, the form's scan and the\n"
             "      calibration; each note is\n"
             "      printed from the host's goods-receipt form opened on it, whose client,\n"
             "      carrier and rural property are the note's unless --client, --carrier or\n"
             "      --property choose others"),
         &runPrint},
        {QStringLiteral("print-alignment"),
         QStringLiteral("print-alignment LAYOUT [--printer QUEUE | --output FILE] [--preview]"),
         QStringLiteral(
             "prints the alignment page of a layout's pre-printed form (quenvar, sorelo,\n"
             "      kestrano...): crosses at the grid's corners and at the first cell of each\n"
             "      block with their line and column beside them, a first page as the grid\n"
             "      places them and a second moved by the printer's calibration of the settings\n"
             "      file; --printer names the CUPS queue (the device, for a form printed without\n"
             "      the spooler), --output writes the pages to a file (.txt, .prn as that printer\n"
             "      receives them, .pdf); no note is read or changed"),
         &runPrintAlignment},
        {QStringLiteral("register"),
         QStringLiteral(
             "register [--modeless] [--screenshots DIR]\n"
             "      register new material|service [COLUMN=VALUE...] [--screenshots DIR]\n"
             "      register change|show CODE [--service] [COLUMN=VALUE...] "
             "[--screenshots DIR]\n"
             "      register delete CODE [--service]\n"
             "      register billing CODE [COLUMN=VALUE...] [--screenshots DIR]\n"
             "      register block CODE REASON [--service] [--screenshots DIR]\n"
             "      register copy CODE [NEW_CODE] [--service] [--screenshots DIR]\n"
             "      register export FILE [--service] [--search FIELD OPERATOR VALUE]"),
         QStringLiteral(
             "opens the supplies register as the ERP does (Ex_F_Suprimentos), modally unless\n"
             "      --modeless; --screenshots takes it through materials, a blocked row, a search\n"
             "      and services, writes each view as a PNG into DIR and closes it (needed where\n"
             "      there is no display); new, change, show and delete work on one item through\n"
             "      the browse and the material editor: the values are typed into the editor's\n"
             "      controls by the column each edits (NOME=..., PESO_LIQUIDO=2,5, XYZ=Y), a new\n"
             "      item is written on entering the \"Compra\" tab, a change with \"&Grava\";\n"
             "      --screenshots writes every tab of the editor into DIR; billing types the\n"
             "      values into the \"Faturamento\" tab (HABILITA_FATURAMENTO=1 CODIGO_LINHA=20\n"
             "      CODIGO_GRUPO_ICMS=1), presses \"Gerar Produto\" and writes that tab; block "
             "presses\n"
             "      \"&Bloquear\" (or \"Des&bloquear\") on the item and gives the reason's code;\n"
             "      copy copies the item under NEW_CODE or the code the dialog proposes and\n"
             "      prints it; --screenshots writes the reason or copy dialog into DIR; export\n"
             "      searches the browse (FIELD by its column, NOME, or its entry, OPERATOR\n"
             "      Contendo, Iniciado, Finalizado, =, <, <=, >, >=, <>), presses \"E&xportar\"\n"
             "      and writes the whole list with the grid's columns to FILE (.csv: UTF-8, ';'\n"
             "      and decimal comma; .xlsx: an Excel workbook)"),
         &runRegister},
    };
    return table;
}

const Command* findCommand(const QString& name) {
    // The search is linear and exact, including case; the first row with that name wins, and an
    // unknown name gives nullptr.
    for (const Command& c : commands())
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// Only 2 and 3 have names of their own; every other value reads as Portuguese, including 1 and the
// 0 that toInt() gives for text that is not a number.
QString languageName(int language) {
    switch (language) {
        case 2:
            return QStringLiteral("Spanish");
        case 3:
            return QStringLiteral("English");
        default:
            return QStringLiteral("Portuguese");
    }
}

}  // namespace

int runInfo(HostContext& context, const QStringList& arguments) {
    if (!arguments.isEmpty()) throw HostError(QStringLiteral("info takes no arguments"));
    // The info text is one "KEY=VALUE" per line, and "PARAMS=N" means the next N lines are the
    // parameters. For "STATE=x", "PARAMS=2", "host=a", "port=5432" the parameters are the last two
    // lines. Lines with other keys are skipped.
    const QStringList lines = context.module.info().split(QLatin1Char('\n'));
    QString state, language, company, companyName;
    QStringList params;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == QLatin1String("STATE"))
            state = value;
        else if (key == QLatin1String("LANGUAGE"))
            language = value;
        else if (key == QLatin1String("COMPANY"))
            company = value;
        else if (key == QLatin1String("COMPANY NAME"))
            companyName = value;
        else if (key == QLatin1String("PARAMS")) {
            // mid() stops at the end of the list, so a count larger than the lines that are left
            // takes only what is there. Parsing stops here, so keys after the parameters are never
            // read.
            params = lines.mid(i + 1, value.toInt());
            break;
        }
    }
    QTextStream& out = context.out;
    out << "module: " << context.module.path() << " (" << state << ")\n";
    out << "parameters:\n";
    for (const QString& p : params) out << "  " << p << '\n';
    out << "active language: " << language << " (" << languageName(language.toInt()) << ")\n";
    out << "company: " << company << " - " << companyName << '\n';
    out.flush();
    return 0;
}

int runPush(HostContext& context, const QStringList& arguments) {
    // --pending anywhere in the arguments hands the whole list to runPushPending, whatever else it
    // holds.
    if (arguments.contains(QStringLiteral("--pending"))) return runPushPending(context, arguments);
    QStringList args = arguments;
    QString operation = QStringLiteral("I");
    // Only the first --operation and its value are taken out of the list. The value is
    // upper-cased, so "u" counts as "U".
    const int op = args.indexOf(QStringLiteral("--operation"));
    if (op >= 0) {
        if (op + 1 >= args.size()) throw HostError(QStringLiteral("--operation needs I or U"));
        operation = args[op + 1].toUpper();
        args.remove(op, 2);
    }
    // With --operation gone, exactly two words must remain: the record's kind and its code.
    if (args.size() != 2 || !QStringList{QStringLiteral("material"), QStringLiteral("product"),
                                         QStringLiteral("family")}
                                 .contains(args[0]))
        throw HostError(
            QStringLiteral("usage: push material|product|family CODE [--operation I|U]"));
    if (operation != QLatin1String("I") && operation != QLatin1String("U"))
        throw HostError(QStringLiteral("--operation is I or U"));

    const QString result = context.module.push(args[0], args[1], operation);
    QTextStream& out = context.out;
    out << "result: " << result << '\n';

    // The newest exchange logged for this record, read as any other client would; the module
    // logs the key as the number it is ("007" as 7).
    QString logged = args[1].trimmed();
    // Worked cases: "007" parses as 7 and becomes "7", and "12.0" becomes "12". "1.5" keeps its
    // fraction, so it is left as written, and "ABC" does not parse. The 1e15 bound keeps the value
    // a whole number that a double holds exactly and that fits in qint64.
    bool number = false;
    const double value = logged.toDouble(&number);
    if (number && value == std::trunc(value) && std::fabs(value) < 1e15)
        logged = QString::number(qint64(value));
    const QByteArray key = logged.toUtf8();
    const char* values[] = {key.constData()};
    // The key goes in as the text parameter $1 with no declared type. Ordering by id descending
    // with limit 1 gives the newest exchange.
    PGresult* r = PQexecParams(
        context.conn,
        "select l.id_integracao_log, to_char(l.timestamp_log, 'DD/MM/YYYY HH24:MI:SS'), "
        "l.identificador, l.situacao, l.resolve_integracao, l.json_envio, l.json_retorno "
        "from quelt_mat.integracao_log l where l.chave = $1 order by l.id_integracao_log desc "
        "limit 1",
        1, nullptr, values, nullptr, nullptr, 0);
    // A failed query is treated like zero rows and prints the "no log row" line; PQclear runs in
    // either case.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
        const char* labels[] = {"log row", "time", "operation", "outcome",
                                "pending", "sent", "reply"};
        // The seven labels follow the order of the select's columns.
        for (int c = 0; c < 7; ++c)
            out << "  " << labels[c] << ": " << QString::fromUtf8(PQgetvalue(r, 0, c)) << '\n';
    } else {
        out << "  (no log row for this record)\n";
    }
    PQclear(r);
    out.flush();
    // The exit status is 0 only when the module answered exactly "OK"; any other text gives 1.
    return result == QLatin1String("OK") ? 0 : 1;
}

bool headless() {
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

QWidget* janelaVisivel(const char* nome) {
    // Gives the first top-level widget with that object name that is visible; hidden windows of
    // the same name are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

void processaEventos() {
    // Three passes let events posted while an earlier pass was being handled run too. The count is
    // fixed, not "until idle".
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace trevalto::host
