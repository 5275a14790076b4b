#pragma once

#include <QStringList>

class QWidget;

namespace trevalto::test {

// The Alt+letter keys that two controls of one window answer at the same time, as
// "Alt+N: B_Novo "&Novo" / lblConteudo "Co&nteúdo"". The controls are the window's buttons,
// check and radio boxes, labels with a buddy, group boxes, tabs and the Alt shortcuts of its
// actions, enabled or not; two controls on different pages of one tab widget (or stack) never
// show together and do not clash, and a control hidden by the form is left out. Child windows
// (the dialogs a form owns) are windows of their own. Empty when no key is shared.
QStringList mnemonicosRepetidos(QWidget* janela);

// The same for `janela` and every window it owns, each one on its own, prefixed by the
// window's object name.
QStringList mnemonicosRepetidosEmTodas(QWidget* janela);

}  // namespace trevalto::test
