// The default listing of a browse grid: columns laid out from the grid, the landscape switch
// and the pages across, empty data sets, pages, the company's logo, the print preview and
// the PDF file.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QHeaderView>
#include <QPrintPreviewDialog>
#include <QRegularExpression>

#include "framework/Listagem.h"
#include "framework_harness.h"
#include "framework_register_forms.h"
#include "ui_framework_produto_browse.h"
#include "ui_framework_produto_detalhe.h"

using namespace trevalto;
using framework::QRPrintable;
using framework::TF_Listagem;
using framework::TF_Listagem5;
using test::RegisterTest;

namespace {

// Each test starts from an open product browse for company 1 and builds listings from its grid,
// whose column definitions and data set the listing reads.
class ListingTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // A skipped or failed base setup leaves no browse to open, so the test stops here instead
        // of dereferencing it.
        if (IsSkipped() || HasFatalFailure()) return;
        openBrowse();
        grid = browse->ui->DBGrid1;
    }
    // Header texts in print order, for comparing which columns a listing chose and in what order.
    static QStringList captions(const framework::TF_Relatorio_Default& r) {
        QStringList out;
        for (const QRPrintable& p : r.ColumnHeaderBand1.items) out << p.text;
        return out;
    }
    static QString pdfPath(const char* name) {
        // The PDF goes beside the screenshots under the screenshot's name with .pdf in place of
        // .png. Removing an old file first means an existence check sees only what this run wrote.
        const QString path =
            test::screenshotPath(QString::fromLatin1(name)).replace(".png", ".pdf");
        QFile::remove(path);
        return path;
    }
    // Pages of a PDF file written by the listing.
    static int pdfPages(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // The pattern needs a character other than s after "/Page", so the "/Pages" tree node is
        // not counted. A file that can't be opened gives -1, which matches no expected count.
        return int(QString::fromLatin1(pdf).count(
            QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    }
    ui::DBGrid* grid = nullptr;
};

TEST_F(ListingTest, BrowsePrintPreviewsTheGridTitledWithTheFormsCaption) {
    test::ModalScript modal;
    // The base handler is called directly while no grid has been given to it. The script has no
    // step yet, so any modal form it showed would fail the test.
    browse->TF_EntryGrid2::B_PrintClick();  // no grid given yet: nothing to print
    EXPECT_EQ(modal.shown(), 0);

    modal.then<QPrintPreviewDialog>(
        [](QPrintPreviewDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Listagem Cadastro de Produtos");
            d.reject();
        },
        QStringLiteral("TF_Listagem"));
    // The menu action goes through the browse's own handler, which knows the grid. The preview is
    // modal, so the scripted step checks its title and rejects it.
    browse->Imprime1->trigger();
    EXPECT_EQ(modal.shown(), 1);
}

TEST_F(ListingTest, ColumnsAreLaidOutFromTheVisibleGridColumns) {
    TF_Listagem l;
    l.CriaRelatorio(grid);
    EXPECT_EQ(captions(l),
              (QStringList{"Código", "Descrição", "Und.", "Unidade", "Preço", "Cadastro"}));
    const auto& labels = l.ColumnHeaderBand1.items;
    EXPECT_EQ(labels[0].left, 1);
    EXPECT_EQ(labels[0].width, 70);
    // Checked first so that the next expectation tells something: on screen the column is wider
    // than 220, yet the listing must use 220.
    ASSERT_GT(grid->horizontalHeader()->sectionSize(1), 220)
        << "on screen the description column takes the grid's spare width";
    EXPECT_EQ(labels[1].width, 220) << "the listing takes the width the column is defined with";
    EXPECT_EQ(labels[0].alignment, Qt::AlignHCenter) << "titles centred as the grid's";
    // Each left edge is the previous left plus its width plus a 10-unit gap: 1 + 70 + 10 = 81.
    EXPECT_EQ(labels[1].left, 81) << "10 units right of the one before";
    EXPECT_TRUE(labels[1].bold);
    ASSERT_EQ(l.DetailBand1.items.size(), labels.size());
    EXPECT_EQ(l.DetailBand1.items[4].left, labels[4].left);
    EXPECT_EQ(l.DetailBand1.items[4].alignment, Qt::AlignRight)
        << "numbers as the grid aligns them";
    EXPECT_EQ(l.DetailBand1.items[1].alignment, Qt::AlignLeft);
    EXPECT_EQ(l.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(l.item(QStringLiteral("QRLabel4"))->text, "QUELT - Sistemas Corporativos");
    // The five company-1 products fit on one page.
    EXPECT_EQ(l.pageCount(), 1);
    const QString pdf = pdfPath("TF_Listagem");
    ASSERT_TRUE(l.exportPdf(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
}

// Five columns totalling 1300 units are too wide for a portrait page.
TEST_F(ListingTest, ATooWideGridTurnsTheListingToLandscapeAndGoesOnOnAPageAcross) {
    grid->setColumnDefinitions({QStringLiteral("CODIGO|A|300"), QStringLiteral("NOME|B|300"),
                          QStringLiteral("UNIDADE|C|300"),
                          QStringLiteral("DESCRICAO_UNIDADE|D|300"),
                          QStringLiteral("PRECO|E|100|,0.00")});
    TF_Listagem l;
    l.CriaRelatorio(grid);
    EXPECT_EQ(l.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(captions(l), (QStringList{"A", "B", "C", "D", "E"})) << "every column is printed";
    QList<int> across;
    for (const QRPrintable& p : l.ColumnHeaderBand1.items) across << p.across;
    // A, B and C sit at 1, 311 and 621. D would run past the landscape band, so it starts at left
    // 1 on the page across, and E follows it there.
    EXPECT_EQ(across, (QList<int>{0, 0, 0, 1, 1})) << "D and E on the page beside";
    EXPECT_EQ(l.ColumnHeaderBand1.items[3].left, 1);
    for (const char* name : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
        EXPECT_GT(l.item(QString::fromLatin1(name))->right(), 718) << name << " moved right";
    for (const QRPrintable& p : l.ColumnHeaderBand1.items) EXPECT_LE(p.right(), l.bandWidth());
    EXPECT_EQ(l.pagesAcross(), 2);
    // The rows fit one page, printed on two pages across, so there are two pages in all.
    EXPECT_EQ(l.pageCount(), 2);
    const QString pdf = pdfPath("TF_Listagem_larga");
    ASSERT_TRUE(l.exportPdf(pdf));
    EXPECT_EQ(pdfPages(pdf), 2);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A MediaBox about 842 by 595 points, with the width first, is an A4 page turned to landscape.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 84\\d(\\.\\d+)? 59\\d"))
                    .match(QString::fromLatin1(f.readAll()))
                    .hasMatch())
        << "an A4 landscape page";

    test::ModalScript modal;
    modal.then<QPrintPreviewDialog>([](QPrintPreviewDialog& d) { d.reject(); },
                                    QStringLiteral("TF_Listagem_larga"));
    // The preview of the wide listing is rejected by the scripted step, which also writes its
    // screenshot.
    l.Preview();
}

TEST_F(ListingTest, AColumnNarrowerThanItsTextsWidensToThem) {
    // Defined far too narrow: the listing widens each column to its title and its widest text
    // instead of printing over the column beside it.
    grid->setColumnDefinitions({QStringLiteral("CODIGO|Código|10"),
                                QStringLiteral("NOME|Descrição|20"),
                                QStringLiteral("PRECO|Preço|10|,0.00")});
    TF_Listagem l;
    l.CriaRelatorio(grid);
    const auto& texts = l.DetailBand1.items;
    ASSERT_EQ(texts.size(), 3u);
    for (size_t i = 1; i < texts.size(); ++i)
        EXPECT_GE(texts[i].left, texts[i - 1].right() + 10) << i;
    EXPECT_GT(texts[1].width, 100) << "the names are wider than 20 units";
    EXPECT_EQ(texts[2].alignment, Qt::AlignRight) << "the alignment stays the grid's";
}

TEST_F(ListingTest, AnEmptyDataSetPrintsNothingFromADataGridAndAnEmptyPageFromAView) {
    // No product belongs to company 99, so reopening the query with it leaves the data set empty.
    browse->Q_Produto->paramByName(QStringLiteral("EMPRESA")).setAsFloat(99);
    browse->Q_Produto->close();
    browse->Q_Produto->open();
    ASSERT_TRUE(browse->Q_Produto->isEmpty());

    TF_Listagem l;
    l.CriaRelatorio(grid);
    EXPECT_EQ(l.pageCount(), 0);
    const QString none = pdfPath("TF_Listagem_vazia");
    // A data-grid listing with no rows has no pages, and exportPdf reports failure without writing
    // a file.
    EXPECT_FALSE(l.exportPdf(none));
    EXPECT_FALSE(QFile::exists(none));

    TF_Listagem5 l5;
    // The table-view listing still yields one empty page. Its report title falls back to the
    // default while its printed title stays empty.
    l5.CriaRelatorio(grid, TF_Listagem5::View::TableView);
    EXPECT_EQ(l5.ReportTitle, "Visualização");
    EXPECT_EQ(l5.title(), "") << "a listing nobody titled prints no placeholder";
    EXPECT_EQ(l5.item(QStringLiteral("QRLabel4"))->text, " QUELT - Sistemas Corporativos");
    const QString pdf = pdfPath("TF_Listagem5_vazia");
    ASSERT_TRUE(l5.exportPdf(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);

    test::ModalScript modal;
    modal.then<QPrintPreviewDialog>(
        [](QPrintPreviewDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Visualização");
            d.reject();
        },
        QStringLiteral("TF_Listagem5"));
    l5.Preview();
}

TEST_F(ListingTest, ManyRecordsFillSeveralPages) {
    // 100 more company-1 products, with no unit or price, push the listing onto a second page.
    exec(
        QStringLiteral("INSERT INTO fw_teste.produto (codigo, nome, empresa) "
                       "SELECT 1000 + g, 'ITEM ' || g, 1 FROM generate_series(1, 100) g"));
    // The browse's data set is read again so that the listing sees the inserted rows.
    browse->Q_Produto->close();
    browse->Q_Produto->open();
    TF_Listagem l;
    l.CriaRelatorio(grid);
    EXPECT_EQ(l.pageCount(), 2);
    const QString pdf = pdfPath("TF_Listagem_paginas");
    ASSERT_TRUE(l.exportPdf(pdf));
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST_F(ListingTest, ViewsTakeTheirColumnsAndAlignByTheFieldsType) {
    // TIPO is hidden on the grid. The table view still prints it, while the banded view leaves it
    // out, as the captions below show.
    grid->setColumnDefinitions({QStringLiteral("CODIGO|Código|60"), QStringLiteral("NOME|Descrição|150"),
                          QStringLiteral("TIPO|Tipo|40||hidden"),
                          QStringLiteral("CADASTRO|Cadastro|80"),
                          QStringLiteral("OBSERVACAO|Obs.|120")});
    TF_Listagem5 table;
    table.CriaRelatorio(grid, TF_Listagem5::View::TableView);
    EXPECT_EQ(captions(table), (QStringList{"Código", "Descrição", "Tipo", "Cadastro", "Obs."}));
    QList<Qt::Alignment> align;
    for (const QRPrintable& p : table.DetailBand1.items) align << p.alignment;
    // numbers and strings right; dates and memos left
    EXPECT_EQ(align, (QList<Qt::Alignment>{Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
                                           Qt::AlignLeft, Qt::AlignLeft}));

    TF_Listagem5 banded;
    banded.CriaRelatorio(grid, TF_Listagem5::View::BandedView);
    EXPECT_EQ(captions(banded), (QStringList{"Código", "Descrição", "Cadastro", "Obs."}));

    TF_Listagem5 dataGrid;
    dataGrid.CriaRelatorio(grid, TF_Listagem5::View::Grid);
    // The data-grid view leaves the NOME text column left-aligned, where the table view aligned it
    // right.
    EXPECT_EQ(dataGrid.DetailBand1.items[1].alignment, Qt::AlignLeft)
        << "a data grid right-aligns numbers only";
    EXPECT_EQ(captions(dataGrid).size(), 5);
}

TEST_F(ListingTest, TheCompanysLogoIsLoadedOnceAndAMissingOneIsNoFailure) {
    TF_Listagem without;
    // Nothing has been stored for this test yet, and loadLogo leaves the logo null instead of
    // failing.
    without.loadLogo();
    EXPECT_TRUE(without.logo().isNull());

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The PNG goes in as a hex bytea literal. ON CONFLICT overwrites the logo when company 77 is
    // left from an earlier run, so the test can run again.
    exec(QStringLiteral(
             "INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social, logotipo) "
             "VALUES (77, 'EMPRESA TESTE', '\\x%1') ON CONFLICT (codigo_empresa) DO UPDATE "
             "SET logotipo = EXCLUDED.logotipo")
             .arg(QString::fromLatin1(png.toHex())));
    // Makes 77 the session's company, whose logo the listing built next then loads.
    exec(QStringLiteral("SELECT quelt.pkg_quelt_set_empresa(77)"));
    TF_Listagem with;
    with.CriaRelatorio(grid);
    with.loadLogo();
    // The loaded image keeps the stored 40x20 size.
    EXPECT_EQ(with.logo().size(), QSize(40, 20));
    const QString pdf = pdfPath("TF_Listagem_logotipo");
    EXPECT_TRUE(with.exportPdf(pdf));
}

}  // namespace
