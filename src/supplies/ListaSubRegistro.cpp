/*
 * Gives one sub-record grid a context menu with add, modify and delete entries whose triggers
 * press the list's own buttons, and a double click that presses the modify button. The constructor
 * creates the actions, sets their shortcuts and texts, and wires each button to its action through
 * the editor. Every press goes through `pressiona`, which applies the list's enabling rule and the
 * editor's read-only state. The editor's events pass through `eventFilter`, so the menu texts are
 * set again whenever the language changes.
 */
#include "supplies/ListaSubRegistro.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>

#include "platform/ui/DBGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "supplies/TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

ListaSubRegistro::ListaSubRegistro(TF_SuprimentosDetalhe& editor, ui::DBGrid* grade,
                                   Botao adiciona, Botao modifica, Botao exclui,
                                   Habilitacao habilitacao, Menu menu)
    : QObject(&editor),
      editor_(editor),
      grade_(grade),
      botoes_{adiciona.botao, modifica.botao, exclui.botao},
      habilitacao_(habilitacao),
      estilo_(menu) {
    setObjectName(grade->objectName() + QStringLiteral("_lista"));
    // The menu is parented to the editor, not to this object, so it is deleted along with the
    // editor.
    menu_ = new QMenu(&editor);
    menu_->setObjectName(grade->objectName() + QStringLiteral("_menu"));
    adiciona_ = menu_->addAction(QIcon::fromTheme(QStringLiteral("list-add")), QString());
    modifica_ = menu_->addAction(QIcon::fromTheme(QStringLiteral("document-edit")), QString());
    exclui_ = menu_->addAction(QIcon::fromTheme(QStringLiteral("edit-delete")), QString());
    adiciona_->setShortcut(QKeySequence(Qt::Key_Insert));
    // The accelerator style needs Alt with Enter (main or keypad) for modify, which leaves plain
    // Enter free. The simple style takes plain Enter and keypad Enter.
    if (estilo_ == ComAceleradores)
        modifica_->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return),
                                 QKeySequence(QKeyCombination(Qt::AltModifier | Qt::KeypadModifier, Qt::Key_Enter))});
    else
        modifica_->setShortcuts(
            {QKeySequence(Qt::Key_Return), QKeySequence(QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter))});
    exclui_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The shortcuts are shown beside the entry texts in the context menu.
    for (QAction* a : {adiciona_, modifica_, exclui_}) a->setShortcutVisibleInContextMenu(true);
    traduz();

    // The buttons run the actions; a button is shown once it has one.
    const Botao botoes[] = {std::move(adiciona), std::move(modifica), std::move(exclui)};
    // Kept in the same order as `botoes`, so that index 1 pairs the modify action with the modify
    // button, the same button the double click presses through `botoes_[1]`.
    QAction* entradas[] = {adiciona_, modifica_, exclui_};
    for (int i = 0; i < 3; ++i) {
        editor.ligaBotao(botoes[i].botao, botoes[i].acao);
        QAbstractButton* b = botoes[i].botao;
        // Captures the raw button pointer, because the local `botoes` array is gone once the
        // constructor returns.
        ui::guardedConnect(entradas[i], &QAction::triggered, this, [this, b] { pressiona(b); });
    }
    // The double click modifies.
    ui::guardedConnect(grade, &QAbstractItemView::doubleClicked, this,
                       [this] { pressiona(botoes_[1]); });
    editor.bindGridMenu(grade, menu_);
    // The filter sees the editor's own events, so a LanguageChange there reaches `traduz`.
    editor.installEventFilter(this);
}

void ListaSubRegistro::pressiona(QAbstractButton* botao) {
    // With `Sempre`, a disabled button is still pressed below.
    if (habilitacao_ == SoComBotaoHabilitado && !botao->isEnabled()) return;
    // A list whose menu acts always still writes nothing for a user who may only look.
    if (editor_.somenteLeitura()) return;
    // A disabled button does not take a click: its action is run as the button runs it.
    const bool estava = botao->isEnabled();
    // Enables the button for the click and then restores its former state, so the user sees no
    // change. For example, a delete button that was disabled fires its action once and is disabled
    // again.
    botao->setEnabled(true);
    botao->click();
    botao->setEnabled(estava);
}

void ListaSubRegistro::traduz() {
    if (estilo_ == ComAceleradores) {
        adiciona_->setText(tr("&Adiciona"));
        modifica_->setText(tr("&Modifica"));
        exclui_->setText(tr("&Exclui"));
    } else {
        adiciona_->setText(tr("Adiciona"));
        modifica_->setText(tr("Modifica"));
        exclui_->setText(tr("Exclui"));
    }
}

bool ListaSubRegistro::eventFilter(QObject* watched, QEvent* event) {
    // The base filter's result is returned, so the language event still reaches the editor.
    if (event->type() == QEvent::LanguageChange) traduz();
    return QObject::eventFilter(watched, event);
}

}  // namespace trevalto::supplies
