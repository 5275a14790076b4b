// register block|copy: an item blocked or released with a reason, or copied under a new code,
// through the register's browse and its dialogs, as a clerk does it: the host opens the
// register (Ex_F_Suprimentos), finds the item by the browse's own search, presses
// "&Bloquear"/"Des&bloquear" or "&Copiar" and types into the dialog. Messages of the module go to
// the console where there is no display.

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "BrowseDriver.h"
#include "Commands.h"
#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

// Types digits into a numeric edit as the keyboard would, over what it holds, and stays in it.
void digitaNumero(QLineEdit* e, const QString& texto) {
    e->setFocus(Qt::TabFocusReason);
    processaEventos();
    e->selectAll();
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
    }
    processaEventos();
}

struct PedidoCopia {
    QString acao;  // block, copy
    bool servico = false;
    QString codigo;
    QString valor;  // block: the reason; copy: the new code (empty: the one proposed)
    QString dir;
};

class DriverCopia : public BrowseDriver {
public:
    DriverCopia(PedidoCopia pedido, QTextStream& out) : BrowseDriver(out), p_(std::move(pedido)) {}

    QString codigoNovo() const { return codigoNovo_; }

private:
    bool bloqueio() const { return p_.acao == QLatin1String("block"); }

    QWidget* janelaDaAcao() override {
        return janelaVisivel(bloqueio() ? "F_Motivo_Bloqueio" : "F_Copiar_Materiais");
    }

    void trabalha(QWidget* dialogo) override {
        if (bloqueio())
            motivo(dialogo);
        else
            copia(dialogo);
    }

    void age() override {
        escolheTipo(p_.servico);
        if (bloqueio() && !localiza(p_.codigo, p_.servico)) return termina(browse());
        QToolButton* b = botao(browse(), bloqueio() ? "b_bloquear" : "btnCopiar");
        if (!b || b->isHidden()) {
            falha(QStringLiteral("the register offers no %1 here")
                      .arg(bloqueio() ? QStringLiteral("block") : QStringLiteral("copy")));
            return termina(browse());
        }
        // A button the user may not use says why in its hint.
        if (!b->isEnabled()) {
            falha(QStringLiteral("the register refuses the %1: %2")
                      .arg(bloqueio() ? QStringLiteral("block") : QStringLiteral("copy"),
                           b->toolTip()));
            return termina(browse());
        }
        acaoBotao_ = b->text();
        b->click();  // the dialog's modal loop runs in here
        termina(browse());
    }

    void fotografa(QWidget* dialogo, const QString& nome) {
        if (p_.dir.isEmpty()) return;
        processaEventos();
        const QString path = QDir(p_.dir).filePath(nome);
        if (dialogo->grab().save(path))
            out_ << "wrote " << path << '\n';
        else
            falha(QStringLiteral("could not write %1").arg(path));
        out_.flush();
    }

    void motivo(QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("edtMotivo"));
        auto* texto = d->findChild<QLabel*>(QStringLiteral("txtMotivo"));
        QToolButton* ok = botao(d, "B_OK");
        QToolButton* cancela = botao(d, "B_Cancela");
        if (!edit || !texto || !ok || !cancela) {
            falha(QStringLiteral("the reason dialog does not have the controls the host expects"));
            if (cancela) cancela->click();
            return;
        }
        digitaNumero(edit, p_.valor);
        edit->clearFocus();  // leaving the code shows the reason's description
        processaEventos();
        edit->setFocus(Qt::TabFocusReason);
        fotografa(d, QStringLiteral("bloqueio-motivo.png"));
        ok->click();
        processaEventos();
        if (!d->isVisible()) {
            out_ << acaoBotao_.remove(QLatin1Char('&')) << ": " << p_.codigo << ", reason "
                 << p_.valor << " (" << texto->text() << ")\n";
            out_.flush();
            return;
        }
        falha(QStringLiteral("reason %1 was refused").arg(p_.valor));
        cancela->click();
    }

    void copia(QWidget* d) {
        auto* origem = d->findChild<QLineEdit*>(QStringLiteral("edt_CodigoOrigem"));
        auto* novo = d->findChild<QLineEdit*>(QStringLiteral("edt_NovoCodigo"));
        QToolButton* ok = botao(d, "SpeedButton2");
        QToolButton* cancela = botao(d, "SpeedButton1");
        if (!origem || !novo || !ok || !cancela) {
            falha(QStringLiteral("the copy dialog does not have the controls the host expects"));
            if (cancela) cancela->click();
            return;
        }
        digitaNumero(origem, p_.codigo);
        novo->setFocus(Qt::TabFocusReason);  // leaving the origin proposes the new code
        processaEventos();
        if (!p_.valor.isEmpty()) digitaNumero(novo, p_.valor);
        fotografa(d, QStringLiteral("copia-materiais.png"));
        // The dialog tells the code of the copy it made; a refused or failed copy (the code
        // taken meanwhile, say) leaves it unchanged, and its message is on the console.
        const double antes = d->property("ultimoCodigoCopiado").toDouble();
        ok->click();
        processaEventos();
        const double feito = d->property("ultimoCodigoCopiado").toDouble();
        if (feito > 0 && feito != antes)
            codigoNovo_ = QString::number(feito, 'f', 0);
        else
            falha(QStringLiteral("no copy was made"));
        cancela->click();
    }

    PedidoCopia p_;
    QString acaoBotao_, codigoNovo_;
};

