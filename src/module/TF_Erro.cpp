/*
 * Builds the borderless error dialog and sends each error that reaches Translate down one of two
 * paths. A text carrying the tag CTB_ONLINE goes to showInconsistencies, which records the
 * accounting inconsistencies, lists them in their own form and clears them afterwards whatever
 * happens. Any other text goes to showMessage, which keeps the raw text, asks a database function
 * for the message to show, and runs the dialog modally or writes the message to the console when
 * answersOnConsole holds. The caption label acts as a title bar through eventFilter, and the popup
 * menu copies technicalInformation to the clipboard.
 */
#include "module/TF_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

#include "database/SharedRoutines.h"
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ModalRunner.h"
#include "ui_TF_Erro.h"

namespace trevalto::module {

namespace {

QColor navy() { return QColor(0, 0, 128); }

// The inconsistency list as text, one inconsistency a line (the report's detail line).
QString inconsistencyLines(const TF_ProcessarContabilizacaoInconsistencia& form) {
    QStringList lines;
    for (const auto& r : form.linhasRelatorio())
        lines << QStringList{r.empresa, r.data, r.chave, r.especie, r.documento, r.descricao}.join(
                     QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TF_Erro>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // The labels get their sizes from setupUi, so the pictures can only be drawn after it runs.
    // Each picture is drawn once here and does not follow a later resize.
    ui->Image1->setPixmap(backgroundPicture(ui->Image1->size()));
    ui->Image2->setPixmap(iconPicture(ui->Image2->width()));

    QPalette memo = ui->Memo1->palette();
    memo.setColor(QPalette::Text, navy());
    memo.setColor(QPalette::Base, Qt::white);
    ui->Memo1->setPalette(memo);

    QPalette button = ui->SpeedButton1->palette();
    button.setColor(QPalette::ButtonText, navy());
    ui->SpeedButton1->setPalette(button);

    // The dialog has no frame: its caption is written on the navy band of the picture, and the
    // band moves the dialog as a title bar would.
    QPalette caption = ui->lblCaption->palette();
    caption.setColor(QPalette::WindowText, Qt::white);
    ui->lblCaption->setPalette(caption);
    // The label holds only a copy of the title, so changeEvent copies it again after each
    // retranslation. The event filter turns presses and drags on the label into window moves.
    ui->lblCaption->setText(windowTitle());
    ui->lblCaption->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui->Copiarinformaestcnicas1);
    PopupMenu1->addAction(ui->Fechar1);
    addAction(ui->Fechar1);  // its shortcut works without the menu open

    ui::guardedConnect(ui->SpeedButton1, &QPushButton::clicked, this,
                       [this] { SpeedButton1Click(); });
    ui::guardedConnect(ui->Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    ui::guardedConnect(ui->Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this] { Copiarinformaestcnicas1Click(); });
    // The position arrives in Memo1's coordinates, hence mapToGlobal. Qt sends this signal only
    // when Memo1's context menu policy is Qt::CustomContextMenu.
    ui::guardedConnect(ui->Memo1, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& at) { PopupMenu1->popup(ui->Memo1->mapToGlobal(at)); });
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->lblCaption->setText(windowTitle());
    }
    QDialog::changeEvent(event);
}

bool TF_Erro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lblCaption) {
        // Only a mouse event is read as one.
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton) {
                    // The offset from the frame's corner to the cursor is kept so that the dialog
                    // does not jump. A press at (500, 300) with the frame at (400, 250) stores
                    // (100, 50), and a later move to (520, 310) puts the frame at (420, 260).
                    dragFrom_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
                    dragging_ = true;
                    return true;
                }
                break;
            }
            case QEvent::MouseMove: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // The dialog moves only while the left button is still held after a press that was
                // captured.
                if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
                    move(mouse->globalPosition().toPoint() - dragFrom_);
                    return true;
                }
                break;
            }
            // The release ends the drag, but the event is still passed on to the dialog.
            case QEvent::MouseButtonRelease:
                dragging_ = false;
                break;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Erro::showEvent(QShowEvent* event) {
    // The dialog is centred on the screen's available area every time it is shown, not only the
    // first time.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString text = QString::fromUtf8(E.what());
    // The check is case-sensitive: a tag written in lower case gets the ordinary message.
    if (text.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive))
        showInconsistencies();
    else
        showMessage(text);
}

