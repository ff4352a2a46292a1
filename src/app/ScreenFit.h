#pragma once
// Every window of the program opens within the free area of its screen
// (without the task bar), frame and title bar included, so that its
// buttons can always be reached.

#include <QRect>
#include <QSize>

class QWidget;

namespace zod9 {

// Border and title bar a window manager adds, for a window not shown yet
// (or shown without a window manager).
inline constexpr int kFrameWidthGuess = 8;
inline constexpr int kFrameHeightGuess = 38;

// The free area of the screen the widget is (or will be) shown on.
QRect AvailableArea(const QWidget* widget);
// The largest client size a top-level window may take there.
QSize LargestClientSize(const QWidget* widget);
// Shrinks a top-level window to the free area and moves it inside.
void KeepOnScreen(QWidget* window);

}  // namespace zod9
