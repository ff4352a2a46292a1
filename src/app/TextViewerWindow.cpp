/*
 * Shows the lines of a Ui::TTextViewer read-only, without wrapping, in the print font, with menus
 * for export, printing, select all and copy. Export and print call the viewer's callbacks and are
 * enabled only when those are set. The constructor places the window from the viewer's stored
 * geometry, widened for the longest line and kept on the screen; done writes the geometry back
 * into the viewer, so the next opening starts where this one closed. The viewer is held by
 * reference by the lambdas and StoreGeometry, so it must outlive the dialog.
 */
#include "app/TextViewerWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "app/PrintFont.h"
#include "app/QtText.h"
#include "app/ScreenFit.h"

namespace zod9 {

TextViewerWindow::TextViewerWindow(Ui::TTextViewer& viewer, QWidget* parent)
    : QDialog(parent), viewer_(viewer) {
  setObjectName(QStringLiteral("TForm_showtextfile"));
  setWindowTitle(ToQt(viewer.caption));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);

  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setFont(PrintFontOf(viewer.font));
  memo_->setPlainText(ToQt(viewer.lines).join(QChar('\n')));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(memo_);

  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(TrQt("&Fichier"));
  QAction* exportText = file->addAction(TrQt("Export &Notepad"));
  exportText->setObjectName(QStringLiteral("mi_exportNotepad"));
  // Enabled only when the callback is set, since the lambda calls it unchecked.
  exportText->setEnabled(static_cast<bool>(viewer.exportText));
  connect(exportText, &QAction::triggered, this, [this] { viewer_.exportText(); });
  QAction* print = file->addAction(TrQt("I&mprimer..."));
  print->setObjectName(QStringLiteral("mi_print"));
  print->setEnabled(static_cast<bool>(viewer.print));
  connect(print, &QAction::triggered, this, [this] { viewer_.print(); });
  file->addSeparator();
  QAction* quit = file->addAction(TrQt("&Quitter"));
  quit->setObjectName(QStringLiteral("mi_quit"));
  // Quit accepts, which goes through done and so stores the geometry.
  connect(quit, &QAction::triggered, this, &QDialog::accept);
  QMenu* edit = menus->addMenu(TrQt("&Edition"));
  QAction* selectAll = edit->addAction(TrQt("Select &All"));
  selectAll->setObjectName(QStringLiteral("mi_selectAll"));
  connect(selectAll, &QAction::triggered, memo_, &QPlainTextEdit::selectAll);
  QAction* copy = edit->addAction(TrQt("C&opier"));
  copy->setObjectName(QStringLiteral("mi_copy"));
  copy->setShortcut(QKeySequence::Copy);
  connect(copy, &QAction::triggered, memo_, &QPlainTextEdit::copy);
  layout->setMenuBar(menus);

  // Wide enough for the longest line, so that no column of the report is
  // cut, but never wider than the screen; the window stays on the screen.
  const QFontMetrics metrics(memo_->font());
  int longest = 0;
  for (const std::string& line : viewer.lines)
    longest = std::max(longest, metrics.horizontalAdvance(ToQt(line)));
  // Both frame sides, both document margins, the vertical scroll bar and one average character of
  // slack.
  const int chrome = 2 * memo_->frameWidth() +
                     2 * static_cast<int>(memo_->document()->documentMargin()) +
                     memo_->verticalScrollBar()->sizeHint().width() + metrics.averageCharWidth();
  // E.g. a stored width of 600 and a longest line of 900 with 40 of chrome give 940.
  int width = std::max({viewer.width, 200, longest + chrome});
  int left = viewer.left;
  // Measured on the parent's screen, or the primary screen without a parent.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    width = std::min(width, area.width());
    // The right edge stays in the area: for an area 0..1919 and a width of 940, left lies in
    // 0..980. width is at most the area's width, so the bounds never cross.
    left = std::clamp(left, area.left(), area.right() + 1 - width);
  }
  move(left, viewer.top);
  // At least 150 pixels high, whatever was stored.
  resize(width, std::max(viewer.height, 150));
  // A place stored on a larger screen, or proposed from the drawing area,
  // may reach below this one.
  KeepOnScreen(this);
}

void TextViewerWindow::done(int result) {
  // done is reached by accept, reject and closing alike; the geometry is stored before the base
  // class hides the window.
  StoreGeometry();
  QDialog::done(result);
}

void TextViewerWindow::StoreGeometry() {
  viewer_.left = x();
  viewer_.top = y();
  viewer_.width = width();
  viewer_.height = height();
}

}  // namespace zod9
