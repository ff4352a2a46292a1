#pragma once
// The text viewer (TForm_showtextfile): the report copy in the printing
// font, with menus to print it, hand it to a text program and copy it.
// It opens where it was last closed and stores its place when it closes.

#include <QDialog>

#include "platform/Ui.h"

class QPlainTextEdit;

namespace zod9 {

class TextViewerWindow : public QDialog {
  Q_OBJECT

 public:
  TextViewerWindow(Ui::TTextViewer& viewer, QWidget* parent = nullptr);

  void done(int result) override;

  QPlainTextEdit* Memo() const { return memo_; }

 private:
  void StoreGeometry();

  Ui::TTextViewer& viewer_;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace zod9
