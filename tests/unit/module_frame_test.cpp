// Pieces of the module frame that need no database: the clock tolerance, the toolkit
// translation file's format, the masking of the password in the diagnostics.

#include <gtest/gtest.h>

#include "module/LanguageDispatcher.h"
#include "module/Module.h"
#include "module/ServerClock.h"

using namespace trevalto;

// gtest finds this overload for QString, so failure messages show the text in quotes instead of
// raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tolerance includes exactly three hours in either direction and fails one second beyond it.
// The last pair is incompatible only because the displayed times are compared: as instants, 12:00
// at UTC-3 and 15:00:01 UTC are one second apart.
TEST(ServerClock, ThreeHoursEitherWayPass) {
    const QDateTime server(QDate(2024, 3, 10), QTime(12, 0, 0));
    struct Case {
        qint64 localOffsetSecs;
        bool compatible;
    };
    const Case cases[] = {
        {0, true},
        {3 * 3600, true},       // local exactly three hours ahead
        {-3 * 3600, true},      // server exactly three hours ahead
        {3 * 3600 + 1, false},  // three hours and one second
        {-3 * 3600 - 1, false},
        {-5 * 86400, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(module::RelogiosCompativeis(server, server.addSecs(c.localOffsetSecs)),
                  c.compatible)
            << c.localOffsetSecs;
    // wall-clock times: the zone in which each was read does not count
    EXPECT_TRUE(module::RelogiosCompativeis(
        QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::OffsetFromUTC, -3 * 3600),
        QDateTime(QDate(2024, 3, 10), QTime(15, 0), Qt::UTC)));
    EXPECT_FALSE(module::RelogiosCompativeis(
        QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::OffsetFromUTC, -3 * 3600),
        QDateTime(QDate(2024, 3, 10), QTime(15, 0, 1), Qt::UTC)));
}

// Seven entries load: Close before any section, four under QPlatformTheme, and one each under
// QLineEdit and [*]. Lines with no '=' or an empty key are skipped, ';' and '#' start comments,
// and keys and values are trimmed. \= and \n are unescaped. Entries before any section or under
// [*] answer in every context, a sectioned entry only in its own, and misses return "".
TEST(IniTranslator, SectionsEscapesAndAnyContext) {
    module::IniTranslator t;
    t.loadText(
        "; comentário\r\n"
        "Close=Fechar geral\r\n"
        "# outro comentário\n"
        "[QPlatformTheme]\n"
        "  Cancel  =  Cancelar  \n"
        "Save All=Salvar tudo\n"
        "a\\=b=a igual b\n"
        "Line\\nBreak=Quebra\\nde linha\n"
        "sem separador\n"
        "=sem origem\n"
        "[QLineEdit]\n"
        "&Copy=&Copiar\n"
        "[*]\n"
        "&Paste=Co&lar\n");
    EXPECT_EQ(t.size(), 7);
    EXPECT_FALSE(t.isEmpty());
    EXPECT_EQ(t.translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(t.translate("QPlatformTheme", "Save All"), "Salvar tudo");
    EXPECT_EQ(t.translate("QPlatformTheme", "a=b"), "a igual b");
    EXPECT_EQ(t.translate("QPlatformTheme", "Line\nBreak"), "Quebra\nde linha");
    EXPECT_EQ(t.translate("QLineEdit", "&Copy"), "&Copiar");
    EXPECT_EQ(t.translate("QPlatformTheme", "&Copy"), "") << "another context";
    EXPECT_EQ(t.translate("QLineEdit", "&Paste"), "Co&lar") << "[*] applies to every context";
    EXPECT_EQ(t.translate("QWidget", "Close"), "Fechar geral")
        << "before any section: every context";
    EXPECT_EQ(t.translate("QPlatformTheme", "sem separador"), "");
}

// Only keys equal to PASSWORD ignoring case get their value replaced by eight asterisks. An empty
// password stays empty, PASSWORDS is left visible, and a value that itself holds '=' comes back
// unchanged.
TEST(ModuleInfo, PasswordsAreMaskedWhateverTheirCase) {
    db::Params p;
    p.setText(
        "SERVER NAME=host=db\r\nPASSWORD=segredo\r\npassword=outro\r\nPASSWORD=\r\n"
        "PASSWORDS=visivel\r\nUSER NAME=eu");
    EXPECT_EQ(module::maskedParams(p),
              (QStringList{"SERVER NAME=host=db", "PASSWORD=********", "password=********",
                           "PASSWORD=", "PASSWORDS=visivel", "USER NAME=eu"}));
}

}  // namespace
