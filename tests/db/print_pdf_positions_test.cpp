// The PDF that the preview shows places every character where the dot-matrix printer does: each
// text from its column of the default pitch, each character one width of the text's own pitch
// (twice that when expanded), on its line, and the page wide enough for the widest text.  Every
// layout prints a note; its report is rendered to PDF and the characters are read back from the
// file with pdftotext (poppler-utils).
//
// pdftotext reads words, not characters, and runs texts that touch or cover each other into one
// word.  So the cells of each report are dealt out over several documents of the same settings,
// one cell per line in each, and every word read back belongs to one cell: its first and last
// character must lie where the printer puts them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "platform/report/PdfRenderer.h"
#include "printing/BelvinoLayout.h"
#include "printing/ClientRouteLayouts.h"
#include "printing/ContinuousLayouts.h"
#include "printing/IrvescaLayout.h"
#include "printing/JolvenaLayout.h"
#include "printing/LumbaroLayout.h"
#include "printing/NerivolFendralLayouts.h"
#include "printing/NumberingLayouts.h"
#include "printing/QuenvarLayouts.h"
#include "printing/SoreloValondeLayouts.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/host_form_stub.h"
#include "support/layout_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using report::Cell;
using report::Fonte;
using report::GridDocument;

// --- where the printer puts a character, in PDF points (the page's top left corner at 0, 0) ----
// Worked out here on its own, from the printer's pitches, so that a fault of the renderer's
// tables is not repeated by the test.

constexpr double kMargin = 18;  // a quarter of an inch

double cpi(Fonte f) {
    switch (f) {
        case Fonte::S05cpp:
            return 5;
        case Fonte::S10cpp:
            return 10;
        case Fonte::S12cpp:
            return 12;
        case Fonte::S15cpp:
            return 15;
        case Fonte::S17cpp:
            return 120.0 / 7;  // condensed 10 cpi
        case Fonte::S20cpp:
            return 20;
    }
    return 10;
}

// The pitch of a text: the smallest pitch attribute it carries, else the default pitch.
Fonte pitch(int atributos, Fonte padrao) {
    const std::pair<int, Fonte> bits[] = {{TextReport::Comp10, Fonte::S10cpp},
                                          {TextReport::Comp12, Fonte::S12cpp},
                                          {TextReport::Comp17, Fonte::S17cpp},
                                          {TextReport::Comp20, Fonte::S20cpp},
                                          {TextReport::Comp15, Fonte::S15cpp}};
    for (const auto& [bit, fonte] : bits)
        if (atributos & bit) return fonte;
    return padrao;
}

// Width of one character of a cell: expanded doubles it (5 cpi is expanded 10 cpi already).
double advance(const Cell& cell, Fonte padrao) {
    const Fonte p = pitch(cell.atributos, padrao);
    const bool expanded = (cell.atributos & TextReport::Expandido) && p != Fonte::S05cpp;
    return 72.0 / cpi(p) * (expanded ? 2 : 1);
}

double lineHeight(const GridDocument& d) {
    return d.settings.lpp == TextReport::Lpp::Oito ? 9 : 12;
}

struct Word {
    int line = 0;
    QString text;
    double xMin = 0, xMax = 0;
};

// The words of a cell (runs of characters other than blanks) where the printer puts them.
std::vector<Word> expectedWords(const Cell& cell, const GridDocument& d) {
    const double column = 72.0 / cpi(d.settings.fonte);
    const double start = kMargin + (cell.coluna - 1) * column;
    const double width = advance(cell, d.settings.fonte);
    const QString text = QString::fromStdString(cell.texto);
    const QList<uint> chars = text.toUcs4();
    std::vector<Word> words;
    for (qsizetype i = 0; i < chars.size();) {
        if (chars[i] == ' ') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < chars.size() && chars[end] != ' ') ++end;
        Word w;
        w.line = cell.linha;
        w.text =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData() + i), end - i);
        w.xMin = start + double(i) * width;
        w.xMax = start + double(end) * width;
        words.push_back(w);
        i = end;
    }
    return words;
}

// --- the PDF read back ----------------------------------------------------------------------

struct PdfPage {
    double width = 0, height = 0;
    std::vector<Word> words;  // line from the middle of the word's box
};