QString valorDe(PGconn* conn, const char* sql, const QString& codigo) {
    const QByteArray c = codigo.toUtf8();
    const char* values[] = {c.constData()};
    PGresult* r = PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
    QString out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return out;
}

bool numero(const QString& texto) {
    bool ok = false;
    texto.toLongLong(&ok);
    return ok && !texto.startsWith(QLatin1Char('-')) && !texto.startsWith(QLatin1Char('+'));
}

}  // namespace

int runRegisterCopy(HostContext& context, const QStringList& arguments) {
    const QString uso = QStringLiteral(
        "usage: register block CODE REASON [--service] [--screenshots DIR]\n"
        "       register copy CODE [NEW_CODE] [--service] [--screenshots DIR]");
    QStringList args = arguments;
    PedidoCopia p;
    p.acao = args.takeFirst();
    p.servico = args.removeAll(QStringLiteral("--service")) > 0;
    const int s = args.indexOf(QStringLiteral("--screenshots"));
    if (s >= 0) {
        if (s + 1 >= args.size()) throw HostError(QStringLiteral("--screenshots needs a folder"));
        p.dir = args[s + 1];
        args.remove(s, 2);
        if (!QDir().mkpath(p.dir)) throw HostError(QStringLiteral("cannot create %1").arg(p.dir));
    }
    const bool bloqueio = p.acao == QLatin1String("block");
    if (args.isEmpty() || args.size() > 2 || (bloqueio && args.size() != 2)) throw HostError(uso);
    p.codigo = args.takeFirst();
    if (!args.isEmpty()) p.valor = args.takeFirst();
    for (const QString& n : {p.codigo, p.valor})
        if (!n.isEmpty() && !numero(n))
            throw HostError(QStringLiteral("codes are whole numbers: %1").arg(n));

    // A block or a release writes one history row of the item: none written is none made.
    const char* const historico =
        "select count(*) from quelt_mat.historico_bloqueio_material where codigo_material = $1";
    const QString antes = bloqueio ? valorDe(context.conn, historico, p.codigo) : QString();

    DriverCopia driver(p, context.out);
    driver.start();
    context.module.exFSuprimentos(true);
    if (!driver.ok()) return 1;

    QTextStream& out = context.out;
    if (bloqueio && valorDe(context.conn, historico, p.codigo) == antes) {
        out << "item " << p.codigo << " was neither blocked nor released\n";
        out.flush();
        return 1;
    }
    const QString codigo = bloqueio ? p.codigo : driver.codigoNovo();
    if (codigo.isEmpty()) {
        out << "no copy was made\n";
        out.flush();
        return 1;
    }
    const QString linha =
        valorDe(context.conn,
                "select codigo_material || ' ' || tipo_material || ' ' || situacao || ' ' || "
                "coalesce(nome, '') from quelt_mat.material where codigo_material = $1",
                codigo);
    if (linha.isEmpty()) {
        out << (bloqueio ? "item " + codigo + " is not in the database\n"
                         : QStringLiteral("no copy was made\n"));
        out.flush();
        return 1;
    }
    out << (bloqueio ? "now: " : "copied " + p.codigo + " to new code ") << linha << '\n';
    out.flush();
    return 0;
}

}  // namespace trevalto::host
