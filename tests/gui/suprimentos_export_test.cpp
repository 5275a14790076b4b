// The supplies browse's "E&xportar" through the real form over the real stand-in database: the
// whole searched list (not only the pages loaded) written with the grid's visible columns and
// captions, read back from the CSV and from the XLSX (through Python's openpyxl) equal to what
// the browse lists once every page is loaded; "Cancelar" on the progress dialog leaving no file
// and the one that was there as it was; Ctrl+E and the menu entry.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <set>

#include "framework_harness.h"
#include "platform/table/TableFile.h"
#include "platform/ui/DBGrid.h"
#include "supplies/PesquisaSuprimentos.h"
#include "supplies/TF_Suprimentos.h"
#include "support/TestDb.h"
#include "support/screen_checks.h"
#include "support/gui_support.h"

using namespace trevalto;
using supplies::TF_Suprimentos;

// Declared here so the test can send a shortcut-override event to a widget directly. The Ctrl+E
// case calls it first and falls back to an ordinary key press only when it returns false.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

// Lets gtest print QString values in failed expectations as quoted UTF-8 text instead of raw
// bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// 250 items named "PAGINADO n" (names with a ";", quotes, a line break and accents among them,
// one without a unit, dates with and without a time of day), 30 others and two services; the
// user maintains family 10's group 1 only: the items of group 2 are never listed.
const char* const kFixture = R"SQL(
DELETE FROM quelt_mat.material;
DELETE FROM quelt_mat.grupo_usuario;
DELETE FROM quelt_mat.grupo;
DELETE FROM quelt_mat.familia;
DELETE FROM quelt.config_quelt;
INSERT INTO quelt.config_quelt (id_config, ativa_cad_produto_suprimento) VALUES (1, 1);
INSERT INTO quelt_mat.unidade_medida VALUES ('UN', 'Unidade'), ('KG', 'Quilograma') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'CENTRAL') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (10, 'EPI; LUVAS "E" BOTAS');
INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (10, 1, 'MÃOS'), (10, 2, 'PÉS');
INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, manutencao) VALUES
  (current_user, 10, 1, 1), (current_user, 10, 2, 0);
INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, codigo_grupo, nome,
                                situacao, codigo_unidade_medida, codigo_almoxarifado,
                                data_criacao, usuario_criacao)
SELECT 1000 + g, 'M', 10, 1,
       CASE g WHEN 7 THEN 'PAGINADO 7; COM "ASPAS"' WHEN 8 THEN E'PAGINADO 8\nEM DUAS LINHAS'
              WHEN 9 THEN 'PAGINADO 9 AÇÚCAR É ÓTIMO' ELSE 'PAGINADO ' || g END,
       CASE WHEN g % 23 = 0 THEN 'B' ELSE 'D' END, CASE WHEN g = 5 THEN NULL ELSE 'UN' END, 1,
       CASE WHEN g % 2 = 0 THEN timestamp '2024-01-10 08:30:15' + g * interval '1 hour'
            ELSE date '2023-05-02' + g END, 'ANA'
FROM generate_series(1, 250) g;
INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, codigo_grupo, nome,
                                situacao, codigo_unidade_medida, codigo_almoxarifado)
SELECT 2000 + g, 'M', 10, 1, 'OUTRO ' || g, 'D', 'KG', 1 FROM generate_series(1, 30) g;
INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, codigo_grupo, nome,
                                situacao, codigo_unidade_medida, codigo_almoxarifado)
VALUES (3001, 'M', 10, 2, 'PAGINADO DE OUTRO GRUPO', 'D', 'UN', 1),
       (900001, 'S', 10, 1, 'PAGINADO SERVICO', 'D', 'UN', 1),
       (900002, 'S', 10, 1, 'LAVAGEM', 'D', 'UN', 1);
)SQL";

// Each test gets a fresh copy of the fixture rows, its own temporary folder for the exported files
// and at most one supplies form.
class ExportTest : public test::DbTest {
protected:
    // The early return leaves the fixture unloaded when the base skips (no database) or has
    // already failed. The application object must exist before any form is built.
    void SetUp() override {
        test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::qtApp();
        exec(QString::fromUtf8(kFixture));
        ASSERT_TRUE(dir.isValid());
    }
    // The form is destroyed before the base teardown runs, so nothing of the form outlives what
    // the base fixture tears down.
    void TearDown() override {
        form.reset();
        test::DbTest::TearDown();
    }

