// The client-route and numbering exports as the ERP reaches them: the stand-in host prints each
// note from its goods-receipt form opened on the note, whose client, carrier and rural property
// the command line may choose.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/TestDb.h"
#include "support/layout_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

class HostForms : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        ASSERT_TRUE(dir.isValid());
    }

    void create(double key, double number, bool carrier = true) {
        NoteSpec n;
        n.key = key;
        n.number = number;
        n.carrier = carrier ? 1 : 0;
        n.items = numberedItems(3);
        NoteExtras x;
        x.sequence = 4620;
        execSql(conn.get(), layoutNoteSql(n, x));
    }

    struct Result {
        int status;
        QString out, err;
    };
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(
            QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
            QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "print"} + args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    PrintedPage page(const QString& name) {
        QFile f(dir.filePath(name));
        PrintedPage p;
        if (!f.open(QIODevice::ReadOnly)) return p;
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        p.lines.assign(lines.begin(), lines.end());
        return p;
    }

    QString note(double key) {
        return scalar(conn.get(), QStringLiteral("select concat(nota_entrada, '/', "
                                                 "coalesce(uso_interno, '-')) from "
                                                 "quelt_mat.nota_entrada where "
                                                 "sequencial_nota_entrada = %1")
                                      .arg(key));
    }

    ConnPtr conn;
    QTemporaryDir dir;
};

TEST_F(HostForms, NumbersTheNoteOnItsFirstPrintAndKeepsTheNumber) {
    create(61, 0);
    const Result first =
        host({"ex_imprime_nota_entrada_ostrelin", "61", "--output", dir.filePath("ostrelin.txt")});
    ASSERT_EQ(first.status, 0) << first.out.toStdString() << first.err.toStdString();
    EXPECT_EQ(page("ostrelin.txt").at(3, 130, 6), QStringLiteral("4621  "));
    EXPECT_EQ(page("ostrelin.txt").at(19, 33, 9), QStringLiteral("ITEM 0001"));
    EXPECT_EQ(note(61), QStringLiteral("4621/I"));

    const Result again =
        host({"ex_ImprimeNotaEntradaOstrelinNovo", "61", "--output", dir.filePath("novo.txt")});
    ASSERT_EQ(again.status, 0) << again.out.toStdString() << again.err.toStdString();
    EXPECT_EQ(page("novo.txt").at(64, 124, 6), QStringLiteral("4621  "));
    EXPECT_EQ(scalar(conn.get(),
                     "select sequencia_nota from quelt_mat.nota_saida_sequencia "
                     "where codigo_empresa = 1"),
              QStringLiteral("4621"));
}

// Two workstations print the same unnumbered note.  The first opens its goods-receipt form on
// the note (no number yet) and is held before it reads the note again; meanwhile the second
// numbers and prints it.  The first then finds the note numbered and prints the number the
// database holds, though its form still shows none.
TEST_F(HostForms, ANoteNumberedByAnotherHostIsPrintedWithItsNumber) {
    create(65, 0);
    // The first host reads the rural property before the note's header: holding that table
    // holds it there, after its form was opened.
    ConnPtr holder = connect();
    execSql(holder.get(),
            "BEGIN; LOCK TABLE quelt_coop.propriedade_rural IN ACCESS EXCLUSIVE MODE");

    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("TREVALTO_DB");
    first.setProcessEnvironment(env);
    first.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                {"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "print",
                 "ex_imprime_nota_entrada_ostrelin", "65", "--output", dir.filePath("a.txt")});
    QElapsedTimer waited;
    waited.start();
    while (scalar(conn.get(),
                  "select count(*) from pg_stat_activity where application_name = "
                  "'trevalto-host' and wait_event_type = 'Lock'") != QLatin1String("1") &&
           waited.elapsed() < 60000)
        QThread::msleep(50);
    const bool held = waited.elapsed() < 60000;

    const Result second =
        host({"ex_imprime_nota_entrada_kestrano", "65", "--output", dir.filePath("b.txt")});
    execSql(holder.get(), "COMMIT");
    first.waitForFinished(120000);
    ASSERT_TRUE(held) << "the first host never waited";

    ASSERT_EQ(second.status, 0) << second.out.toStdString() << second.err.toStdString();
    EXPECT_EQ(note(65), QStringLiteral("4621/I"));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(page("a.txt").at(3, 130, 6), QStringLiteral("4621  "));
    EXPECT_EQ(page("a.txt").at(64, 124, 6), QStringLiteral("4621  "));
    EXPECT_EQ(scalar(conn.get(),
                     "select sequencia_nota from quelt_mat.nota_saida_sequencia "
                     "where codigo_empresa = 1"),
              QStringLiteral("4621"))
        << "one number taken";
}

TEST_F(HostForms, ClientAndCarrierChosenOnTheForm) {
    create(62, 4521);
    NoteSpec other;
    other.key = 63;
    other.name = QStringLiteral("Cooperativa Agroindustrial Vale do Ivinhema");
    other.items = numberedItems(1);
    execSql(conn.get(), layoutNoteSql(other, {}));
    create(64, 4522, false);

    const Result r = host({"ex_imprime_nota_entrada_durmeno", "62", "64", "--client", "63",
                           "--carrier", "2", "--output", dir.filePath("durmeno.txt")});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    // The client chosen on the form for both; the note's own carrier for 62, the chosen one for
    // 64, which has none.
    EXPECT_EQ(page("durmeno-62.txt").at(15, 2, 11), QStringLiteral("Cooperativa"));
    EXPECT_EQ(page("durmeno-62.txt").at(67, 2, 14), QStringLiteral("Transportes Ro"));
    EXPECT_EQ(page("durmeno-64.txt").at(15, 2, 11), QStringLiteral("Cooperativa"));
    EXPECT_EQ(page("durmeno-64.txt").at(67, 2, 7), QStringLiteral("PROPRIO"));

    // Without a carrier on the note or the form nothing is printed.
    const Result none =
        host({"ex_imprime_nota_entrada_pashtel", "64", "--output", dir.filePath("pashtel.txt")});
    ASSERT_EQ(none.status, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, QStringLiteral("note 64: nothing printed\n"));
}

}  // namespace
}  // namespace trevalto::test