QString unescape(QString text) {
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

std::vector<PdfPage> readPdf(const QString& path, double lineHeight) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext (poppler-utils) did not read " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString() << p.errorString().toStdString();
        return {};
    }
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">|)re"
                       R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" )re"
                       R"re(yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfPage> pages;
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
            continue;
        }
        if (pages.empty()) continue;
        const double middle = (m.captured(4).toDouble() + m.captured(6).toDouble()) / 2;
        Word w;
        w.line = int((middle - kMargin) / lineHeight) + 1;
        w.text = unescape(m.captured(7));
        w.xMin = m.captured(3).toDouble();
        w.xMax = m.captured(5).toDouble();
        pages.back().words.push_back(w);
    }
    return pages;
}

// Deals the cells out so that no two cells of one line are in the same document.
std::vector<GridDocument> oneCellPerLine(const GridDocument& d) {
    std::vector<GridDocument> parts;
    const int count = d.outputPageCount();
    for (int p = 0; p < count; ++p) {
        std::map<int, size_t> onLine;  // cells of the line dealt out so far
        for (const Cell& cell : d.pages[size_t(p)].cells) {
            if (QString::fromStdString(cell.texto).trimmed().isEmpty()) continue;
            const size_t k = onLine[cell.linha]++;
            if (parts.size() <= k) parts.push_back(GridDocument{d.settings, {}});
            parts[k].pages.resize(size_t(count));
            parts[k].pages[size_t(p)].cells.push_back(cell);
        }
    }
    return parts;
}

// Every word of every cell read back from the PDF where the printer puts it, and no other.
void expectPrinterPositions(const GridDocument& report, const QString& path) {
    for (const GridDocument& part : oneCellPerLine(report)) {
        report::writePdf(part, path);
        const std::vector<PdfPage> pages = readPdf(path, lineHeight(part));
        ASSERT_EQ(int(pages.size()), part.outputPageCount());
        for (size_t p = 0; p < pages.size(); ++p) {
            std::map<int, std::vector<Word>> expected, actual;
            for (const Cell& cell : part.pages[p].cells)
                for (const Word& w : expectedWords(cell, part)) expected[w.line].push_back(w);
            for (const Word& w : pages[p].words) actual[w.line].push_back(w);
            for (auto& [line, words] : actual)
                std::sort(words.begin(), words.end(),
                          [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
            for (const Cell& cell : part.pages[p].cells) {
                SCOPED_TRACE(testing::Message() << "page " << p + 1 << ", line " << cell.linha
                                                << ", column " << cell.coluna << ", attributes "
                                                << cell.atributos << ": \"" << cell.texto << '"');
                const std::vector<Word>& want = expected[cell.linha];
                const std::vector<Word>& got = actual[cell.linha];
                ASSERT_EQ(got.size(), want.size()) << "words read back";
                const double tolerance = std::max(0.3, 0.1 * advance(cell, part.settings.fonte));
                for (size_t i = 0; i < want.size(); ++i) {
                    EXPECT_EQ(got[i].text, want[i].text);
                    EXPECT_NEAR(got[i].xMin, want[i].xMin, tolerance) << want[i].text.toStdString();
                    EXPECT_NEAR(got[i].xMax, want[i].xMax, tolerance) << want[i].text.toStdString();
                }
            }
            for (const auto& [line, words] : actual)
                EXPECT_TRUE(expected.count(line))
                    << "a word on line " << line << ": " << words.front().text.toStdString();
        }
    }

    // The whole report on one page size: as wide as the widest text it places.
    report::writePdf(report, path);
    const std::vector<PdfPage> pages = readPdf(path, lineHeight(report));
    ASSERT_FALSE(pages.empty());
    double widest = 0;
    for (int p = 0; p < report.outputPageCount(); ++p)
        for (const Cell& cell : report.pages[size_t(p)].cells)
            for (const Word& w : expectedWords(cell, report)) widest = std::max(widest, w.xMax);
    EXPECT_GE(pages[0].width + 0.5, widest + kMargin) << "the page ends before the widest text";
}

// --- every layout -----------------------------------------------------------------------------

// A note with something in every block: supplier and client data, a carrier, goods of several
// lengths and a service, six instalments (Belvino prints them all on one line), two remark
// lines, freight and weights.
NoteSpec note(double key) {
    NoteSpec n;
    n.key = key;
    n.number = 4521;
    n.operation = QStringLiteral("2.556");
    n.freight = 350;
    n.remarks = QStringLiteral("Pedido de compra 7781.\r\nEntrega conforme agendamento.");
    n.grossWeight = 1300.5;
    n.netWeight = 1251.625;
    n.items = {
        {QStringLiteral("ARRUELA LISA 1/2"), 12.5, 3.2, 40, 12, QStringLiteral("UN"), {}},
        {QStringLiteral("BOTA DE PVC BRANCA"), 5, 1234.5, 6172.5, 0, QStringLiteral("PAR"),
         QStringLiteral("PAR DE BOTAS PVC CANO LONGO BRANCAS - PEDIDO 7781 LOTE 03")},
        {QStringLiteral("CAIXA PAPELAO ONDULADO"),
         1234.125,
         2,
         2468.25,
         17,
         QStringLiteral("CX"),
         {}},
        {QStringLiteral("SERVICO DE MANUTENCAO"), 1, 850, 850, 0, QStringLiteral("SV"), {}},
    };
    for (int i = 1; i <= 6; ++i)
        n.instalments.push_back(
            {QStringLiteral("4521/%1").arg(i), QStringLiteral("2024-0%1-05").arg(i + 3), 1588.46});
    return n;
}

NoteExtras extras() {
    NoteExtras x;
    x.items = {{QStringLiteral("M"), QStringLiteral("000"), QStringLiteral("C1")},
               {QStringLiteral("M"), QStringLiteral("040"), QStringLiteral("C2")},
               {QStringLiteral("M"), QStringLiteral("090"), QStringLiteral("C3"), 5},
               {QStringLiteral("S"), QStringLiteral("000")}};
    x.serviceTax = 42.5;
    x.sequence = 4620;
    return x;
}

class PdfPositions : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        qtApp();
        ASSERT_TRUE(dir.isValid());
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
        exec(noteReferenceSql());
        exec(QStringLiteral(
            "insert into quelt_ven.parametros (codigo_empresa, imprime_tipo_nota) values (1, 2) "
            "on conflict (codigo_empresa) do update set imprime_tipo_nota = 2;"
            "insert into quelt_pec.parametros (codigo_empresa, descricao_funrural, "
            "aliquota_funrural) values (1, 'Funrural', 1.5) on conflict do nothing;"));
    }

    QTemporaryDir dir;
    ScriptedDialogsScope dialogs;
};

