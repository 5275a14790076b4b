#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace trevalto::test {

// "-150" when the test runs at 150 % scale (QT_SCALE_FACTOR), empty at 100 %: the suffix of
// the screenshots' names.
QString escala();

// A control's text as shown: without the "&" that marks its shortcut key ("&&" stays one "&").
QString semAtalho(QString texto);

// Whether the data labels (DBText) are held to their text too. Most screens let a data label
// elide the long description it shows; small editors whose descriptions must show whole
// check them.
enum class TextosDeDados { Livres, Conferidos };

// The visible controls of `raiz` shown smaller than what they hold, as "name (has < needs)":
// labels (a wrapped one taller than its box), check boxes, radio buttons, push and tool
// buttons, group boxes, edits and drop-downs with a value, the column titles of grids (and
// their columns within the grid) and the tabs of tab bars. Empty when nothing is cut off.
QStringList cortados(QWidget* raiz, TextosDeDados dados = TextosDeDados::Livres);

// The tool buttons of `raiz` that show a text (toolbar actions, visible or hidden by rights)
// and draw no icon, as "name (text)": an icon name the theme lacks draws nothing. Empty when
// every one has its picture.
QStringList semIcone(QWidget* raiz);

// A window out of its place: its minimum or shown size larger than its screen's available
// geometry, or than 1280x720 logical pixels, or a window not centred on its parent
// window (on its screen when it has none). Empty when it fits and sits where it should.
QString foraDoLugar(QWidget* janela);

}  // namespace trevalto::test
