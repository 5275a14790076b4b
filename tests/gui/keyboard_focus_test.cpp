// The register at the keyboard: the browse's search lists search once per pick, Enter opens a
// row, Tab and Ctrl+Tab walk the editor (a memo and a grid pass the focus on, the tabs change
// from any control), the grid with the focus shows it, a sub-record editor asks about changes
// only after the user made one, and the copy and reason dialogs as the clerk types them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

#include "framework/LookupDialogs.h"
#include "material_fixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NumEdit.h"
#include "supplies/TF_Copiar_Materiais.h"
#include "supplies/TF_Motivo_Bloqueio.h"
#include "supplies/TF_SuprimentosDetalheEnderecamento.h"
#include "support/screen_checks.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using ui::Button;

// Qt's own: offers a key to the window's shortcuts before the control gets it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// A key as the keyboard delivers it: the window's shortcuts first, then the focused control.
void tecla(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    if (!qt_sendShortcutOverrideEvent(foco, 0, key, mods, text)) test::pressKey(key, mods, text);
    QApplication::processEvents();
}

QString nomeDoFoco() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

const char* const kMotivos = R"SQL(
DELETE FROM quelt_mat.motivo_bloqueio_material;
INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, tipo,
  ativo) VALUES (1, 'AVARIA NO ESTOQUE', 'B', 1), (3, 'ESTOQUE REGULARIZADO', 'D', 1);
)SQL";

class Teclado : public test::MaterialTest {
protected:
    // Counts the browse's searches (each one re-opens its query).
    void contaBuscas() {
        auto antes = browse->Q_Material->beforeOpen;
        browse->Q_Material->beforeOpen = [this, antes](db::Query& q) {
            ++buscas;
            if (antes) antes(q);
        };
    }
    int buscas = 0;
};

// Stepping through "Campo" or "Operador" with the arrows, type-ahead or the wheel searches
// nothing (a value typed for a text field does not fail on a numeric one on the way); the
// pick does: Enter on the list, or an entry chosen in its open drop-down, once each.
TEST_F(Teclado, TheSearchListsSearchOncePerPick) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    contaBuscas();
    f.Word_Search->setText(QStringLiteral("PARAFUSO"));
    f.ComboBox1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    buscas = 0;
    const int inicio = f.ComboBox1->currentIndex();
    for (int i = 0; i < 4; ++i) tecla(Qt::Key_Down);
    tecla(Qt::Key_Up);
    tecla(Qt::Key_End);
    tecla(Qt::Key_Home);
    tecla(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));  // type-ahead: "Código"
    EXPECT_NE(f.ComboBox1->currentIndex(), inicio);
    EXPECT_EQ(buscas, 0);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(nomeDoFoco(), "ComboBox1");

    f.Word_Search->clear();
    tecla(Qt::Key_Return);
    EXPECT_EQ(buscas, 1) << "Enter picks the entry shown";
    EXPECT_EQ(nomeDoFoco(), "ComboBox2") << "and moves on";

    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    EXPECT_EQ(buscas, 1);
    // The drop-down opened, an entry chosen in it with the arrows and Enter.
    f.ComboBox2->showPopup();
    QApplication::processEvents();
    QAbstractItemView* lista = f.ComboBox2->view();
    ASSERT_TRUE(lista->isVisible());
    test::pressKey(Qt::Key_Down, Qt::NoModifier, {}, lista);
    EXPECT_EQ(buscas, 1) << "moving in the open list is not a pick";
    test::pressKey(Qt::Key_Return, Qt::NoModifier, {}, lista);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(buscas, 2);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// Enter on a row of the browse opens it in the editor, as the double click does.
TEST_F(Teclado, EnterOnABrowseRowOpensIt) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    seleciona(101);
    test::focusTo(f.grdMaterialDBTableView1);
    double aberto = 0;
    test::ModalScript modal;
    modal.then<TF_SuprimentosDetalhe>([&](TF_SuprimentosDetalhe& d) {
        aberto = d.MainTable->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
        EXPECT_EQ(d.Tipo_Operacao, "U");
        d.B_Sair->click();
    });
    tecla(Qt::Key_Return);
    EXPECT_EQ(modal.pending(), 0u);
    EXPECT_EQ(aberto, 101);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// The grid with the focus shows it, with a frame around its rows and one around its current