TEST_F(PdfPositions, EveryLayoutPlacesEveryCharacterWhereThePrinterDoes) {
    const struct {
        const char* name;
        printing::LayoutRoutine layout;
    } layouts[] = {
        {"Quenvar", &printing::ImprimeNotaEntradaQuenvar},
        {"Quenvar continuous", &printing::ImprimeNotaEntradaQuenvarContinuo},
        {"Tamberu", &printing::ImprimeNotaEntradaQuenvarTamberu},
        {"Corvide", &printing::ImprimeNotaEntradaQuenvarCorvide},
        {"Sorelo", &printing::ImprimeNotaEntradaSorelo},
        {"Valonde", &printing::ImprimeNotaEntradaValonde},
        {"company 3", &printing::ImprimeNotaEntradaEmpresa3},
        {"Nerivol", &printing::ImprimeNotaEntradaNerivol},
        {"Fendral", &printing::ImprimeNotaEntradaFendral},
        {"Harvento", &printing::ImpressaoNotaEntradaHarvento},
        {"Irvesca", &printing::ImpressaoNotaEntradaIrvesca},
        {"Lumbaro", &printing::ImprimeNotaEntradaLumbaro},
        {"Belvino", &printing::ImprimeNotaEntradaBelvino},
        {"Pashtel", &printing::ImprimeNotaEntradaPashtel},
        {"Durmeno", &printing::ImprimeNotaEntradaDurmeno},
        {"Jolvena", &printing::ImprimeNotaEntradaJolvena},
        {"Ostrelin", &printing::ImprimeNotaEntradaOstrelin},
        {"Ostrelin new form", &printing::ImprimeNotaEntradaOstrelinNovo},
        {"Kestrano", &printing::ImprimeNotaEntradaKestrano},
    };
    double key = 900;
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        exec(layoutNoteSql(note(++key), extras()));
        NoteFormStub form(conn.get(), key);
        CapturingReport r;
        ASSERT_TRUE(printNote(l.layout, r, key, &form));
        ASSERT_EQ(r.outputs.size(), 1u);
        expectPrinterPositions(r.outputs.back(), dir.filePath(QStringLiteral("nota.pdf")));
    }
}

}  // namespace
}  // namespace trevalto::test
