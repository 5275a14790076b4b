#include "supplies/TF_Motivo_Bloqueio.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <stdexcept>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/NumEdit.h"
#include "ui_TF_Motivo_Bloqueio.h"

namespace trevalto::supplies {

namespace {

const char* const kSqlMotivo =
    "SELECT DESCRICAO FROM QUELT_MAT.MOTIVO_BLOQUEIO_MATERIAL "
    "WHERE ID_MOTIVO_BLOQUEIO_MATERIAL = :ID_MOTIVO_BLOQUEIO_MATERIAL AND ATIVO = 1 "
    "AND TIPO = :TIPO";

}  // namespace

TF_Motivo_Bloqueio::TF_Motivo_Bloqueio(QWidget* parent)
    : TFilter(parent), ui_(std::make_unique<::Ui::TF_Motivo_Bloqueio>()) {
    setObjectName(QStringLiteral("F_Motivo_Bloqueio"));
    ui_->setupUi(clientArea());
    adoptClientTitle();
    edtMotivo = ui_->edtMotivo;
    btnMotivo = ui_->btnMotivo;
    lblMotivo = ui_->lblMotivo;
    txtMotivo = ui_->txtMotivo;
    // A description box of two lines: the longest reasons wrap into it.
    txtMotivo->setMinimumHeight(2 * txtMotivo->fontMetrics().lineSpacing() +
                                2 * txtMotivo->frameWidth() + 4);
    edtMotivo->setDecimals(0);
    edtMotivo->setShowSeparator(true);
    edtMotivo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The context menu: its entries name the keys the form answers to.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = PopupMenu1->addAction(QIcon::fromTheme(QStringLiteral("dialog-ok")), tr("&OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 =
        PopupMenu1->addAction(QIcon::fromTheme(QStringLiteral("dialog-cancel")), tr("&Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::guardedConnect(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    ui::guardedConnect(OK1, &QAction::triggered, this, [this] { B_OKClick(); });
    ui::guardedConnect(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });

    ui::guardedConnect(btnMotivo, &QToolButton::clicked, this, [this] { btnMotivoClick(); });
    edtMotivo->onExit = [this] { edtMotivoExit(); };
    edtMotivo->onKeyDown = [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F3 || e->modifiers() != Qt::NoModifier) return false;
        ui::guard([this] { btnMotivoClick(); });
        return true;
    };
    // As large as its controls need: the base's default height would leave an empty band.
    resize(sizeHint().expandedTo(QSize(width(), 0)));
}

TF_Motivo_Bloqueio::~TF_Motivo_Bloqueio() = default;

void TF_Motivo_Bloqueio::setTipoMotivo(const QString& tipo) {
    if (tipo != QLatin1String("B") && tipo != QLatin1String("D"))
        throw std::invalid_argument("tipoMotivo: \"B\" ou \"D\"");
    tipoMotivo_ = tipo;
}

double TF_Motivo_Bloqueio::idMotivo() const { return edtMotivo->Value(); }

void TF_Motivo_Bloqueio::showEvent(QShowEvent* event) {
    TFilter::showEvent(event);
    if (!event->spontaneous()) ui::guard([this] { FormShow(); });
}

void TF_Motivo_Bloqueio::changeEvent(QEvent* event) {
    TFilter::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !ui_) return;
    ui_->retranslateUi(clientArea());
    setWindowTitle(clientArea()->windowTitle());
    OK1->setText(tr("&OK"));
    Cancela1->setText(tr("&Cancela"));
}

void TF_Motivo_Bloqueio::FormShow() {
    edtMotivo->Clear();
    txtMotivo->clear();
    edtMotivo->setFocus(Qt::OtherFocusReason);
}

void TF_Motivo_Bloqueio::btnMotivoClick() {
    edtMotivo->setFocus(Qt::OtherFocusReason);
    // tipoMotivo is one of two fixed letters (setTipoMotivo), so the literal is safe here.
    const QString sql =
        QStringLiteral(
            "SELECT MBM.ID_MOTIVO_BLOQUEIO_MATERIAL \"Código\",        MBM.DESCRICAO "
            "\"Descrição\"   FROM QUELT_MAT.MOTIVO_BLOQUEIO_MATERIAL MBM  WHERE MBM.ATIVO = 1 "
            "   AND MBM.TIPO = '%1'")
            .arg(tipoMotivo_);
    // The lookup starts from an empty search, not from the last one made elsewhere.
    framework::F_PesquisaGlobal5().Word_Search->clear();
    const QVariant escolhido =
        framework::F_PesquisaGlobal5().Open(sql, 1, 2, 3, framework::pgWordSearch, QString());
    if (escolhido.isNull()) return;
    edtMotivo->setValue(escolhido.toDouble());
    ValidaMotivo(escolhido.toDouble());
}

void TF_Motivo_Bloqueio::edtMotivoExit() { ValidaMotivo(edtMotivo->Value()); }

void TF_Motivo_Bloqueio::ValidaMotivo(double id) {
    if (id == 0) {
        txtMotivo->clear();
        return;
    }
    db::Query q(database::kDataBase);
    q.setSql(QString::fromLatin1(kSqlMotivo));
    q.paramByName(QStringLiteral("ID_MOTIVO_BLOQUEIO_MATERIAL")).setAsFloat(id);
    q.paramByName(QStringLiteral("TIPO")).setAsString(tipoMotivo_);
    q.openInSavepoint();
    if (q.isEmpty()) {
        txtMotivo->clear();
        // A reason of the other kind is named, so that the clerk sees why it does not serve.
        db::Query outro(database::kDataBase);
        outro.setSql(QStringLiteral(
            "SELECT DESCRICAO, TIPO FROM QUELT_MAT.MOTIVO_BLOQUEIO_MATERIAL "
            "WHERE ID_MOTIVO_BLOQUEIO_MATERIAL = :ID_MOTIVO_BLOQUEIO_MATERIAL AND ATIVO = 1"));
        outro.paramByName(QStringLiteral("ID_MOTIVO_BLOQUEIO_MATERIAL")).setAsFloat(id);
        outro.openInSavepoint();
        if (!outro.isEmpty()) {
            const QString codigo = QString::number(id, 'f', 0);
            const QString descricao = outro.field(0).asString();
            ui::abortWith(ui::MessageKind::Warning,
                          (tipoMotivo_ == QLatin1String("B")
                               ? tr("Atenção! O motivo %1 - %2 é de desbloqueio e não serve "
                                    "para bloquear. Por favor verifique!")
                               : tr("Atenção! O motivo %1 - %2 é de bloqueio e não serve para "
                                    "desbloquear. Por favor verifique!"))
                              .arg(codigo, descricao));
        }
        ui::abortWith(ui::MessageKind::Warning,
                      tr("Atenção! Motivo não localizado. Por favor verifique!"));
    }
    txtMotivo->setText(q.field(0).asString());
}

void TF_Motivo_Bloqueio::B_OKClick() {
    if (edtMotivo->Value() == 0)
        ui::abortWith(ui::MessageKind::Warning,
                      tr("Atenção! É obrigatório informar o motivo. Por favor verifique!"));
    ValidaMotivo(edtMotivo->Value());
    accept();
}

// Enter is the menu's "&OK": the reason typed is checked and the dialog ends.
bool TF_Motivo_Bloqueio::FormKeyPress(QKeyEvent* event) {
    // The reason is the dialog's only field: Tab leaves it as far as it can go, so its exit
    // check runs (the focus stays when it refuses the reason, and has nowhere else to go).
    const bool tab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event->type() == QEvent::KeyPress && tab && focusWidget() == edtMotivo) {
        ui::guard([this] { edtMotivoExit(); });
        return true;
    }
    if (event->type() != QEvent::KeyPress || !ui::isEnterKey(event) ||
        (event->modifiers() & ~Qt::KeypadModifier))
        return false;
    ui::guard([this] { B_OKClick(); });
    return true;
}

}  // namespace trevalto::supplies
