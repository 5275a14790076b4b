// register new|change|show|delete: an item created, changed, shown or deleted through the
// register's browse and material editor, as a clerk does it: the host opens the register
// (Ex_F_Suprimentos), finds the item by the browse's own search, presses "&Novo", "&Altera" or
// "&Exclui", types the values into the editor's controls (each control names its column) and
// saves. Messages of the module go to the console where there is no display.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "BrowseDriver.h"
#include "Commands.h"
#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

// Types text into an edit as the keyboard would, over what it holds, and leaves it.
void digita(QLineEdit* e, const QString& texto) {
    e->setFocus(Qt::TabFocusReason);
    processaEventos();
    e->selectAll();
    // An empty value types no characters, so one Delete press clears the selected text instead;
    // without it the old value would stay in the edit.
    if (texto.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(e, &del);
    }
    // One key per character: a character outside the basic plane (an emoji) is one key whose
    // text is its whole surrogate pair, as the keyboard sends it; half a pair is no character.
    for (qsizetype i = 0; i < texto.size();) {
        // n is how many UTF-16 units go out as one key: 2 when a high surrogate is followed by a
        // low one, else 1. For "a😀" (size 3), i=0 sends "a" with n=1, i=1 sends the emoji's pair
        // with n=2, and i=3 ends the loop. A lone high surrogate goes out by itself.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() &&
                                    texto.at(i + 1).isLowSurrogate()
                                ? 2
                                : 1;
        // The edit inserts the event's text, so the key code is not needed and stays Key_unknown.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto.mid(i, n));
        QApplication::sendEvent(e, &press);
        i += n;
    }
    processaEventos();
}

// One COLUMN=VALUE argument split at its first '='. The column is matched against a control's
// dataField property, with letter case ignored.
struct Valor {
    QString coluna, valor;
};

// What one run of the command does once the register is on screen.
struct Pedido {
    // "billing" also reaches this field: controle and edita branch on it.
    QString acao;  // new, change, show, delete
    // For new, this is set from the type word, which overrides --service.
    bool servico = false;
    QString codigo;
    // These are applied in argument order. The first that fails stops the edit before anything is
    // saved.
    std::vector<Valor> valores;
    // Folder for the pictures; when empty, no picture is written.
    QString dir;
};

class Driver : public BrowseDriver {
public:
    Driver(Pedido pedido, QTextStream& out) : BrowseDriver(out), p_(std::move(pedido)) {}

    // Besides the base start, a 100 ms timer watches for the family editor for the whole run. It
    // closes that editor on each tick that finds it visible, so the message repeats for as long as
    // the editor stays open.
    void start() {
        BrowseDriver::start();
        // A family typed into the editor that lacks a default of a new item opens the family's
        // editor to complete it: the command completes nothing and closes it.
        familia_.setInterval(100);
        QObject::connect(&familia_, &QTimer::timeout, [this] {
            QWidget* editor = janelaVisivel("F_Familia_Detalhe");
            if (!editor) return;
            out_ << "the family lacks defaults of a new item: its editor opened and was closed "
                    "without changes (families complete CODE completes it)\n";
            out_.flush();
            if (QToolButton* sair = botao(editor, "B_Sair")) sair->click();
        });
        familia_.start();
    }
    // Empty until an action completes. runRegisterEdit checks the database with it, so an empty
    // code reports the item as missing.
    QString codigo() const { return codigoFinal_; }

private:
    QWidget* janelaDaAcao() override { return janelaVisivel("F_SuprimentosDetalhe"); }
    void trabalha(QWidget* editor) override { edita(editor); }

    void age() override {
        escolheTipo(p_.servico);
        // Every action but new needs the item found and made current in the browse first. A failed
        // search ends the run.
        if (p_.acao != QLatin1String("new") && !localiza(p_.codigo, p_.servico))
            return termina(browse());
        // delete presses B_Exclui and new presses B_Novo. Every other action, meaning change, show
        // and billing, presses B_Altera.
        const char* nome = p_.acao == QLatin1String("new")      ? "B_Novo"
                           : p_.acao == QLatin1String("delete") ? "B_Exclui"
                                                                : "B_Altera";
        QToolButton* b = botao(browse(), nome);
        // A missing, hidden or disabled button fails the run before any click.
        if (!b || !b->isVisible() || !b->isEnabled()) {
            falha(QStringLiteral("the register offers no %1 here").arg(QLatin1String(nome)));
            return termina(browse());
        }
        // The click returns only once the editor has closed. For delete, only the requested code
        // is recorded; runRegisterEdit then checks that the row is gone.
        b->click();  // the editor's modal loop runs in here
        if (p_.acao == QLatin1String("delete")) codigoFinal_ = p_.codigo;
        termina(browse());
    }

