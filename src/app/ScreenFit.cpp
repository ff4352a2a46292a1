/*
 * Fits top-level windows into the free area of their screen. AvailableArea picks the screen a
 * widget is or will be on, LargestClientSize subtracts the window frame from that area's size, and
 * KeepOnScreen uses both: it shrinks the window to that client size and, only for a window given
 * an explicit position, moves it so that its frame stays inside the area.
 */
#include "app/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zod9 {

QRect AvailableArea(const QWidget* widget) {
  const QScreen* screen = nullptr;
  if (widget) {
    // A hidden top-level window that has a parent is measured on its parent's screen.
    const QWidget* shown = widget->isWindow() && widget->parentWidget() && !widget->isVisible()
                               ? widget->parentWidget()
                               : widget;
    screen = shown->screen();
  }
  // With no widget, or no screen found for it, the primary screen is used; with no screen at all,
  // a fixed rectangle.
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 720);
}

QSize LargestClientSize(const QWidget* widget) {
  QSize frame(kFrameWidthGuess, kFrameHeightGuess);
  if (widget && widget->isVisible()) {
    const QSize actual = widget->frameGeometry().size() - widget->size();
    // A height of zero means no frame is known yet, so the guessed frame stays.
    if (actual.height() > 0) frame = actual;
  }
  return AvailableArea(widget).size() - frame;
}

void KeepOnScreen(QWidget* window) {
  const QSize largest = LargestClientSize(window);
  if (window->width() > largest.width() || window->height() > largest.height()) {
    window->resize(window->size().boundedTo(largest));
  }
  // A window placed by the program is kept inside; a dialog left to Qt is
  // centred over its parent within the free area anyway.
  if (!window->testAttribute(Qt::WA_Moved)) return;
  const QRect area = AvailableArea(window);
  // The window size plus the frame, e.g. a window of 800x600 with a frame of 8x38 gives 808x638.
  const QSize outer = window->size() + (area.size() - largest);
  // The upper bound is at least area.left(), so std::clamp never gets a low above its high; a
  // window wider than the area sticks to the left edge. For an area 0..1365 and an outer width of
  // 808, x lies in 0..558.
  const int x =
      std::clamp(window->x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
  const int y =
      std::clamp(window->y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
  if (x != window->x() || y != window->y()) window->move(x, y);
}

}  // namespace zod9
