// The print exports as the ERP reaches them: the stand-in host loads the module, attaches it and
// prints notes through an export by name into files, one report component for all the notes of
// the call.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/TestDb.h"
#include "support/escp_decoder.h"
#include "support/note_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

// Each test runs the host as a child process against the test database, then checks its console
// text, the files it wrote into the temporary directory and the mark left on the note rows.
class HostPrint : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        ASSERT_TRUE(dir.isValid());
    }

    // Inserts one note whose key and number are the same value, with `items` numbered items, on
    // the fixture's own connection; the host later reads these rows through its own connection.
    void create(double key, int items, const QString& remarks = {}) {
        NoteSpec n;
        n.key = key;
        n.number = key;
        n.items = numberedItems(items);
        n.remarks = remarks;
        execSql(conn.get(), noteSql(n));
    }

    struct Result {
        int status;
        QString out, err;
    };
    // Runs the print command with the given arguments after the module and connection options,
    // waits up to 120000 ms (two minutes), and returns the exit code with both streams decoded as
    // UTF-8.
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the module's Qt widgets run where there is no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Removing the inherited variable leaves --db as the only connection the host is given.
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(
            QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
            QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "print"} + args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // A file that cannot be opened reads as an empty array, so a missing file fails the content
    // checks instead of this helper.
    QByteArray read(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // NULL in uso_interno comes back as "-", so an unmarked note reads "-" and a printed one reads
    // its mark, "I" in the first test.
    QString mark(double key) {
        return scalar(conn.get(), QStringLiteral("select coalesce(uso_interno, '-') from "
                                                 "quelt_mat.nota_entrada where "
                                                 "sequencial_nota_entrada = %1")
                                      .arg(key));
    }

    ConnPtr conn;
    QTemporaryDir dir;
};

// One --output name covers the whole call: each printed note gets its own file with the key before
// the suffix, so "nota.txt" gives "nota-31.txt" and "nota-33.txt". Note 32, with 21 items, is
// refused.
TEST_F(HostPrint, PrintsEachNoteOfTheCallIntoItsFileAndRefusesTheOneOverTheLimit) {
    create(31, 2);
    create(32, 21);
    create(33, 3);
    const Result r = host({"ex_imprime_nota_entrada_quenvar", "31", "32", "33", "--output",
                           dir.filePath("nota.txt")});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("note 31: %1\nnote 32: nothing printed\nnote 33: %2\n")
                         .arg(dir.filePath("nota-31.txt"), dir.filePath("nota-33.txt")));
    // The refusal may reach either stream, so both are searched.
    EXPECT_TRUE((r.out + r.err).contains("A nota possui mais itens que o permitido!"));

    // Each printed file is split on newlines into the lines of a page and checked against its own
    // key and item count.
    for (const auto& [name, key, items] :
         {std::tuple{"nota-31.txt", 31, 2}, {"nota-33.txt", 33, 3}}) {
        const QString text = QString::fromUtf8(read(name));
        PrintedPage p;
        const QStringList lines = text.split('\n');
        p.lines.assign(lines.begin(), lines.end());
        // The key is zero-padded to six characters: 31 gives "000031".
        EXPECT_EQ(p.at(4, 117, 6), QStringLiteral("0000%1").arg(key)) << name;
        EXPECT_EQ(p.at(32 + items, 11, 9), QStringLiteral("ITEM %1").arg(items, 4, 10, QChar('0')));
        // The line after the last item is empty, so nothing beyond the items was printed.
        EXPECT_EQ(p.line(33 + items), QString());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("nota-32.txt")));
    // Concatenating the three marks gives "I-I": 31 and 33 were marked when printed, while the
    // refused 32 kept NULL.
    EXPECT_EQ(mark(31) + mark(32) + mark(33), QStringLiteral("I-I"));
}