    // The control of the editor (or of one of its tabs) that edits a column (its
    // "dataField"), letter case ignored.
    QWidget* controle(QWidget* editor, const QString& coluna) {
        QWidget* dentro = editor;
        // For billing, the search is limited to TabSheet7, so a column that is also bound on
        // another tab resolves to the billing tab's control.
        if (p_.acao == QLatin1String("billing"))
            if (QWidget* aba = editor->findChild<QWidget*>(QStringLiteral("TabSheet7")))
                dentro = aba;
        // findChildren searches every depth, and the first match wins. A control of any other type
        // with the same dataField is passed over.
        for (QWidget* w : dentro->findChildren<QWidget*>()) {
            const QVariant f = w->property("dataField");
            if (f.isValid() && f.toString().compare(coluna, Qt::CaseInsensitive) == 0 &&
                (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                 qobject_cast<QGroupBox*>(w) || qobject_cast<QPlainTextEdit*>(w)))
                return w;
        }
        return nullptr;
    }

    // Shows the tab that holds a control.
    void mostraAbaDe(QWidget* editor, QWidget* w) {
        auto* abas = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        if (!abas) return;
        // The control's tab is the page that contains it at any depth. When there is no
        // PageControl1, no tab is changed.
        for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i)->isAncestorOf(w)) {
                abas->setCurrentIndex(i);
                processaEventos();
                return;
            }
    }

    // Returns false, after falha, when the column has no control, the control is disabled, or the
    // value is not one of a group's values. edita then leaves without saving.
    bool preenche(QWidget* editor, const Valor& v) {
        QWidget* w = controle(editor, v.coluna);
        if (!w) {
            falha(QStringLiteral("no control of the editor edits %1").arg(v.coluna));
            return false;
        }
        mostraAbaDe(editor, w);
        if (!w->isEnabled()) {
            falha(QStringLiteral("%1 cannot be changed here").arg(v.coluna));
            return false;
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            digita(e, v.valor);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            // The box ends up checked only when the value equals its valueChecked property; any
            // other value unchecks it. It is clicked only when its state must change, so the
            // change goes through a click as it would for a user.
            const bool marcar = v.valor == c->property("valueChecked").toString();
            if (c->isChecked() != marcar) c->click();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setFocus(Qt::TabFocusReason);
            m->setPlainText(v.valor);
        } else {
            // The remaining case is a group: its "values" list holds the stored values, and the
            // radio button for index i is named <group>_item<i>. Values {"A","B"} with value "B"
            // give i=1 and a click on <group>_item1. An unknown value gives i=-1, and the error
            // lists the accepted values.
            const QStringList valores = w->property("values").toStringList();
            const int i = valores.indexOf(v.valor);
            auto* r =
                w->findChild<QRadioButton*>(w->objectName() + QStringLiteral("_item%1").arg(i));
            if (i < 0 || !r) {
                falha(QStringLiteral("%1 takes one of %2")
                          .arg(v.coluna, valores.join(QLatin1Char(' '))));
                return false;
            }
            r->click();
        }
        processaEventos();
        return true;
    }

    // Writes one picture per visible tab, as editor-<quem>-<tab name>.png, and then returns to the
    // first tab. Without PageControl1 or a folder, nothing is written.
    void fotografa(QWidget* editor, const QString& quem) {
        auto* abas = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        if (!abas || p_.dir.isEmpty()) return;
        for (int i = 0; i < abas->count(); ++i) {
            // Hidden tabs are skipped.
            if (!abas->isTabVisible(i)) continue;
            abas->setCurrentIndex(i);
            processaEventos();
            const QString path = QDir(p_.dir).filePath(
                QStringLiteral("editor-%1-%2.png").arg(quem, abas->widget(i)->objectName()));
            if (editor->grab().save(path))
                out_ << "wrote " << path << '\n';
            else
                falha(QStringLiteral("could not write %1").arg(path));
        }
        abas->setCurrentIndex(0);
        out_.flush();
    }

    // The editor of one row of each sub-record list, opened by the list's modify button on the
    // list's first row, written as a picture and closed unchanged. A list whose button is not
    // offered (not bound, hidden, disabled) or that has no row is left out.
    void fotografaSubRegistros(QWidget* editor, const QString& quem) {
        if (p_.dir.isEmpty()) return;
        for (const char* nome : {"b_modifica", "b_upd_equivalente", "b_ModificaObservacao",
                                 "btnAlterarMaterialFornecedor", "b_Modifica1"}) {
            QToolButton* b = botao(editor, nome);
            if (!b) continue;
            mostraAbaDe(editor, b);
            if (!b->isVisible() || !b->isEnabled()) continue;
            // The list is the first table under the button's own parent.
            auto* grade = b->parentWidget() ? b->parentWidget()->findChild<QTableView*>() : nullptr;
            if (!grade || !grade->model() || grade->model()->rowCount() == 0) {
                out_ << "no row to show in the list of " << nome << '\n';
                continue;
            }
            // The first row is made current so that the modify button opens it.
            grade->setCurrentIndex(grade->model()->index(0, 0));
            processaEventos();
            // The editor runs its own modal loop inside the click: a timer of that loop finds it.
            QTimer espera;
            int tentativas = 0;
            espera.setInterval(50);
            QObject::connect(&espera, &QTimer::timeout, [&] {
                QWidget* sub = nullptr;
                // If several match, the last visible top-level window named F_SuprimentosDetalhe…
                // other than the editor itself is taken.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != editor && w->isVisible() &&
                        w->objectName().startsWith(QLatin1String("F_SuprimentosDetalhe")))
                        sub = w;
                if (!sub) {
                    // 100 ticks of 50 ms give the sub-editor about five seconds to appear.
                    if (++tentativas <= 100) return;
                    // Something else is modal: closed, so that the command goes on.
                    espera.stop();
                    // Rejecting the active dialog, if it is not the editor, ends the loop that the
                    // click is blocked in, so the click returns.
                    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                        d && d != editor)
                        d->done(QDialog::Rejected);
                    return;
                }
                espera.stop();
                processaEventos();
                const QString path = QDir(p_.dir).filePath(
                    QStringLiteral("subregistro-%1-%2.png").arg(quem, sub->objectName()));
                if (sub->grab().save(path))
                    out_ << "wrote " << path << '\n';
                else
                    falha(QStringLiteral("could not write %1").arg(path));
                // B_Sair is pressed first. If the sub-editor is still a visible dialog after that,
                // it is rejected so that its loop ends either way.
                if (QToolButton* sair = botao(sub, "B_Sair")) sair->click();
                if (auto* d = qobject_cast<QDialog*>(sub); d && d->isVisible())
                    d->done(QDialog::Rejected);
            });
            espera.start();
            b->click();
            espera.stop();
            // tentativas passes 100 only when no sub-editor was found in time.
            if (tentativas > 100) falha(QStringLiteral("%1 opened no editor").arg(nome));
            processaEventos();
        }
        if (auto* abas = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1")))
            abas->setCurrentIndex(0);
        out_.flush();
    }

    QString codigoNoEditor(QWidget* editor) {
        // DBEdit1 holds the item's code; the result is empty when that control is absent.
        auto* e = editor->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
        return e ? e->text() : QString();
    }

    void edita(QWidget* editor) {
        const bool novo = p_.acao == QLatin1String("new");
        for (const Valor& v : p_.valores)
            if (!preenche(editor, v)) return sai(editor);
        // quem, for example "material-123", names the pictures. It is read after the values are
        // typed, so for a new item it is whatever DBEdit1 shows at that moment.
        const QString quem =
            (p_.servico ? QStringLiteral("servico-") : QStringLiteral("material-")) +
            codigoNoEditor(editor);
        if (novo) {
            // A new item is written on entering the purchase tab: its purchase units come after.
            auto* abas = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            if (auto* compra = editor->findChild<QWidget*>(QStringLiteral("TabSheet5"));
                abas && compra) {
                abas->setCurrentWidget(compra);
                processaEventos();
            }
            auto* codigo = editor->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
            // A saved item's code edit is read-only, so a writable one means the save did not
            // happen. When DBEdit1 is absent, this check is skipped.
            if (codigo && !codigo->isReadOnly()) {  // frozen once the item is saved
                falha(QStringLiteral("the new item was not saved"));
                return sai(editor);
            }
            codigoFinal_ = codigoNoEditor(editor);
            fotografa(editor, quem);
            return sai(editor);
        }
        // Billing types its values and then generates the product without pressing B_Grava.
        if (p_.acao == QLatin1String("billing")) return geraProduto(editor, quem);
        fotografa(editor, quem);
        // show takes pictures and leaves through B_Sair, so any values typed are not saved.
        if (p_.acao == QLatin1String("show")) {
            fotografaSubRegistros(editor, quem);
            codigoFinal_ = p_.codigo;
            return sai(editor);
        }
        if (QToolButton* grava = botao(editor, "B_Grava")) grava->click();
        processaEventos();
        // The editor closes after a successful save. If it is still visible, the save was refused.
        if (editor->isVisible()) {
            falha(QStringLiteral("the item was not saved"));
            return sai(editor);
        }
        codigoFinal_ = p_.codigo;
    }

    // "Gerar Produto" (or "Atualizar Produto") on the billing tab once its values are typed;
    // the tab is written as it shows the product.
    void geraProduto(QWidget* editor, const QString& quem) {
        auto* abas = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QWidget* aba = editor->findChild<QWidget*>(QStringLiteral("TabSheet7"));
        QToolButton* gera = botao(editor, "SpeedButton7");
        if (!abas || !aba || !gera) {
            falha(QStringLiteral("the editor does not have the billing tab the host expects"));
            return sai(editor);
        }
        abas->setCurrentWidget(aba);
        processaEventos();
        auto* caixa = editor->findChild<QCheckBox*>(QStringLiteral("DBCheckBox4"));
        // A product is generated only when billing is switched on, and clicking the generate
        // button is what does it.
        if (caixa && !caixa->isChecked()) {  // billing switched off: no product to generate
            codigoFinal_ = p_.codigo;
            return sai(editor);
        }
        if (!gera->isVisible() || !gera->isEnabled()) {
            falha(QStringLiteral("billing is not switched on for item %1").arg(p_.codigo));
            return sai(editor);
        }
        gera->click();
        processaEventos();
        // From here on the run counts as done; only the picture can still add a failure.
        codigoFinal_ = p_.codigo;
        if (!p_.dir.isEmpty()) {
            const QString path = QDir(p_.dir).filePath(
                QStringLiteral("editor-%1-%2-produto.png").arg(quem, aba->objectName()));
            if (editor->grab().save(path))
                out_ << "wrote " << path << '\n';
            else
                falha(QStringLiteral("could not write %1").arg(path));
            out_.flush();
        }
        sai(editor);
    }

    // B_Sair is clicked only while the editor is open; after a save it has already closed.
    void sai(QWidget* editor) {
        if (editor->isVisible())
            if (QToolButton* sair = botao(editor, "B_Sair")) sair->click();
    }

    Pedido p_;
    QTimer familia_;
    QString codigoFinal_;
};