void TF_Erro::showMessage(const QString& text) {
    // The raw text is stored before the query runs, so it is already kept if the message function
    // throws.
    sMensagemTecnica = text;
    {
        // The query lives in its own block, so it is destroyed before the modal run. The parameter
        // named "1" fills the :1 placeholder.
        db::Query q(database::kDataBase, this);
        q.setSql(QStringLiteral("select quelt.pkg_erro_mensagem_erro(:1) mensagem"));
        q.paramByName(QStringLiteral("1")).setAsString(text);
        q.open();
        ui->Memo1->setPlainText(q.fieldByName(QStringLiteral("mensagem")).asString());
    }
    // Without a display nobody could close the dialog: the message goes where every other
    // message goes there, to the console, and the handler returns.
    if (answersOnConsole()) {
        ui::Dialogs::instance().message(
            {ui::MessageKind::Error, windowTitle(), ui->Memo1->toPlainText()});
        return;
    }
    // SpeedButton1Click and the Fechar1 action both end the dialog through done(Accepted).
    ui::runModal(*this);
}

bool TF_Erro::answersOnConsole() { return ui::Dialogs::headless() && !ui::hasModalRunner(); }

void TF_Erro::showInconsistencies() {
    {
        // The recording statement runs first, so that the list form's query finds the rows it
        // reads.
        db::Query q(database::kDataBase);
        q.setSql(
            QStringLiteral("SELECT QUELT_FIS.PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA()"));
        q.execSql();
    }
    // The list is emptied again for the next posting whatever happens while it is shown.
    // One block in the original: both statements in one transaction (the host's when it has
    // one open).
    const auto clear = [] {
        db::Query q(database::kDataBase);
        // Both statements commit together through block.commit(); an exception from either one
        // skips the commit and leaves clear() by throwing.
        db::Transaction block(q.database());
        q.setSql(
            QStringLiteral("SELECT QUELT_FIS.PKG_INCONSISTENCIA_CONTABIL_ZERA_INCONSISTENCIA()"));
        q.execSql();
        q.setSql(QStringLiteral("DELETE FROM QUELT_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        q.execSql();
        block.commit();
    };
    // The form is declared outside the try, so the catch can destroy it before the rows are
    // removed.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form;
    try {
        form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        form->Q_Inconsistencia.close();
        form->Q_Inconsistencia.open();
        // An empty list shows nothing, but the clearing still runs.
        if (form->Q_Inconsistencia.recordCount() > 0) {
            if (answersOnConsole())
                ui::Dialogs::instance().message(
                    {ui::MessageKind::Error, form->windowTitle(), inconsistencyLines(*form)});
            else
                ui::runModal(*form);
        }
    } catch (...) {
        // The form and its open query are destroyed first, then the list is cleared and the error
        // rethrown. An exception from clear() replaces that error.
        form.reset();
        clear();
        throw;
    }
    form.reset();
    clear();
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

// Builds a heading, the message shown, a blank line, a second heading and the raw text, joined by
// line breaks.
QString TF_Erro::technicalInformation() const {
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), ui->Memo1->toPlainText(),
                       QString(), QString::fromUtf8("****** Mensagem Técnica ******"),
                       sMensagemTecnica}
        .join(QLatin1Char('\n'));
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QGuiApplication::clipboard()->setText(technicalInformation());
}

// The geometry is in pixels: a 24-pixel navy band, a 96-pixel wash below it on the left, a
// one-pixel frame, and a rule at y 158 running from x 96 to 12 pixels short of the right edge.
QPixmap TF_Erro::backgroundPicture(const QSize& size) {
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A navy band at the top, a light wash down the left where the icon sits, a thin frame.
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(70, 110, 190));
    p.fillRect(QRect(0, 0, size.width(), 24), band);
    QLinearGradient wash(0, 0, 96, 0);
    wash.setColorAt(0, QColor(226, 234, 248));
    wash.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 24, 96, size.height() - 24), wash);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    p.setPen(QColor(200, 208, 226));
    p.drawLine(96, 158, size.width() - 12, 158);
    return pm;
}

// Every measure scales with `side`. For a side of 48 the triangle keeps 2.88 pixels from each
// edge, the bar is 4.8 wide and runs from y 15.36 for 16.32, and the dot of radius 2.88 sits at y
// 37.44.
QPixmap TF_Erro::iconPicture(int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A warning sign: a rounded triangle with an exclamation mark.
    const qreal m = side * 0.06;
    QPainterPath triangle;
    triangle.moveTo(side / 2.0, m);
    triangle.lineTo(side - m, side - m);
    triangle.lineTo(m, side - m);
    triangle.closeSubpath();
    QLinearGradient fill(0, 0, 0, side);
    fill.setColorAt(0, QColor(255, 214, 90));
    fill.setColorAt(1, QColor(235, 150, 20));
    p.setPen(QPen(QColor(150, 80, 0), side * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 0));
    const qreal w = side * 0.1;
    p.drawRoundedRect(QRectF(side / 2.0 - w / 2, side * 0.32, w, side * 0.34), w / 2, w / 2);
    p.drawEllipse(QPointF(side / 2.0, side * 0.78), w * 0.6, w * 0.6);
    return pm;
}

}  // namespace trevalto::module
