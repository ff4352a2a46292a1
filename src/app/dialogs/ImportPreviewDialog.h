#pragma once
// The preview of a DXF, STEP or IGES import: the drawing as read (thin,
// grey) under the outline of the sections found (thick), the sections as a
// table, what was left out, the layers to read as check marks (a DXF file)
// and what is offered besides (a notch zone at a keyway), each with its
// check mark. Changing a layer's mark reads the file again through the
// engine; OK is enabled only with a contour.

#include <QDialog>
#include <QWidget>

#include "app/dialogs/DialogButtons.h"
#include "platform/Ui.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zod9 {

// The drawing and the sections fitted into the widget, y upwards.
class TImportPreviewCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit TImportPreviewCanvas(const Ui::TImportPreview& preview, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {640, 260}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Ui::TImportPreview& preview_;
};

class TImportPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  TImportPreviewDialog(Ui::TImportPreview& preview, const THelpRequest& help,
                       QWidget* parent = nullptr);

  TImportPreviewCanvas* canvas = nullptr;
  QListWidget* List_layers = nullptr;
  QTableWidget* Grid_sections = nullptr;
  QListWidget* List_ignored = nullptr;
  QListWidget* List_offers = nullptr;
  QLabel* Label_refusal = nullptr;
  QPushButton* Button_ok = nullptr;

 private:
  void Show();
  void LayersChanged();
  void OffersChanged();

  Ui::TImportPreview& preview_;
};

}  // namespace zod9
