// register export: the supplies browse's list written to a spreadsheet file as a clerk does it:
// the host opens the register (Ex_F_Suprimentos), switches to services when asked, searches
// with the browse's own search panel, presses "E&xportar" and types the file's name into the
// save dialog; the module writes the whole list with its progress dialog.

#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "BrowseDriver.h"
#include "Commands.h"
#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

struct PedidoExportacao {
    QString arquivo;
    bool servico = false;
    bool pesquisa = false;
    QString campo, operador, valor;
};

// The operators of the search panel in their list's order (the same in every language but the
// first three, which the host takes by their Portuguese names).
const char* const kOperadores[] = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                   "<=",       ">",        ">=",         "<>"};

// The file as it is on disk: no file, or its inode and time of change.
struct Marca {
    bool existe = false;
    ino_t inode = 0;
    timespec mudanca{};
    bool operator==(const Marca& o) const {
        return existe == o.existe && inode == o.inode && mudanca.tv_sec == o.mudanca.tv_sec &&
               mudanca.tv_nsec == o.mudanca.tv_nsec;
    }
};
Marca marca(const QString& arquivo) {
    struct stat st{};
    Marca m;
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return m;
    m.existe = true;
    m.inode = st.st_ino;
    m.mudanca = st.st_ctim;
    return m;
}

class DriverExportacao : public BrowseDriver {
public:
    DriverExportacao(PedidoExportacao pedido, QTextStream& out)
        : BrowseDriver(out), p_(std::move(pedido)) {}

    bool dialogoVisto() const { return dialogoVisto_; }

private:
    QWidget* janelaDaAcao() override {
        return qobject_cast<QFileDialog*>(janelaVisivel("dlgExportar"));
    }

    void trabalha(QWidget* janela) override {
        auto* dialogo = static_cast<QFileDialog*>(janela);
        dialogoVisto_ = true;
        // The name typed over the one proposed; the file the user names is replaced.
        dialogo->setOption(QFileDialog::DontConfirmOverwrite);
        dialogo->setDirectory(QFileInfo(p_.arquivo).absolutePath());
        // Typed into the name box, which has the focus (selectFile leaves it alone then).
        auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nome) {
            falha(QStringLiteral("the save dialog has no file name box"));
            dialogo->reject();
            return;
        }
        nome->setText(QFileInfo(p_.arquivo).fileName());
        static_cast<QDialog*>(dialogo)->accept();  // as its "Salvar" button does
    }

    void age() override {
        if (p_.servico) escolheTipo(true);
        if (p_.pesquisa && !pesquisa()) return termina(browse());
        QToolButton* b = botao(browse(), "btnExportar");
        if (!b || b->isHidden() || !b->isEnabled()) {
            falha(QStringLiteral("the register offers no export here"));
            return termina(browse());
        }
        b->click();  // the save dialog and the writing run in here
        termina(browse());
    }

    bool pesquisa() {
        auto* campo = browse()->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        auto* operador = browse()->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        auto* valor = browse()->findChild<QLineEdit*>(QStringLiteral("Word_Search"));
        QToolButton* localizar = botao(browse(), "btnLocalizar");
        if (!campo || !operador || !valor || !localizar) {
            falha(QStringLiteral("the register does not have the controls the host expects"));
            return false;
        }
        // The field by its column (NOME) or by its entry in the list ("Material").
        int c = campo->findData(p_.campo.toUpper());
        if (c < 0) c = campo->findText(p_.campo, Qt::MatchFixedString);
        if (c < 0) {
            QStringList campos;
            for (int i = 0; i < campo->count(); ++i) campos << campo->itemData(i).toString();
            falha(QStringLiteral("no search field %1; the fields are %2")
                      .arg(p_.campo, campos.join(QStringLiteral(", "))));
            return false;
        }
        int o = -1;
        for (int i = 0; i < int(std::size(kOperadores)); ++i)
            if (p_.operador.compare(QLatin1String(kOperadores[i]), Qt::CaseInsensitive) == 0) o = i;
        if (o < 0) o = operador->findText(p_.operador, Qt::MatchFixedString);
        if (o < 0 || o >= operador->count()) {
            falha(QStringLiteral("no search operator %1; the operators are Contendo, Iniciado, "
                                 "Finalizado, =, <, <=, >, >=, <>")
                      .arg(p_.operador));
            return false;
        }
        campo->setCurrentIndex(c);
        operador->setCurrentIndex(o);
        valor->setText(p_.valor);
        localizar->click();
        processaEventos();
        return true;
    }

    PedidoExportacao p_;
    bool dialogoVisto_ = false;
};

}  // namespace

int runRegisterExport(HostContext& context, const QStringList& arguments) {
    const QString uso = QStringLiteral(
        "usage: register export FILE [--service] [--search FIELD OPERATOR VALUE]");
    QStringList args = arguments.mid(1);
    PedidoExportacao p;
    p.servico = args.removeAll(QStringLiteral("--service")) > 0;
    const int s = args.indexOf(QStringLiteral("--search"));
    if (s >= 0) {
        if (s + 3 >= args.size()) throw HostError(uso);
        p.pesquisa = true;
        p.campo = args[s + 1];
        p.operador = args[s + 2];
        p.valor = args[s + 3];
        args.remove(s, 4);
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) throw HostError(uso);
    p.arquivo = QFileInfo(args.first()).absoluteFilePath();
    const QString sufixo = QFileInfo(p.arquivo).suffix().toLower();
    if (sufixo != QLatin1String("csv") && sufixo != QLatin1String("xlsx"))
        throw HostError(QStringLiteral("the file must end in .csv or .xlsx: %1").arg(args.first()));
    if (!QFileInfo(QFileInfo(p.arquivo).absolutePath()).isDir())
        throw HostError(QStringLiteral("no folder %1").arg(QFileInfo(p.arquivo).absolutePath()));

    const Marca antes = marca(p.arquivo);
    DriverExportacao driver(p, context.out);
    driver.start();
    context.module.exFSuprimentos(true);
    QApplication::processEvents();
    if (!driver.ok()) return 1;
    if (!driver.dialogoVisto()) {
        context.out << "the register showed no save dialog\n";
        context.out.flush();
        return 1;
    }
    const Marca depois = marca(p.arquivo);
    // A failure was told by the module (its message is on the console) and left the file as it
    // was.
    if (!depois.existe || depois == antes) {
        context.out << "no file was written: " << p.arquivo << '\n';
        context.out.flush();
        return 1;
    }
    context.out << "exported: " << p.arquivo << '\n';
    context.out.flush();
    return 0;
}

}  // namespace trevalto::host
