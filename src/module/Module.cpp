#include "module/Module.h"

#include <QApplication>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "integration/Conexao.h"
#include "module/DataModuleLibrary.h"
#include "module/TF_Erro.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"

namespace trevalto::module {

TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

namespace {

ModuleState currentState = ModuleState::NotLoaded;

// Never destroyed: the library's unload (a static destructor) still walks it, after the
// function-local statics created later than the load have been destroyed.
std::vector<QPointer<QObject>>& owned() {
    static auto* objects = new std::vector<QPointer<QObject>>();
    return *objects;
}

template <typename T>
void release(T*& global) {
    T* object = global;
    global = nullptr;  // the reference first, then the object
    delete object;
}

// Marks the session rows that carry the connection parameters.
QString marker() { return QStringLiteral("*BDE*"); }

}  // namespace

ModuleState ModuleApplication::state() { return currentState; }

void ModuleApplication::load(const QString& hostFolder) {
    if (currentState == ModuleState::Loaded || currentState == ModuleState::Attached) return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::logic_error("the module needs the host's QApplication before it is loaded");
    // The icons of the toolbars, before the first form is made.
    ui::installIconTheme();
    // The error dialog, the data module (its database "Data_Base" must exist before the lookup
    // dialogs, whose queries name it), then the global lookup dialogs.
    F_Erro = new TF_Erro();
    DataModule_Library = new TDataModule_Library(nullptr, hostFolder);
    framework::LookupDialogs::create();
    text::formatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    currentState = ModuleState::Loaded;
}

void ModuleApplication::shutDown() {
    if (currentState != ModuleState::Loaded && currentState != ModuleState::Attached) return;
    ui::setExceptionHandler({});
    // In the order of creation in the original: the lookup dialogs, the error dialog, the
    // data module.
    framework::LookupDialogs::destroy();
    release(F_Erro);
    release(DataModule_Library);
    // The integration push keeps its own connections open between pushes.
    integration::closeIdleConnections();
    currentState = ModuleState::ShutDown;
}

void ModuleApplication::unload() {
    shutDown();
    auto& objects = owned();
    // Last adopted first; an object may own or free others.
    while (!objects.empty()) {
        QPointer<QObject> o = objects.back();
        objects.pop_back();
        delete o.data();
    }
    currentState = ModuleState::NotLoaded;
}

void ModuleApplication::adopt(QObject* object) {
    auto& objects = owned();
    std::erase_if(objects, [](const QPointer<QObject>& p) { return p.isNull(); });
    objects.emplace_back(object);
}

int ModuleApplication::ownedCount() {
    int n = 0;
    for (const auto& p : owned()) n += p.isNull() ? 0 : 1;
    return n;
}

void ModuleApplication::setAttached() { currentState = ModuleState::Attached; }

QString readSessionParameters(db::Database& database) {
    QStringList lines;
    {
        db::Query q(database);
        q.setSql(QStringLiteral(
            "select * from quelt.quelt_session where name like '*BDE*%' order by n_value"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QString name = q.fieldByName(QStringLiteral("name")).asString();
            name.remove(marker(), Qt::CaseSensitive);
            lines << name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString();
        }
    }
    // The password must not stay in the table.
    db::Query d(database);
    d.setSql(QStringLiteral("delete from quelt.quelt_session where name like '*BDE*%'"));
    d.execSql();
    return lines.join(QStringLiteral("\r\n"));
}

void DBSync(PGconn* handle) {
    if (ModuleApplication::state() != ModuleState::Loaded &&
        ModuleApplication::state() != ModuleState::Attached)
        throw std::logic_error("DBSync: the module is not loaded");
    // No application window handle to create: Qt windows need none.
    ui::setExceptionHandler([](const std::exception& error) {
        if (F_Erro)
            F_Erro->Translate(nullptr, error);
        else
            ui::showError(QString::fromUtf8(error.what()));
    });
    ModuleApplication::setAttached();

    db::Database& database = DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    if (handle == nullptr)
        throw db::DatabaseError(QStringLiteral("Invalid database handle"),
                                db::ErrorKind::Connection);
    database.bindHandle(handle);

    const QString text = readSessionParameters(database);

    // The list is replaced while the connection is unbound, as a whole.
    database.bindHandle(nullptr);
    database.params().setText(text);
    database.bindHandle(handle);

    bool ok = false;
    const int language = database.params().value(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? language : 1);
}

QStringList maskedParams(const db::Params& params) {
    QStringList out;
    for (const QString& line : params.lines()) {
        const QString name = db::Params::nameOf(line);
        const bool secret = name.compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0;
        if (secret && line.size() > name.size() + 1)
            out << name + QStringLiteral("=********");
        else
            out << line;
    }
    return out;
}

ModuleInfo moduleInfo() {
    ModuleInfo info;
    info.state = ModuleApplication::state();
    if (!DataModule_Library) return info;
    info.language = DataModule_Library->siLangDispatcher_Main.activeLanguage();
    info.params = maskedParams(DataModule_Library->Database1.params());
    if (info.state == ModuleState::Attached && DataModule_Library->Database1.connected()) {
        info.company = database::EmpresaAtual();
        info.companyName = database::NomeEmpresa(info.company);
        info.hasCompany = true;
    }
    return info;
}

}  // namespace trevalto::module