    // Any earlier form is replaced. The window is taken out of maximized state and given a fixed
    // size, so the grid's geometry is the same on every run. processEvents lets the layout settle
    // before the caller uses it.
    TF_Suprimentos& abre() {
        form = std::make_unique<TF_Suprimentos>();
        test::showActive(*form);
        form->setWindowState(Qt::WindowNoState);
        form->resize(1000, 500);
        QApplication::processEvents();
        return *form;
    }

    // The field is chosen by the item's data, not its text. ComboBox2 is set by the enumerator's
    // value, so the order of supplies::Operador must match the order of that combo's items.
    static void pesquisa(TF_Suprimentos& f, const char* campo, supplies::Operador op,
                         const QString& valor) {
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findData(QLatin1String(campo)));
        f.ComboBox2->setCurrentIndex(int(op));
        f.Word_Search->setText(valor);
        f.btnLocalizar->click();
        QApplication::processEvents();
    }

    // "E&xportar" with the save dialog answered by `arquivo`.
    static void exporta(TF_Suprimentos& f, const QString& arquivo) {
        // The script answers the next QFileDialog that the click opens, from inside its modal
        // loop.
        test::ModalScript modal;
        modal.then<QFileDialog>([arquivo](QFileDialog& d) {
            // Without this option, the "existente.xlsx" case of the cancel test would raise an
            // overwrite question that no script answers.
            d.setOption(QFileDialog::DontConfirmOverwrite);
            // The folder, then the name typed over the one proposed.
            d.setDirectory(QFileInfo(arquivo).absolutePath());
            // The ASSERT only leaves the lambda, so a missing name edit shows up as a failure
            // while the dialog stays open.
            auto* nome = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(nome);
            nome->setText(QFileInfo(arquivo).fileName());
            static_cast<QDialog&>(d).accept();
        });
        f.btnExportar->click();
        QApplication::processEvents();
    }

    // Every page loaded, as the user scrolling to the end does.
    static void carregaTudo(TF_Suprimentos& f) {
        // Each round scrolls the grid to its end and stops as soon as no row was added. With 100
        // rows per page, the 250-row search needs two loading rounds and a third to see nothing
        // new. Twenty rounds bound the loop.
        for (int i = 0; i < 20; ++i) {
            const int antes = f.Q_Material->recordCount();
            f.grdMaterialDBTableView1->scrollToBottom();
            QApplication::processEvents();
            QApplication::processEvents();
            // An unchanged count means the last page has been loaded, or that the scroll loaded
            // nothing.
            if (f.Q_Material->recordCount() == antes) return;
        }
    }

    // The grid as it lists the rows: the captions, then each row's visible cells' texts.
    static std::vector<QStringList> comoListado(TF_Suprimentos& f) {
        // Row 0 of the result holds the captions. Each later row holds the texts of the visible
        // columns in column-index order, the same shape leCsv returns, so the two compare
        // directly.
        ui::DBGrid* g = f.grdMaterialDBTableView1;
        std::vector<QStringList> out(1);
        std::vector<int> colunas;
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->column(c).visible) {
                colunas.push_back(c);
                out[0] << g->column(c).caption;
            }
        for (int r = 0; r < f.Q_Material->recordCount(); ++r) {
            QStringList linha;
            for (int c : colunas) linha << g->cellText(r, c);
            out.push_back(linha);
        }
        return out;
    }

    // EXPECT rather than ASSERT: a file that fails to open is reported, and the reader then yields
    // no rows. The callers' size checks fail on that empty result.
    static std::vector<QStringList> leCsv(const QString& arquivo) {
        QFile file(arquivo);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        table::CsvReader leitor(file);
        std::vector<QStringList> out;
        QStringList linha;
        while (leitor.readRow(linha)) out.push_back(linha);
        return out;
    }

    // Hidden files are listed too, so a leftover temporary file starting with a dot would also
    // break the comparisons with the expected folder contents.
    QStringList arquivosNaPasta() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    std::unique_ptr<TF_Suprimentos> form;
};

