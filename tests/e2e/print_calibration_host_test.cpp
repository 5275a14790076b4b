// Calibration through the stand-in host: the settings file named by TREVALTO_SETTINGS keeps an
// offset per printer and form; a note printed for that printer reaches it moved by the offset of
// the form it is printed on (also when the export hands the note to another company's form),
// the same note for another printer and its plain text are the layout's; the alignment page of a
// form is printed without reading or changing any note; a calibration the form cannot take fails
// the print with its reason and leaves the note unmarked.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <regex>
#include <set>

#include "support/TestDb.h"
#include "support/escp_decoder.h"
#include "support/note_fixture.h"

namespace trevalto::test {
namespace {

using report::Fonte;
using testing::decodeEscP;
using testing::PitchCommand;
using testing::Positions;

// The time of printing (HORA_ENTRADA) differs from one print to the next.
std::string withoutTime(const std::string& text) {
    static const std::regex time("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    return std::regex_replace(text, time, "hh:mm:ss");
}

int position60at20cpi(int coluna) { return int(std::floor((coluna - 1) * 3.0 + 0.5)); }

class HostCalibration : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("suprimentos.ini"));
        QSettings s(ini, QSettings::IniFormat);
        s.beginWriteArray(QStringLiteral("calibration"));
        const struct {
            const char* printer;
            const char* layout;
            int lines, columns, horizontal, vertical;
        } rows[] = {{"matricial", "quenvar", 2, 1, -2, 5}, {"matricial", "sorelo", 0, 3, 0, 0}};
        for (int i = 0; i < 2; ++i) {
            s.setArrayIndex(i);
            s.setValue("printer", rows[i].printer);
            s.setValue("layout", rows[i].layout);
            s.setValue("lines", rows[i].lines);
            s.setValue("columns", rows[i].columns);
            s.setValue("horizontal", rows[i].horizontal);
            s.setValue("vertical", rows[i].vertical);
        }
        s.endArray();
    }

    void create(double key, int company) {
        NoteSpec n;
        n.key = key;
        n.number = key;
        n.company = company;
        n.items = numberedItems(3);
        execSql(conn.get(), noteSql(n));
    }

    struct Result {
        int status;
        QString out, err;
    };
    Result host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TREVALTO_SETTINGS", ini);
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo()} + args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    std::string read(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    void print(double key, const char* printer, const QString& file) {
        const Result r = host({"print", "ex_imprime_nota_entrada_quenvar", QString::number(key),
                               "--printer", printer, "--output", dir.filePath(file)});
        ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    }
    // Every text of the calibrated stream where the plain one puts it, moved by the offset.
    void expectMoved(const std::string& plainBytes, const std::string& movedBytes, int lines,
                     int columns, int horizontal, int vertical) {
        const auto plain = decodeEscP(plainBytes, Fonte::S20cpp);
        const auto moved =
            decodeEscP(movedBytes, Fonte::S20cpp, PitchCommand::KeepsCondensed, Positions::Any);
        ASSERT_EQ(moved.document.pages.size(), plain.document.pages.size());
        const auto& a = plain.document.pages[0].cells;
        const auto& b = moved.document.pages[0].cells;
        ASSERT_EQ(b.size(), a.size());
        ASSERT_GT(a.size(), 20u);
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(withoutTime(b[i].texto), withoutTime(a[i].texto));
            EXPECT_EQ(b[i].linha, a[i].linha + lines) << a[i].texto;
            EXPECT_EQ(moved.positions[0][i], position60at20cpi(a[i].coluna + columns) + horizontal)
                << a[i].texto;
        }
        EXPECT_EQ(moved.verticalSteps[0], vertical);
        EXPECT_EQ(plain.verticalSteps[0], 0);
    }
    QString notesState() {
        return scalar(conn.get(),
                      QStringLiteral("select string_agg(concat(sequencial_nota_entrada, ':', "
                                     "nota_entrada, ':', uso_interno), ',' order by 1) from "
                                     "quelt_mat.nota_entrada")) +
               scalar(conn.get(), QStringLiteral("select string_agg(concat(codigo_empresa, ':', "
                                                 "sequencia_nota), ',' order by 1) from "
                                                 "quelt_mat.nota_saida_sequencia"));
    }
    QString mark(double key) {
        return scalar(conn.get(), QStringLiteral("select coalesce(uso_interno, '-') from "
                                                 "quelt_mat.nota_entrada where "
                                                 "sequencial_nota_entrada = %1")
                                      .arg(key));
    }

    ConnPtr conn;
    QTemporaryDir dir;
    QString ini;
};