// cell; without the focus it shows neither.
TEST_F(Teclado, TheGridWithTheFocusShowsItAndItsCurrentCell) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    ui::DBGrid* grade = f.grdMaterialDBTableView1;
    seleciona(101);
    test::focusTo(grade);
    grade->setSelectedColumn(2);
    QApplication::processEvents();
    ASSERT_TRUE(grade->currentIndex().isValid());
    const QPoint vp = grade->viewport()->mapTo(grade, QPoint(0, 0));
    const QRect celula = grade->visualRect(grade->currentIndex()).adjusted(2, 2, -2, -2);
    const QColor marca = grade->palette().color(QPalette::Highlight);
    const QColor celulaMarca = grade->palette().color(QPalette::HighlightedText);
    auto temCor = [](const QImage& img, QPoint p, const QColor& cor) {
        for (int dx = -1; dx <= 1; ++dx)
            if (img.pixelColor(p + QPoint(dx, 0)).rgb() == cor.rgb()) return true;
        return false;
    };
    const QPoint borda = vp + QPoint(1, grade->viewport()->height() / 2);
    const QPoint bordaDaCelula = vp + QPoint(celula.left(), celula.center().y());
    const QImage comFoco = test::picture(grade);
    test::screenshot(f, QStringLiteral("TF_Suprimentos-grade-com-foco") + test::escala());
    EXPECT_TRUE(temCor(comFoco, borda, marca));
    EXPECT_TRUE(temCor(comFoco, bordaDaCelula, celulaMarca));

    test::focusTo(f.Word_Search);
    QApplication::processEvents();
    const QImage semFoco = test::picture(grade);
    EXPECT_FALSE(temCor(semFoco, borda, marca));
    EXPECT_NE(comFoco, semFoco);
}

// In the editor: Tab passes through a grid and the "Observações" memo without typing into
// them, Shift+Tab walks back out of the grid; Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab /
// Ctrl+PgUp change the tab from any control, a grid and a memo included, through the tabs
// offered, wrapping; every tab has an Alt key.
TEST_F(Teclado, TabAndCtrlTabWalkTheEditor) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        QTabWidget* abas = d.PageControl1();
        ASSERT_EQ(abas->currentWidget(), c.TabSheet1);
        const QString memo = c.memoObservacao->toPlainText();

        test::focusTo(c.grdUnidadeEquivalente);
        tecla(Qt::Key_Tab);
        EXPECT_EQ(nomeDoFoco(), "memoObservacao") << "Tab leaves the grid";
        tecla(Qt::Key_Tab);
        EXPECT_NE(nomeDoFoco(), "memoObservacao") << "Tab leaves the memo";
        EXPECT_EQ(c.memoObservacao->toPlainText(), memo) << "no tab typed";
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(nomeDoFoco(), "memoObservacao");
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(nomeDoFoco(), "grdUnidadeEquivalente");
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(nomeDoFoco(), "grdUnidadeEquivalente") << "Shift+Tab leaves the grid";

        // The tabs offered, in order, each with an Alt key.
        QList<QWidget*> oferecidas;
        for (int i = 0; i < abas->count(); ++i) {
            EXPECT_FALSE(QKeySequence::mnemonic(abas->tabText(i)).isEmpty())
                << abas->tabText(i).toStdString();
            if (abas->isTabVisible(i) && abas->isTabEnabled(i)) oferecidas << abas->widget(i);
        }
        ASSERT_GE(oferecidas.size(), 3);

        // From a grid: Ctrl+Tab goes round every tab offered and back to the first.
        test::focusTo(c.grdUnidadeEquivalente);
        QList<QWidget*> visitadas;
        for (int i = 0; i < oferecidas.size(); ++i) {
            tecla(Qt::Key_Tab, Qt::ControlModifier);
            visitadas << abas->currentWidget();
        }
        QList<QWidget*> esperadas = oferecidas.mid(1);
        esperadas << oferecidas.first();
        EXPECT_EQ(visitadas, esperadas);
        EXPECT_EQ(abas->currentWidget(), c.TabSheet1);

        // From the memo: back and forth.
        test::focusTo(c.memoObservacao);
        tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(abas->currentWidget(), oferecidas.last());
        tecla(Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(abas->currentWidget(), oferecidas[oferecidas.size() - 2]);
        tecla(Qt::Key_PageDown, Qt::ControlModifier);
        tecla(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(abas->currentWidget(), c.TabSheet1);
        d.B_Sair->click();
    });
    for (const QString& t : dialogs->texts())
        EXPECT_NE(t, "Dados alterados. Deseja gravar o registro?") << "nothing was changed";
}