// A searched list of three pages: the file holds all 250 rows while the browse holds its first
// page, in the list's order, each cell as the grid shows it once every page is loaded.
TEST_F(ExportTest, CsvHoldsTheWholeSearchedListAsTheBrowseListsIt) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    // The search matches 250 items but only the first page of 100 is loaded. The items of group 2
    // and the services are not listed here.
    ASSERT_EQ(f.Q_Material->recordCount(), 100);
    const QString arquivo = dir.filePath(QStringLiteral("lista.csv"));
    exporta(f, arquivo);
    EXPECT_EQ(f.Q_Material->recordCount(), 100) << "the export loads no page";
    EXPECT_TRUE(dialogs->messages().empty()) << dialogs->texts().join('\n').toStdString();

    // The file is read before carregaTudo, so what it holds came from the export itself and not
    // from pages loaded afterwards.
    const std::vector<QStringList> csv = leCsv(arquivo);
    carregaTudo(f);
    ASSERT_EQ(f.Q_Material->recordCount(), 250);
    const std::vector<QStringList> grade = comoListado(f);
    // 251 rows on each side: the header and the 250 items.
    ASSERT_EQ(csv.size(), grade.size());
    for (size_t r = 0; r < csv.size(); ++r) ASSERT_EQ(csv[r], grade[r]) << "row " << r;
    EXPECT_EQ(grade[0].first(), QStringLiteral("Situação"));
    EXPECT_FALSE(grade[0].contains(QStringLiteral("TIPO"))) << "the hidden column stays out";

    // The bytes: UTF-8 with its mark, ";" between cells, quotes where a cell needs them, CR LF.
    QFile file(arquivo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFSitua\xC3\xA7\xC3\xA3o;C\xC3\xB3" "digo;"));
    EXPECT_TRUE(bytes.contains(";\"PAGINADO 7; COM \"\"ASPAS\"\"\";"));
    EXPECT_TRUE(bytes.contains(";\"PAGINADO 8\nEM DUAS LINHAS\";"));
    EXPECT_TRUE(bytes.contains(";\"EPI; LUVAS \"\"E\"\" BOTAS\";"));
    // Item 5 has no unit, so its unit cell is empty between two separators.
    EXPECT_TRUE(bytes.contains("Desbloqueado;1001;PAGINADO 1;UN;"));
    EXPECT_TRUE(bytes.contains("Desbloqueado;1005;PAGINADO 5;;"));
    // Item 2 is even: 2024-01-10 08:30:15 plus 2 hours gives 10:30:15.
    EXPECT_TRUE(bytes.contains(";10/01/2024 10:30:15;"));
    // Item 1 is odd: 2023-05-02 plus one day, with no time of day, is written as 03/05/2023 alone.
    EXPECT_TRUE(bytes.contains(";03/05/2023;")) << "a date at midnight as its date";
    // The header and each of the 250 rows end in CR LF. The break inside item 8's name is a bare
    // LF and does not count.
    EXPECT_EQ(bytes.count("\r\n"), 251);
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("lista.csv")});
}

// The kind switch and another search: the services searched, and a search on a number column.
TEST_F(ExportTest, FileFollowsTheKindAndTheSearchOfTheBrowse) {
    // `codigos` holds the codes expected in the file's second column. An empty set selects the
    // check for the unfiltered list instead.
    struct Caso {
        const char* nome;
        bool servicos;
        const char* campo;
        supplies::Operador op;
        const char* valor;
        std::set<QString> codigos;
    };
    // For "code above", materials 2028 to 2030 pass the filter. Item 3001 is also above 2027 but
    // belongs to group 2, which the user does not maintain, so it must not appear. The services
    // are left out in the materials kind.
    const Caso casos[] = {
        {"services", true, "NOME", supplies::Operador::Contendo, "PAGINADO", {"900001"}},
        {"code above", false, "CODIGO_MATERIAL", supplies::Operador::Maior, "2027",
         {"2028", "2029", "2030"}},
        {"no search", false, "NOME", supplies::Operador::Contendo, "", {}},
    };
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // RadioButton3 checked means services. The radio is clicked only when the kind differs,
        // and the same form is reused across the cases.
        if (c.servicos != f.RadioButton3->isChecked()) {
            (c.servicos ? f.RadioButton3 : f.RadioButton1)->click();
            QApplication::processEvents();
        }
        pesquisa(f, c.campo, c.op, QString::fromUtf8(c.valor));
        const QString arquivo = dir.filePath(QString::fromLatin1(c.nome) + ".csv");
        exporta(f, arquivo);
        const std::vector<QStringList> csv = leCsv(arquivo);
        ASSERT_FALSE(csv.empty());
        std::set<QString> codigos;
        // Row 0 is the header. value(1) is the second column, which is the code column, and yields
        // an empty string on a short row.
        for (size_t r = 1; r < csv.size(); ++r) codigos.insert(csv[r].value(1));
        if (c.codigos.empty()) {
            // 281 rows: the header plus the 250 "PAGINADO" items and the 30 "OUTRO" items of group
            // 1.
            EXPECT_EQ(csv.size(), 281u) << "every material of the user's pairs";
            EXPECT_FALSE(codigos.count(QStringLiteral("3001")));
        } else {
            EXPECT_EQ(codigos, c.codigos);
        }
    }
}

