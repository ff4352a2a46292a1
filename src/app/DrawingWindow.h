#pragma once
// The drawing window: replays the display list of the drawing core on the
// screen or on a printer page. Zoom, pan and the rubber band change only
// the mapping of the engine's window; the picture is regenerated from the
// list.
//
// The list is laid out for the configured drawing area (W x H pixels). The
// widget shows that area scaled uniformly to its client area and centred,
// so the whole drawing stays visible, keeps its proportions and follows
// every resize; a client area of exactly W x H shows it pixel for pixel.
//
// Over the 3D view the left button turns the view instead (Ctrl with the
// left button still draws the rubber band).

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "cad/DrawingWindowMapping.h"

class QPaintDevice;
class QPainter;
class QPrinter;
class QRubberBand;

namespace zod9 {

struct Workspace;

class TFkorvgra : public QWidget {
  Q_OBJECT

 public:
  explicit TFkorvgra(Workspace& ws, QWidget* parent = nullptr);
  ~TFkorvgra() override;

  // Repaint from the list after the engine changed it.
  void Replay();
  // Back to the drawing's own window with the current zoom, then repaint.
  void Regen();

  // Replays the list onto the printer page with the print parameters of the
  // engine's window. False when the printer could not be started.
  bool PrintDrawing(QPrinter& printer);
  // The same onto any page (its size in device pixels is the page size).
  bool PrintDrawingOn(QPaintDevice& device);
  // The same with a painter already active on the page (documents of
  // several pages).
  void PaintPage(QPainter& painter, QPaintDevice& device);
  // The same into a PDF file; false (after a message) when it cannot be written.
  bool PrintDrawingToPdf(const QString& path);
  // The printer dialog, or a PDF file name when the system has no printer.
  // False when cancelled or nothing was printed.
  bool PrintDrawingWithDialog();

  // The window's keys (a Qt key code): ESC and F5 reset the zoom, the
  // cursor and page keys pan, plus and minus zoom; each ends with a
  // repaint. False for keys the window does not use, so a main window can
  // forward its keys here.
  bool processKey(int key);

  // Widget position <-> position in the configured drawing area.
  QPointF ToWidget(double screenX, double screenY) const;
  QPointF ToScreen(const QPointF& widgetPoint) const;
  // Drawing (world) coordinates <-> widget position, through the mapping
  // the picture is drawn with.
  QPointF WorldToWidget(double x, double y) const;
  QPointF WidgetToWorld(const QPointF& widgetPoint) const;

  // Painted over the picture, in widget coordinates (the model editor's
  // load symbols and selection); nothing when empty.
  std::function<void(QPainter&)> overlay;
  // A left click without a drag, at that drawing position.
  std::function<void(QPointF world)> clicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Repaint at once with the hourglass cursor (zooming may take a while).
  void RepaintWaiting();
  double ClientScale() const;
  QPointF ClientOrigin() const;
  // The mapping the picture is drawn with: the window's own, seen through
  // the first window record of the list (the drawing's window).
  TWindowMapping DrawnMapping() const;

  Workspace& ws_;
  std::unique_ptr<QRubberBand> band_;
  QPoint bandStart_;
  bool banding_ = false;
  // Dragging over the 3D view turns it; the last mouse position.
  bool turning_ = false;
  QPoint turnFrom_;
};

}  // namespace zod9