TEST_F(HostPrint, ContinuousFormsAsEscPBytesAndAsPdf) {
    // With 26 items the continuous form takes two forms, and the total carried off the first must
    // come back onto the second.
    create(41, 26);
    const Result prn = host({"ex_imprime_nota_entrada_quenvar_continuo", "41", "--output",
                             dir.filePath("continuo.prn")});
    ASSERT_EQ(prn.status, 0) << prn.out.toStdString() << prn.err.toStdString();
    const QByteArray bytes = read("continuo.prn");
    const auto decoded = testing::decodeEscP(bytes.toStdString(), TextReport::Fonte::S20cpp);
    EXPECT_EQ(decoded.formFeeds, 2) << "two forms, each ejected";
    ASSERT_GE(decoded.document.pages.size(), 2u);
    // Returns the text of the cell that starts exactly at that line and column, or an empty string
    // when no cell starts there.
    auto textAt = [&](size_t page, int line, int column) {
        for (const auto& c : decoded.document.pages[page].cells)
            if (c.linha == line && c.coluna == column) return QString::fromStdString(c.texto);
        return QString();
    };
    EXPECT_EQ(textAt(0, 53, 10), QStringLiteral("A TRANSPORTAR....           325,00"));
    EXPECT_EQ(textAt(0, 57, 145), QStringLiteral("********"));
    EXPECT_EQ(textAt(1, 28, 10), QStringLiteral("DE TRANSPORTE....           325,00"));
    EXPECT_EQ(textAt(1, 4, 147), QStringLiteral("000041"));
    EXPECT_EQ(decoded.document.settings.linhas, 88);
    EXPECT_EQ(decoded.document.settings.lpp, TextReport::Lpp::Oito);

    // The same export with a .pdf output name writes a file that starts with the PDF header.
    create(42, 3);
    const Result pdf = host({"ex_imprime_nota_entrada_quenvar_continuo", "42", "--output",
                             dir.filePath("continuo.pdf")});
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
    EXPECT_TRUE(read("continuo.pdf").startsWith("%PDF"));
}

TEST_F(HostPrint, ReportsAFailedJobAndAnUnknownExport) {
    create(51, 1);
    // Renaming the column makes the host's query fail. The name is restored right after the call
    // and before any assertion, so the schema is back in place for the tests that follow.
    execSql(conn.get(), "ALTER TABLE quelt_mat.item_entrada RENAME COLUMN detalhes TO detalhes_x");
    const Result failed =
        host({"ex_imprime_nota_entrada_quenvar", "51", "--output", dir.filePath("x.txt")});
    execSql(conn.get(), "ALTER TABLE quelt_mat.item_entrada RENAME COLUMN detalhes_x TO detalhes");
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.startsWith("note 51: ")) << failed.out.toStdString();
    EXPECT_TRUE(failed.out.contains("detalhes")) << "the server's own text";
    // A failed job leaves the note unmarked.
    EXPECT_EQ(mark(51), QStringLiteral("-"));

    // An unknown name exits with 1 and is named on stderr.
    const Result unknown = host({"ex_nao_existe", "51"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("ex_nao_existe")) << unknown.err.toStdString();
}

// Only the print exports are called as print exports: any other name of the module (or of the
// libraries it brings) is refused by name, and the exports are listed.
TEST_F(HostPrint, OnlyThePrintExportsAreCalled) {
    create(61, 1);
    // The names cover the module's own symbols, a plain C library function and a name that does
    // not exist. Each must exit with 1, list the exports on stderr, print nothing on stdout, write
    // no file and leave the note unmarked.
    for (const char* name : {"DBSync", "LibExit", "TrevaltoModule_Push", "TrevaltoModule_Info",
                             "free", "ex_nao_existe"}) {
        SCOPED_TRACE(name);
        const Result r = host({name, "61", "--output", dir.filePath("x.txt")});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("\"%1\" is not a print export").arg(name)))
            << r.err.toStdString();
        // One known export name serves as evidence that the list was printed.
        EXPECT_TRUE(r.err.contains("ex_imprime_nota_entrada_kestrano"));
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("x.txt")));
    EXPECT_EQ(mark(61), QStringLiteral("-"));
}

// A key with a fraction is a key of its own: reported and written as given, never taken for the
// whole note next to it, whose file stays.
TEST_F(HostPrint, AFractionalKeyIsNotTheNextWholeNote) {
    create(72, 1);
    const Result r = host(
        {"ex_imprime_nota_entrada_quenvar", "72", "71.5", "--output", dir.filePath("nota.txt")});
    ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    // The fractional key is echoed exactly as typed, "71.5", and nothing is printed for it.
    EXPECT_EQ(r.out, QStringLiteral("note 72: %1\nnote 71.5: nothing printed\n")
                         .arg(dir.filePath("nota-72.txt")));
    EXPECT_TRUE(read("nota-72.txt").contains("ITEM 0001"));
    EXPECT_FALSE(QFile::exists(dir.filePath("nota-71.5.txt")));
}

}  // namespace
}  // namespace trevalto::test
