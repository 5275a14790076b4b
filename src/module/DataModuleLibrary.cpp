#include "module/DataModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/Settings.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::module {

TDataModule_Library::TDataModule_Library(QObject* parent, const QString& hostFolder)
    : QObject(parent) {
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main.setObjectName(QStringLiteral("siLangDispatcher_Main"));
    cxLocalizer.setObjectName(QStringLiteral("cxLocalizer"));
    // Only the company has a built-in default; server, user and password are configuration
    // (handed over by the host, or libpq's environment when the module connects on its own).
    Database1.params().setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    Database1.afterConnect = [this](db::Database& d) { Database1AfterConnect(d); };
    // A save that meets a record another session is writing waits this long, then says so.
    Database1.setSaveLockTimeout(Settings::load().lockTimeout);
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library() {
    // The translators leave the application before they are destroyed.
    siLangDispatcher_Main.setToolkitTranslator(nullptr);
}

QString TDataModule_Library::toolkitTranslationPath(const QString& hostFolder) {
    const QString folder =
        hostFolder.isEmpty() ? QCoreApplication::applicationDirPath() : hostFolder;
    return QDir(folder).filePath(QString::fromLatin1(kToolkitTranslationFile));
}

void TDataModule_Library::DataModuleCreate(const QString& hostFolder) {
    siLangDispatcher_Main.setActiveLanguage(LanguageDispatcher::Portuguese);
    const QString path = toolkitTranslationPath(hostFolder);
    // A missing file leaves the toolkit's texts as Qt's own translations give them.
    if (QFileInfo::exists(path) && cxLocalizer.loadFile(path)) {
        siLangDispatcher_Main.setToolkitTranslator(&cxLocalizer);
        localizerActive_ = true;
    }
}

QString TDataModule_Library::roleIdentifier(PGconn* conn, const QString& roleName) {
    // A plain name means what it would mean unquoted (folded to lower case, so the shipped
    // "QUELT_USER" is the role quelt_user); any other name is taken exactly as written.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QString name = plain.match(roleName).hasMatch() ? roleName.toLower() : roleName;
    return db::Database::quoteIdentifier(conn, name);
}

double TDataModule_Library::defaultCompany(const db::Params& params) {
    QString text = params.value(QStringLiteral("DEFAULT COMPANY")).trimmed();
    text.replace(text::formatSettings().decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double company = text.toDouble(&ok);
    return ok ? company : 1.0;
}

void TDataModule_Library::Database1AfterConnect(db::Database& database) {
    const Settings settings = Settings::load();
    db::Query q(database);
    if (!settings.roleName.isEmpty()) {
        // PostgreSQL enables a role without a password: the password setting is not used.
        q.setSql(QStringLiteral("SET ROLE ") +
                 roleIdentifier(database.handle(), settings.roleName));
        q.execSql();
    }
    q.setSql(QStringLiteral("SELECT QUELT.SET_NLS_PARAMETERS()"));
    q.execSql();
    q.setSql(QStringLiteral("SELECT QUELT.PKG_QUELT_SET_EMPRESA(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(database.params()));
    q.execSql();
}

}  // namespace trevalto::module