// The workbook as a spreadsheet reads it: the same cells, numbers as numbers, dates as dates,
// the header frozen.
TEST_F(ExportTest, XlsxHoldsTheSameListWithNumbersAndDatesTyped) {
    // Checks first that openpyxl can be imported, waiting up to 30 s, so a machine without it
    // skips the test instead of failing it.
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl (Debian: python3-openpyxl) is not installed: the "
                        "workbook cannot be read back here";
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    const QString arquivo = dir.filePath(QStringLiteral("lista.xlsx"));
    exporta(f, arquivo);
    ASSERT_TRUE(QFileInfo::exists(arquivo));

    // The script reads the first sheet and prints JSON. Datetimes at midnight become a date-only
    // string, others a date and time. Integers and floats become {"number": v}. Empty cells become
    // "".
    const char* const leitor = R"PY(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=False)
ws = wb.worksheets[0]
def cell(v):
    if isinstance(v, datetime.datetime):
        return {"date": v.strftime("%d/%m/%Y") if v.time() == datetime.time(0) else v.strftime("%d/%m/%Y %H:%M:%S")}
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return {"number": v}
    return "" if v is None else v
print(json.dumps({"sheets": len(wb.worksheets), "freeze": ws.freeze_panes,
                  "rows": [[cell(v) for v in r] for r in ws.iter_rows(values_only=True)]}))
)PY";
    QProcess py;
    // The script is passed with -c and the workbook path follows as sys.argv[1].
    py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(leitor), arquivo});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject livro = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    EXPECT_EQ(livro.value("sheets").toInt(), 1);
    // "A2" as the freeze point means the first row, the header, stays fixed.
    EXPECT_EQ(livro.value("freeze").toString(), QStringLiteral("A2"));
    const QJsonArray linhas = livro.value("rows").toArray();

    carregaTudo(f);
    const std::vector<QStringList> grade = comoListado(f);
    // The header row plus the 250 items, as in the CSV case.
    ASSERT_EQ(size_t(linhas.size()), grade.size());
    const int codigo = int(grade[0].indexOf(QStringLiteral("Código")));
    const int criacao = int(grade[0].indexOf(QStringLiteral("Data Criação")));
    ASSERT_GE(codigo, 0);
    ASSERT_GE(criacao, 0);
    for (size_t r = 0; r < grade.size(); ++r) {
        const QJsonArray l = linhas[int(r)].toArray();
        ASSERT_EQ(size_t(l.size()), size_t(grade[r].size())) << "row " << r;
        for (int c = 0; c < l.size(); ++c) {
            const QJsonValue v = l[c];
            QString texto = v.toString();
            if (v.isObject() && v.toObject().contains("number"))
                texto = QString::number(v.toObject().value("number").toDouble(), 'f', 0);
            else if (v.isObject())
                texto = v.toObject().value("date").toString();
            ASSERT_EQ(texto, grade[r][c]) << "row " << r << " column " << c;
            // The header cells are text, so only the data rows are checked for typed cells.
            if (r == 0) continue;
            // On a value that is not an object, toObject() is empty, so contains() fails and a
            // code stored as text is caught.
            if (c == codigo) EXPECT_TRUE(v.toObject().contains("number")) << "row " << r;
            if (c == criacao) EXPECT_TRUE(v.toObject().contains("date")) << "row " << r;
        }
    }
}

