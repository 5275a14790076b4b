// The error dialog's caption band, which moves the frameless dialog as a title bar would. The
// test builds the dialog's own source with the undefined-behaviour sanitizer's type check
// (tests/CMakeLists.txt), so reading an event of another kind as a mouse event ends the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

#include "module/TF_Erro.h"
#include "support/gui_support.h"

using namespace trevalto;

namespace {

void mouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
    QMouseEvent e(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

TEST(ErrorDialogCaption, DragsTheDialogAndLetsOtherEventsThrough) {
    test::qtApp();
    module::TF_Erro dialog;
    dialog.show();
    QCoreApplication::processEvents();
    auto* caption = dialog.findChild<QLabel*>("lblCaption");
    ASSERT_NE(caption, nullptr);

    // Events of other kinds reach the band as they are: entering, hovering, resizing, painting.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(caption, &enter);
    QHoverEvent hover(QEvent::HoverMove, QPointF(6, 6), caption->mapToGlobal(QPointF(6, 6)),
                      QPointF(5, 5));
    QApplication::sendEvent(caption, &hover);
    QResizeEvent resize(caption->size(), caption->size());
    QApplication::sendEvent(caption, &resize);
    caption->repaint();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(caption, &leave);

    const QPoint start = dialog.pos();
    const QPoint grip = caption->mapToGlobal(QPoint(10, 8));
    // A move without the button held moves nothing.
    mouse(caption, QEvent::MouseMove, grip + QPoint(15, 15), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start);
    // Pressed, dragged and released: the dialog follows the pointer.
    mouse(caption, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(caption, QEvent::MouseMove, grip + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(40, 30));
    mouse(caption, QEvent::MouseButtonRelease, grip + QPoint(40, 30), Qt::LeftButton,
          Qt::NoButton);
    mouse(caption, QEvent::MouseMove, grip + QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(40, 30)) << "released: no longer dragged";
}

}  // namespace