TEST_F(HostCalibration, ANoteReachesItsPrinterMovedByTheOffsetOfTheFormItIsPrintedOn) {
    create(41, 1);
    print(41, "matricial", "calibrada.prn");
    print(41, "outra", "simples.prn");
    print(41, "matricial", "calibrada.txt");
    print(41, "outra", "simples.txt");
    expectMoved(read("simples.prn"), read("calibrada.prn"), 2, 1, -2, 5);
    EXPECT_EQ(withoutTime(read("calibrada.txt")), withoutTime(read("simples.txt")))
        << "the plain text is the layout's";
    EXPECT_EQ(mark(41), QStringLiteral("I"));

    // On the form's grid: the grid's numbers and the block frames' names with the note's text.
    const Result grid = host({"print", "ex_imprime_nota_entrada_quenvar", "41", "--printer",
                              "matricial", "--grid", "--output", dir.filePath("grade.pdf")});
    ASSERT_EQ(grid.status, 0) << grid.out.toStdString() << grid.err.toStdString();
    QProcess text;
    text.start("pdftotext", {dir.filePath("grade.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* word : {"150", "cabeçalho", "transportadora", "000041"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word;

    // Company 4's note goes to the Sorelo form, with that form's offset on that printer.
    create(42, 4);
    print(42, "matricial", "sorelo-calibrada.prn");
    print(42, "outra", "sorelo-simples.prn");
    expectMoved(read("sorelo-simples.prn"), read("sorelo-calibrada.prn"), 0, 3, 0, 0);
}

TEST_F(HostCalibration, TheAlignmentPageReadsAndChangesNoNote) {
    create(43, 1);
    const QString before = notesState();
    for (const char* file : {"alinhamento.prn", "alinhamento.txt"}) {
        const Result r = host({"print-alignment", "quenvar", "--printer", "matricial", "--output",
                               dir.filePath(file)});
        ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("+2 linhas, +1 colunas, -2/60 pol. horizontal, +5/180 pol."))
            << r.out.toStdString();
    }
    // Kestrano numbers a note on its first print; its alignment page takes no number.
    const Result k = host({"print-alignment", "kestrano", "--output", dir.filePath("k.txt")});
    ASSERT_EQ(k.status, 0) << k.out.toStdString() << k.err.toStdString();
    EXPECT_EQ(notesState(), before);

    const auto escp = decodeEscP(read("alinhamento.prn"), Fonte::S20cpp,
                                 PitchCommand::KeepsCondensed, Positions::Any);
    ASSERT_EQ(escp.formFeeds, 2);
    EXPECT_EQ(escp.document.settings.linhas, 86);
    EXPECT_EQ(escp.document.settings.lpp, report::Lpp::Oito);
    // The header block's first cell, 4/117: where the grid puts it, then moved by the offset.
    std::set<std::pair<int, int>> first, second;
    for (int p = 0; p < 2; ++p) {
        const auto& cells = escp.document.pages[size_t(p)].cells;
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].texto == "+")
                (p == 0 ? first : second).insert({cells[i].linha, escp.positions[size_t(p)][i]});
    }
    EXPECT_TRUE(first.count({4, position60at20cpi(117)}));
    EXPECT_TRUE(second.count({6, position60at20cpi(118) - 2}));
    EXPECT_EQ(escp.verticalSteps[1], 5);
    const std::string text = read("alinhamento.txt");
    EXPECT_NE(text.find("+ L4 C117 cabeçalho"), std::string::npos) << text;

    const Result unknown = host({"print-alignment", "nenhum", "--output", dir.filePath("n.txt")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("\"nenhum\" is not a layout's form") &&
                unknown.err.contains("\n  ostrelin_novo"))
        << unknown.err.toStdString();
}

TEST_F(HostCalibration, ACalibrationTheFormCannotTakeFailsThePrintAndLeavesTheNoteUnmarked) {
    {
        QSettings s(ini, QSettings::IniFormat);
        s.beginWriteArray(QStringLiteral("calibration"));
        s.setArrayIndex(0);
        s.setValue("vertical", -3);
        s.endArray();
    }
    create(44, 1);
    const Result r = host({"print", "ex_imprime_nota_entrada_quenvar", "44", "--printer",
                           "matricial", "--output", dir.filePath("nota.prn")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains("-3/180 de polegada é negativo")) << r.out.toStdString();
    EXPECT_EQ(mark(44), QStringLiteral("-"));
}

}  // namespace
}  // namespace trevalto::test
