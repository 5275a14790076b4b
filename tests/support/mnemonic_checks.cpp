/*
 * Collects the keys each visible control of one window claims, from &-marked texts and Alt+letter
 * action shortcuts, and lists every key that two or more controls claim when they can be shown at
 * the same time. Controls on different pages of one QStackedWidget are not counted as clashing.
 * mnemonicosRepetidosEmTodas runs the same check on the window and on each non-menu child window,
 * prefixing each finding with that window's name.
 */
#include "support/mnemonic_checks.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>
#include <map>
#include <vector>

namespace trevalto::test {

namespace {

// One claimed key, the description used in the report, and the stack pages its control sits on.
struct Atalho {
    QKeySequence tecla;
    QString quem;
    // The pages the control lies on: (stack, page index), innermost first.
    std::vector<std::pair<const QWidget*, int>> paginas;
};

// Whether the form hides the control (not counting the pages of a stack that are not shown).
bool escondido(const QWidget* w, const QWidget* janela) {
    // Walks up to the window. A page of a stack is not judged by isHidden, because the stack hides
    // its non-current pages; any other explicitly hidden ancestor hides the control. isHidden
    // works even before the form is shown.
    for (const QWidget* p = w; p && p != janela; p = p->parentWidget()) {
        const auto* pilha = qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (pilha && pilha->indexOf(const_cast<QWidget*>(p)) >= 0) continue;
        if (p->isHidden()) return true;
    }
    return false;
}

// Collected while walking upward, so a control on page 2 of an inner stack that sits on page 0 of
// an outer one gives [(inner, 2), (outer, 0)].
std::vector<std::pair<const QWidget*, int>> paginasDe(const QWidget* w, const QWidget* janela) {
    std::vector<std::pair<const QWidget*, int>> r;
    for (const QWidget* p = w; p && p != janela; p = p->parentWidget())
        if (const auto* pilha = qobject_cast<const QStackedWidget*>(p->parentWidget()))
            if (const int i = pilha->indexOf(const_cast<QWidget*>(p)); i >= 0)
                r.emplace_back(pilha, i);
    return r;
}

// Two controls never shown together: on different pages of one stack.
bool exclusivos(const Atalho& a, const Atalho& b) {
    // Only a shared stack at different pages separates the two; the same page, or no common stack,
    // means both can be seen together.
    for (const auto& [pilha, pagina] : a.paginas)
        for (const auto& [outra, outraPagina] : b.paginas)
            if (pilha == outra && pagina != outraPagina) return true;
    return false;
}

// Controls of a child window are left to that window's own check.
bool daJanela(const QWidget* w, const QWidget* janela) { return w->window() == janela; }

QString nome(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

void junta(std::vector<Atalho>& lista, const QString& texto, const QString& quem,
           const QWidget* onde, const QWidget* janela) {
    // Gives Alt plus the letter after '&'; a text with no mnemonic gives an empty key and is
    // skipped.
    const QKeySequence tecla = QKeySequence::mnemonic(texto);
    if (tecla.isEmpty()) return;
    lista.push_back({tecla, quem + QStringLiteral(" \"") + texto + QLatin1Char('"'),
                     paginasDe(onde, janela)});
}

}  // namespace

QStringList mnemonicosRepetidos(QWidget* janela) {
    std::vector<Atalho> lista;
    QList<QWidget*> controles = janela->findChildren<QWidget*>();
    // findChildren does not return the window itself, so the window is prepended to be checked
    // too.
    controles.prepend(janela);
    for (QWidget* w : controles) {
        if (!daJanela(w, janela) || escondido(w, janela)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            junta(lista, b->text(), nome(b), b, janela);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label's mnemonic only acts when it has a buddy, so labels without one claim no
            // key.
            if (l->buddy()) junta(lista, l->text(), nome(l), l, janela);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            junta(lista, g->title(), nome(g), g, janela);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                junta(lista, t->tabText(i), nome(t->parentWidget()) + QStringLiteral(" tab"), t,
                      janela);
        }
        // Alt+letter shortcuts of actions (a menu's own entries answer inside the menu only).
        for (QAction* a : w->actions()) {
            for (const QKeySequence& s : a->shortcuts()) {
                // Only single-chord Alt+A to Alt+Z shortcuts can clash with mnemonics.
                if (s.count() != 1) continue;
                const QKeyCombination k = s[0];
                if (k.keyboardModifiers() != Qt::AltModifier || k.key() < Qt::Key_A ||
                    k.key() > Qt::Key_Z)
                    continue;
                lista.push_back({s, nome(a) + QStringLiteral(" (") + s.toString() +
                                        QLatin1Char(')'),
                                 paginasDe(w, janela)});
            }
        }
    }
    // Every pair is compared. The map sorts the report by key text, and each control is listed
    // once however many pairs it belongs to.
    std::map<QString, QStringList> repetidos;
    for (std::size_t i = 0; i < lista.size(); ++i)
        for (std::size_t j = i + 1; j < lista.size(); ++j)
            if (lista[i].tecla == lista[j].tecla && !exclusivos(lista[i], lista[j])) {
                QStringList& quem = repetidos[lista[i].tecla.toString()];
                if (!quem.contains(lista[i].quem)) quem << lista[i].quem;
                if (!quem.contains(lista[j].quem)) quem << lista[j].quem;
            }
    QStringList r;
    for (const auto& [tecla, quem] : repetidos) r << tecla + QStringLiteral(": ") + quem.join(" / ");
    return r;
}

// Menus are skipped; each other child window is checked as its own window.
QStringList mnemonicosRepetidosEmTodas(QWidget* janela) {
    QStringList r;
    QList<QWidget*> janelas{janela};
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->isWindow() && !qobject_cast<QWidget*>(w)->inherits("QMenu")) janelas << w;
    for (QWidget* j : janelas)
        for (const QString& s : mnemonicosRepetidos(j)) r << nome(j) + QStringLiteral(": ") + s;
    return r;
}

}  // namespace trevalto::test