// Runs the query with codigo bound as $1 in text form. It returns the single field of exactly one
// row, so no row, several rows or an error all give an empty string, and so does a NULL field,
// which libpq returns as "".
QString umValor(PGconn* conn, const char* sql, const QString& codigo) {
    const QByteArray c = codigo.toUtf8();
    const char* values[] = {c.constData()};
    PGresult* r = PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
    QString out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return out;
}

}  // namespace

int runRegisterEdit(HostContext& context, const QStringList& arguments) {
    const QString uso = QStringLiteral(
        "usage: register new material|service [COLUMN=VALUE...] [--screenshots DIR]\n"
        "       register change|show CODE [--service] [COLUMN=VALUE...] [--screenshots DIR]\n"
        "       register delete CODE [--service]\n"
        "       register billing CODE [COLUMN=VALUE...] [--screenshots DIR]");
    QStringList args = arguments;
    Pedido p;
    p.acao = args.takeFirst();
    // --service may appear anywhere. After it, the --screenshots DIR pair is taken out, and the
    // words left over are positional.
    p.servico = args.removeAll(QStringLiteral("--service")) > 0;
    const int s = args.indexOf(QStringLiteral("--screenshots"));
    if (s >= 0) {
        if (s + 1 >= args.size()) throw HostError(QStringLiteral("--screenshots needs a folder"));
        p.dir = args[s + 1];
        args.remove(s, 2);
        // The folder is created before the register opens, so a bad path fails before any change
        // is made.
        if (!QDir().mkpath(p.dir)) throw HostError(QStringLiteral("cannot create %1").arg(p.dir));
    }
    if (args.isEmpty()) throw HostError(uso);
    if (p.acao == QLatin1String("new")) {
        const QString tipo = args.takeFirst();
        if (tipo != QLatin1String("material") && tipo != QLatin1String("service"))
            throw HostError(uso);
        p.servico = tipo == QLatin1String("service");
    } else {
        p.codigo = args.takeFirst();
        // Any text toLongLong accepts passes: "123" passes and "12a" throws.
        bool numero = false;
        p.codigo.toLongLong(&numero);
        if (!numero) throw HostError(QStringLiteral("the code is a number: %1").arg(p.codigo));
    }
    // Each remaining word must be COLUMN=VALUE with a non-empty column and is split at its first
    // '=': "nome=A=B" gives column nome and value A=B. "=x" (eq 0) and "nome" (eq -1) show the
    // usage, and delete takes no values at all.
    for (const QString& a : args) {
        const int eq = a.indexOf(QLatin1Char('='));
        if (eq <= 0 || p.acao == QLatin1String("delete")) throw HostError(uso);
        p.valores.push_back({a.left(eq), a.mid(eq + 1)});
    }

    Driver driver(p, context.out);
    driver.start();
    // Opens the register modally; the driver does its work inside that loop, and the call returns
    // once the register closes.
    context.module.exFSuprimentos(true);
    if (!driver.ok()) return 1;

    QTextStream& out = context.out;
    const QString codigo = driver.codigo();
    if (p.acao == QLatin1String("delete")) {
        // select 1 returns "1" only while the row exists, so an empty result means the delete went
        // through.
        const bool existe =
            !umValor(context.conn, "select 1 from quelt_mat.material where codigo_material = $1",
                     codigo)
                 .isEmpty();
        out << (existe ? "item " + codigo + " was not deleted\n" : "deleted item " + codigo + '\n');
        out.flush();
        return existe ? 1 : 0;
    }
    const QString linha =
        umValor(context.conn,
                "select codigo_material || ' ' || tipo_material || ' ' || coalesce(nome, '') from "
                "quelt_mat.material where codigo_material = $1",
                codigo);
    if (linha.isEmpty()) {
        out << "item " << codigo << " is not in the database\n";
        out.flush();
        return 1;
    }
    // The product with the lowest sequencial_produto is shown. concat_ws skips NULL fields, and an
    // item without a product still returns 0.
    if (p.acao == QLatin1String("billing")) {
        const QString produto = umValor(
            context.conn,
            "select concat_ws(' ', sequencial_produto, descricao, '/ linha', codigo_linha, "
            "descricao_linha, '/ grupo ICMS', codigo_grupo_icms, descricao_grupo_icms) from "
            "quelt_ven.v_produto where codigo_material = $1 order by sequencial_produto limit 1",
            codigo);
        out << (produto.isEmpty() ? "item " + codigo + " has no billing product\n"
                                  : "billing product: " + produto + '\n');
        out.flush();
        return 0;
    }
    out << (p.acao == QLatin1String("show") ? "shown: " : "saved: ") << linha << '\n';
    out.flush();
    return 0;
}