// A warehouse's editor opens with its presets (minimum and maximum 0, active): closing it asks
// nothing; once the user typed a value it asks.
TEST_F(Teclado, ASubRecordEditorAsksOnlyAfterTheUserChangedSomething) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet3);
        for (bool digita : {false, true}) {
            SCOPED_TRACE(digita);
            test::ModalScript modal;
            modal.then<supplies::TF_SuprimentosDetalheEnderecamento>(
                [&](supplies::TF_SuprimentosDetalheEnderecamento& e) {
                    EXPECT_EQ(e.MainTable->state(), db::DataSetState::Insert);
                    if (digita) {
                        auto* edit = e.findChild<QLineEdit*>(QStringLiteral("DBEdit2"));  // the location
                        ASSERT_NE(edit, nullptr);
                        test::typeText(edit, QStringLiteral("A1"));
                        dialogs->answer(Button::No);
                    }
                    e.B_Sair->click();
                });
            c.b_Adiciona1->click();
            EXPECT_EQ(modal.pending(), 0u);
            EXPECT_EQ(dialogs->texts().count("Dados alterados. Deseja gravar o registro?"),
                      digita ? 1 : 0)
                << dialogs->texts().join('\n').toStdString();
        }
        d.B_Sair->click();
    });
}

// The copy dialog opens on the selected item, its description shown and a new code proposed;
// Enter in the new code, the last field, makes the copy.
TEST_F(Teclado, TheCopyDialogStartsFromTheSelectedItemAndEnterInItsLastFieldCopies) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    seleciona(101);
    const int antes = linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material"));
    double novo = 0;
    test::ModalScript modal;
    modal.then<supplies::TF_Copiar_Materiais>([&](supplies::TF_Copiar_Materiais& c) {
        EXPECT_EQ(c.edt_CodigoOrigem->Value(), 101);
        EXPECT_FALSE(c.txt_DescricaoOrigem->text().isEmpty());
        novo = c.edt_NovoCodigo->Value();
        EXPECT_GT(novo, 0) << "a new code proposed";
        test::focusTo(c.edt_NovoCodigo);
        tecla(Qt::Key_Return);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material")), antes + 1)
            << dialogs->texts().join('\n').toStdString();
        c.SpeedButton1->click();
    });
    f.btnCopiar->click();
    EXPECT_EQ(modal.pending(), 0u);
    EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material WHERE "
                                    "codigo_material = %1 AND nome = (SELECT nome FROM "
                                    "quelt_mat.material WHERE codigo_material = 101)")
                         .arg(novo)),
              1);
}

// The reason dialog refuses a reason of the other kind as soon as its field is left, naming
// it; its lookup opens with an empty search box whatever was searched there before.
TEST_F(Teclado, TheReasonDialogNamesAReasonOfTheWrongKindAndItsLookupStartsEmpty) {
    test::ScriptedDialogsScope dialogs;
    exec(QString::fromUtf8(kMotivos));
    auto& f = abre();
    seleciona(101);  // released: a reason to block is asked for
    framework::F_PesquisaGlobal5().Word_Search->setText(QStringLiteral("PARAFUSO"));
    test::ModalScript modal;
    modal.then<supplies::TF_Motivo_Bloqueio>([&](supplies::TF_Motivo_Bloqueio& m) {
        ASSERT_EQ(m.tipoMotivo(), "B");
        test::typeText(m.edtMotivo, QStringLiteral("3"));
        tecla(Qt::Key_Tab);
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"Atenção! O motivo 3 - ESTOQUE REGULARIZADO é de desbloqueio e "
                              "não serve para bloquear. Por favor verifique!"});
        EXPECT_TRUE(m.txtMotivo->text().isEmpty());
        EXPECT_EQ(nomeDoFoco(), "edtMotivo") << "the focus stays on the refused reason";

        test::ModalScript busca;
        busca.then<framework::TF_PesquisaGlobal5>([&](framework::TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Word_Search->text(), "");
            EXPECT_EQ(p.Query->recordCount(), 1) << "the reasons to block";
            p.B_Cancela->click();
        });
        tecla(Qt::Key_F3);
        EXPECT_EQ(busca.pending(), 0u);
        m.B_Cancela->click();
    });
    f.b_bloquear->click();
    EXPECT_EQ(modal.pending(), 0u);
}

}  // namespace
