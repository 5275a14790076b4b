/*
 * Layout checks for the screen tests: each walks a widget tree or one window and returns texts
 * naming what is wrong, empty when nothing is. cortados compares, control by control, the width or
 * height a visible control needs with what it has, and hands grid headers to titulosCortados.
 * semIcone lists text-bearing tool buttons whose icon draws nothing. foraDoLugar checks a window's
 * size against its screen capped at 1280x720, then its centre against its parent's. escala and
 * semAtalho are helpers for screenshot names and shown texts.
 */
#include "support/screen_checks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

namespace trevalto::test {

// Example: QT_SCALE_FACTOR "1.5" gives int(150.0), so "-150"; unset or exactly "1" gives an empty
// suffix, while "1.0" fails the text test and gives "-100".
QString escala() {
    const QString f = qEnvironmentVariable("QT_SCALE_FACTOR");
    return f.isEmpty() || f == QLatin1String("1")
               ? QString()
               : QStringLiteral("-%1").arg(int(f.toDouble() * 100));
}

QString semAtalho(QString texto) {
    // Removes each "&" not followed by another "&": in "Co&nteúdo" the "&" goes, and in "&&x" only
    // the second "&" goes, leaving "&x".
    return texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

namespace {

// The titles of a grid's columns, each within its column.
void titulosCortados(const QHeaderView* h, QStringList& out) {
    // Only horizontal headers with a model are checked; vertical row headers are skipped.
    if (h->orientation() != Qt::Horizontal || !h->model()) return;
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i)) continue;
        const QString titulo = h->model()->headerData(i, Qt::Horizontal).toString();
        // The title needs its text width plus 8 pixels of margin. Example: advance 60 in a section
        // of 64 gives 60 + 8 - 64 = 4, reported as "4 short".
        const int falta = h->fontMetrics().horizontalAdvance(titulo) + 8 - h->sectionSize(i);
        if (falta > 0)
            out << QStringLiteral("%1 column \"%2\" (%3 short)")
                       .arg(h->parentWidget()->objectName(), titulo)
                       .arg(falta);
    }
    // And the columns all within the grid: none behind its scroll bar.
    const int largura = h->viewport()->width();
    // length() is the total size of all sections, so a value above the viewport width means some
    // column sits behind the scroll bar.
    if (h->length() > largura)
        out << QStringLiteral("%1 columns (%2 > %3)")
                   .arg(h->parentWidget()->objectName())
                   .arg(h->length())
                   .arg(largura);
}

}  // namespace

QStringList cortados(QWidget* raiz, TextosDeDados dados) {
    QStringList out;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        // isVisible is false for controls on a tab page not shown, so only what the user can see
        // counts.
        if (!w->isVisible()) continue;
        // Data labels are recognised by class name, so the check needs no link to the widget's own
        // header.
        if (dados == TextosDeDados::Livres && w->inherits("trevalto::ui::DBText")) continue;
        int precisa = 0, tem = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString texto = semAtalho(l->text());
            if (texto.isEmpty()) continue;
            if (l->wordWrap()) {
                // A wrapped text: all its lines within the label's height.
                precisa = l->heightForWidth(l->width());
                tem = l->height();
                if (tem < precisa)
                    out << QStringLiteral("%1 (height %2 < %3)")
                               .arg(w->objectName())
                               .arg(tem)
                               .arg(precisa);
                continue;
            }
            precisa = l->fontMetrics().horizontalAdvance(texto);
            tem = l->contentsRect().width();
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                   qobject_cast<QPushButton*>(w)) {
            precisa = w->sizeHint().width();
            tem = w->width();
        } else if (qobject_cast<QToolButton*>(w) || qobject_cast<QGroupBox*>(w)) {
            precisa = w->minimumSizeHint().width();
            tem = w->width();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // An edit shows the whole of what it holds.
            if (e->text().isEmpty()) continue;
            // The same 8-pixel margin as the column titles, added to the advance of the whole held
            // text.
            precisa = e->fontMetrics().horizontalAdvance(e->text()) + 8;
            tem = e->contentsRect().width();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentText().isEmpty()) continue;
            precisa = c->minimumSizeHint().width();
            tem = c->width();
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            titulosCortados(h, out);
            continue;
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            // Every tab shown whole, none behind the scroll buttons.
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i)) precisa = std::max(precisa, bar->tabRect(i).right() + 1);
            tem = bar->width();
        } else {
            continue;
        }
        if (tem < precisa)
            out << QStringLiteral("%1 (%2 < %3)").arg(w->objectName()).arg(tem).arg(precisa);
    }
    return out;
}

QStringList semIcone(QWidget* raiz) {
    QStringList out;
    for (QToolButton* b : raiz->findChildren<QToolButton*>()) {
        // Buttons with no text and those named with the qt_ prefix are skipped.
        if (b->text().isEmpty() || b->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (b->icon().pixmap(QSize(20, 20)).isNull())
            out << QStringLiteral("%1 (%2)").arg(b->objectName(), semAtalho(b->text()));
    }
    // Sorted so that the result does not depend on the order of the children.
    out.sort();
    return out;
}

QString foraDoLugar(QWidget* janela) {
    // The screen's available geometry, at most 1280x720 (the tests' screen at 150 %).
    const QSize espaco = janela->screen()->availableGeometry().size().boundedTo(QSize(1280, 720));
    // The larger of the layout's minimum hint and any explicit minimum size, taken per dimension.
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    const QSize atual = janela->size();
    if (minimo.width() <= espaco.width() && minimo.height() <= espaco.height() &&
        atual.width() <= espaco.width() && atual.height() <= espaco.height()) {
        // The window is measured against its parent's top-level window only while that window is
        // shown; otherwise against the centre of its screen's available area.
        const QWidget* pai = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
        const QPoint centro = pai && pai->isVisible()
                                  ? pai->geometry().center()
                                  : janela->screen()->availableGeometry().center();
        const QPoint fora = janela->geometry().center() - centro;
        // A tolerance of 2 pixels each way: a centre 2 right and 1 down of the target passes.
        if (std::abs(fora.x()) <= 2 && std::abs(fora.y()) <= 2) return {};
        return QStringLiteral("%1: centred %2, %3 off its parent's centre")
            .arg(janela->objectName())
            .arg(fora.x())
            .arg(fora.y());
    }
    // The size failure is reported alone; a window too big is not also checked for its position.
    return QStringLiteral("%1: minimum %2 x %3, shown %4 x %5 > %6 x %7")
        .arg(janela->objectName())
        .arg(minimo.width())
        .arg(minimo.height())
        .arg(atual.width())
        .arg(atual.height())
        .arg(espaco.width())
        .arg(espaco.height());
}

}  // namespace trevalto::test