// Returns an empty string on success, or a message saying why the item was not found.
QString localizaNoRegistro(QWidget* browse, const QString& codigo, bool servico) {
    auto* campo = browse->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* operador = browse->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    auto* valor = browse->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
    auto* grade = browse->findChild<QTableView*>(QStringLiteral("grdMaterialDBTableView1"));
    auto* localizar = browse->findChild<QToolButton*>(QStringLiteral("btnLocalizar"));
    if (!campo || !operador || !valor || !grade || !localizar)
        return QStringLiteral("the register does not have the controls the host expects");
    // The field is chosen by its item data and the operator by its text. When either is absent,
    // findData or findText gives -1 and the combo is left with no selection.
    campo->setCurrentIndex(campo->findData(QStringLiteral("CODIGO_MATERIAL")));
    operador->setCurrentIndex(operador->findText(QStringLiteral("=")));
    valor->setText(codigo);
    localizar->click();
    processaEventos();
    // Success needs exactly one listed row: none or several both fail. The row's column 1 is then
    // made current.
    if (grade->model()->rowCount() != 1)
        return QStringLiteral("no %1 with code %2 is listed for this user")
            .arg(servico ? QStringLiteral("service") : QStringLiteral("material"), codigo);
    grade->setCurrentIndex(grade->model()->index(0, 1));
    return {};
}

}  // namespace trevalto::host
