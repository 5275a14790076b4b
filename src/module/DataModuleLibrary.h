#pragma once

#include <QObject>
#include <QString>

#include "module/LanguageDispatcher.h"
#include "platform/db/Database.h"

namespace trevalto::module {

// The module's shared data module: its only database connection and its translation
// dispatcher. One instance, DataModule_Library, lives from load to LibExit.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // `hostFolder`: folder of the host's executable, where the toolkit translation file is
    // looked for (empty: the folder of the running program).
    explicit TDataModule_Library(QObject* parent = nullptr, const QString& hostFolder = {});
    ~TDataModule_Library() override;

    // The connection every query of the module names ("Data_Base"). Bound to the host's
    // connection by DBSync; before that, a query opens a connection of the module's own from
    // Params (libpq's environment supplies what Params leaves out) and runs
    // Database1AfterConnect on it.
    db::Database Database1{QStringLiteral("Data_Base")};
    // 1 Portuguese, 2 Spanish, 3 English; 1 at load.
    LanguageDispatcher siLangDispatcher_Main;
    // Translations of the toolkit's built-in texts from "traducaodevexpress.ini", active when
    // that file was found at creation.
    IniTranslator cxLocalizer;

    static constexpr const char* kToolkitTranslationFile = "traducaodevexpress.ini";

    // Path of the toolkit translation file in `hostFolder` (empty: the running program's).
    static QString toolkitTranslationPath(const QString& hostFolder = {});
    // Whether cxLocalizer was loaded from the file.
    bool toolkitTranslationActive() const { return localizerActive_; }

    // Runs when the module opened Database1 itself: enables the application's database role
    // named by the settings, sets the session's formats and its company ("DEFAULT COMPANY",
    // 1 when missing or not a number). A failure propagates to whatever opened the connection
    // (which closes it again).
    void Database1AfterConnect(db::Database& database);

    // The role name of the settings as a quoted identifier for SET ROLE: a plain name (letters,
    // digits, '_' and '$') folded to lower case as PostgreSQL folds it unquoted, any other name
    // exactly as written.
    static QString roleIdentifier(PGconn* conn, const QString& roleName);

    // "DEFAULT COMPANY" of the parameters as a number, read with the module's format
    // settings; 1 when missing or not a number.
    static double defaultCompany(const db::Params& params);

private:
    void DataModuleCreate(const QString& hostFolder);

    bool localizerActive_ = false;
};

}  // namespace trevalto::module