// "Cancelar" on the progress dialog: no file, the one that was there as it was, and nothing
// else left in the folder.
TEST_F(ExportTest, CancelLeavesNoFileAndTheOneThereAsItWas) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    const QString existente = dir.filePath(QStringLiteral("existente.xlsx"));
    {
        // A file with known contents that the third export would overwrite if cancelling did not
        // keep it.
        QFile antes(existente);
        ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
        antes.write("o arquivo de antes");
    }
    // Two new files and one existing file. The same file type can be cancelled both with and
    // without an older file in place.
    for (const QString& nome : {QStringLiteral("nova.csv"), QStringLiteral("nova.xlsx"),
                                QStringLiteral("existente.xlsx")}) {
        SCOPED_TRACE(nome.toStdString());
        int cancelados = 0;
        QTimer cancela;
        // An interval of 0 fires on every pass of the event loop, including the progress dialog's
        // own loop while the export runs.
        cancela.setInterval(0);
        QObject::connect(&cancela, &QTimer::timeout, [&] {
            auto* p = f.findChild<QProgressDialog*>(QStringLiteral("dlgProgressoExportacao"));
            // The dialog is looked up by object name. After one click, wasCanceled() is true, so
            // no later tick clicks again.
            if (!p || !p->isVisible() || p->wasCanceled()) return;
            // Screenshots are taken once per .xlsx export, before its only cancel.
            if (cancelados == 0 && nome.endsWith(QLatin1String(".xlsx"))) {
                test::screenshot(*p, QStringLiteral("exportacao-progresso") + test::escala());
                test::screenshot(f, QStringLiteral("TF_Suprimentos-exportando") + test::escala());
            }
            for (QPushButton* b : p->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Cancelar")) {
                    b->click();
                    ++cancelados;
                }
        });
        cancela.start();
        exporta(f, dir.filePath(nome));
        cancela.stop();
        EXPECT_EQ(cancelados, 1) << "the progress dialog offers \"Cancelar\"";
        // Only the older file may remain: no new file and no partial or temporary file of either
        // export.
        EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("existente.xlsx")});
        QFile depois(existente);
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        // For the "existente.xlsx" pass, this shows that a cancelled overwrite leaves the older
        // bytes intact.
        EXPECT_EQ(depois.readAll(), QByteArray("o arquivo de antes"));
    }
    EXPECT_TRUE(dialogs->messages().empty()) << dialogs->texts().join('\n').toStdString();
}

// The toolbar button beside "&Imprime", the menu entry, and Ctrl+E from the grid, a shortcut
// of no other entry of the form.
TEST_F(ExportTest, ToolbarMenuAndCtrlEOpenTheSaveDialog) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    EXPECT_EQ(f.btnExportar->text(), QStringLiteral("E&xportar"));
    EXPECT_TRUE(f.btnExportar->isVisible());
    EXPECT_TRUE(f.PopupMenu1->actions().contains(f.Exportar1));
    EXPECT_EQ(f.Exportar1->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    // Only actions that have a shortcut are compared, so Ctrl+E must be unique among them.
    for (QAction* a : f.findChildren<QAction*>())
        if (a != f.Exportar1 && !a->shortcut().isEmpty())
            EXPECT_NE(a->shortcut(), f.Exportar1->shortcut()) << a->objectName().toStdString();
    // Mnemonics of the toolbar and the search panel, each letter once.
    std::map<QChar, QString> letras;
    // Only visible widgets with a "text" property count, and only the letter after the first '&'.
    for (QWidget* w : f.findChildren<QWidget*>()) {
        const QVariant texto = w->property("text");
        if (!w->isVisible() || !texto.isValid()) continue;
        const QString t = texto.toString();
        const int i = int(t.indexOf(QLatin1Char('&')));
        if (i < 0 || i + 1 >= t.size()) continue;
        // Lowercased, so "&X" and "&x" count as the same letter.
        const QChar letra = t[i + 1].toLower();
        EXPECT_FALSE(letras.count(letra)) << t.toStdString() << " and "
                                          << letras[letra].toStdString();
        letras[letra] = t;
    }

    // Run 0 reaches the dialog through Ctrl+E on the focused grid. Run 1 triggers the menu action.
    for (int via = 0; via < 2; ++via) {
        test::ModalScript modal;
        QString proposto;
        // The name the dialog proposes is recorded and the dialog is rejected, so neither run
        // writes a file.
        modal.then<QFileDialog>([&](QFileDialog& d) {
            proposto = d.selectedFiles().value(0);
            d.reject();
        });
        if (via == 0) {
            test::focusTo(f.grdMaterialDBTableView1);
            QWidget* foco = f.focusWidget();
            // If the override event is not accepted, the key is pressed on the focused widget
            // instead.
            if (!qt_sendShortcutOverrideEvent(foco, 0, Qt::Key_E, Qt::ControlModifier,
                                              QStringLiteral("\x05")))
                test::pressKey(Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"), foco);
            QApplication::processEvents();
        } else {
            f.Exportar1->trigger();
        }
        EXPECT_EQ(modal.shown(), 1) << via;
        // Both ways propose the same file name, with the .xlsx type.
        EXPECT_EQ(QFileInfo(proposto).fileName(), QStringLiteral("Materiais.xlsx")) << via;
    }
    EXPECT_TRUE(arquivosNaPasta().isEmpty());
}

}  // namespace
