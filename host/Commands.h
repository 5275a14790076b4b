#pragma once

#include <libpq-fe.h>

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

#include "HostOptions.h"

class QWidget;

namespace trevalto::host {

/// Whether Qt runs without a display (the offscreen or minimal platform).
bool headless();
/// The visible top-level window of that object name, or none.
QWidget* janelaVisivel(const char* nome);
/// Lets the event loop run the work a click or a key queued (three passes).
void processaEventos();

/// Finds an item on the register's browse by the browse's own search ("Código" equal to the
/// code) and selects its row: an empty text, or why it could not.
QString localizaNoRegistro(QWidget* browse, const QString& codigo, bool servico);

class ModuleLibrary;

// What a command works with: the host's connection, the attached module, the options.
struct HostContext {
    PGconn* conn;
    ModuleLibrary& module;
    const HostOptions& options;
    QTextStream& out;
};

// A command of the host. run() returns the exit status; a HostError it throws is printed.
struct Command {
    QString name;
    QString synopsis;
    QString description;
    int (*run)(HostContext& context, const QStringList& arguments);
};

// The host's commands, in the order the usage lists them. A new command is one more row here
// and its function.
const std::vector<Command>& commands();
const Command* findCommand(const QString& name);

// info: the module's connection parameters (password masked), active language, company.
int runInfo(HostContext& context, const QStringList& arguments);

// push material|product|family CODE [--operation I|U]: pushes one record to the integration
// API as an editor does after saving it, and prints the result and the exchange's log row.
int runPush(HostContext& context, const QStringList& arguments);

// push --pending [--resource NAME]: sends again the record of every pending failure of the
// integration log (of one resource), with a progress bar on a terminal and a summary at the end.
int runPushPending(HostContext& context, const QStringList& arguments);

// pending [--screenshot FILE]: opens the module's "Pendências de Integração" screen (modal on a
// display; headless, it is shown, optionally photographed, and closed).
int runPending(HostContext& context, const QStringList& arguments);

// families [--modeless] [--screenshots DIR]: the module's family browse (Ex_F_Familia);
// families complete CODE [--screenshots DIR]: the family's editor in its completion mode when the
// family lacks a default of a new material (TrevaltoModule_CompleteFamily). Without a display,
// what is shown is written as PNG files into DIR and closed.
int runFamilies(HostContext& context, const QStringList& arguments);

// print EXPORT NOTE... [--output FILE] [--printer QUEUE] [--preview] [--client CODE]
// [--carrier CODE] [--property ID]: the notes through one print export, with one report component
// kept across them, each from the goods-receipt form opened on it.
int runPrint(HostContext& context, const QStringList& arguments);

// print-alignment LAYOUT [--printer QUEUE] [--output FILE] [--preview]: the alignment page of a
// layout's form (AlignmentCommand.cpp).
int runPrintAlignment(HostContext& context, const QStringList& arguments);

// register [--modeless] [--screenshots DIR]: the supplies register as the ERP opens it
// (Ex_F_Suprimentos), modal unless --modeless. With --screenshots the host takes the register
// through its usual views and writes each as a PNG into DIR, then closes it (the way it is shown
// where there is no display).
int runRegister(HostContext& context, const QStringList& arguments);

// register new|change|show|delete ...: one item created, changed, shown or deleted through the
// register's browse and material editor (RegisterEditCommand.cpp).
int runRegisterEdit(HostContext& context, const QStringList& arguments);

// register block|copy ...: one item blocked or released with a reason, or copied under a new
// code, through the register's browse and its dialogs (RegisterCopyCommand.cpp).
int runRegisterCopy(HostContext& context, const QStringList& arguments);

// register export FILE [--service] [--search FIELD OPERATOR VALUE]: the browse's whole list,
// searched as asked, written by its "E&xportar" to FILE (.csv or .xlsx) (RegisterExportCommand.cpp).
int runRegisterExport(HostContext& context, const QStringList& arguments);

}  // namespace trevalto::host
