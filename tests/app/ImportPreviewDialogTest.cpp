// The preview of a DXF import, offscreen: the gearbox shaft's dimensioned
// drawing read back, its sections in the table and drawn over the drawing,
// the layer marks reading the file again, OK only with a contour. The
// preview of a solid: no layers, the offered notch zones with their marks.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "ModalDriver.h"
#include "app/QtUi.h"
#include "app/dialogs/ImportPreviewDialog.h"
#include "cad/DxfContour.h"
#include "config/Settings.h"
#include "shell/ImportDxfCommand.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace zod9 {
namespace {

using test::Find;
using test::WhenModal;

// Pixels of the sections' colour in the picture of the canvas.
int SectionPixels(QWidget* canvas) {
  // grab() paints the canvas into a new pixmap at the moment of the call, so each count shows the
  // sections as the dialog holds them after the last check-state change.
  const QImage image = canvas->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts when it is strongly blue and low in red: (30, 60, 200) counts, while white
      // (255, 255, 255) and black (0, 0, 0) do not.
      count += c.blue() > 150 && c.red() < 80;
    }
  return count;
}

TEST(ImportPreviewDialogTest, ShowsTheSectionsOverTheDrawingAndRereadsOnLayerMarks) {
  test::TTempDir dir;
  // The program writes the DXF itself. The example is copied into the temporary folder and the
  // binary runs there with the arguments shown and DISPLAY removed. Its exit code must be 0, or
  // there is no file to read.
  ASSERT_EQ(
      test::RunShell("cp '" + std::string(ZOD9_DATA_DIR) + "/examples/gearbox_input_shaft.ax9' '" +
                     dir.Dir() + "' && cd '" + dir.Dir() + "' && env -u DISPLAY " + ZOD9_BINARY +
                     " gearbox_input_shaft.ax9 /CAD1:2 /NOGUI")
          .exitCode,
      0);
  // The test expects the DXF under the example's name, beside the copied example.
  const std::string path = dir.File("gearbox_input_shaft.dxf");
  TSettings settings;
  TDxfContourOptions options;
  // The first read uses default options, so layersGiven is still unset. The preview is filled from
  // this contour before the dialog opens.
  TDxfContour contour = ReadDxfContour(path, options);
  ASSERT_TRUE(contour.ok);
  Ui::TImportPreview preview;
  preview.caption = "Import Dxf - gearbox_input_shaft.dxf";
  FillImportPreview(settings, contour, preview);
  int rereads = 0;
  // This callback does what the caller does when a layer mark changes. It collects the names of
  // the marked layers, reads the file again limited to them, and refills the same preview in
  // place. rereads counts the calls, one per mark change.
  preview.onLayers = [&](Ui::TImportPreview& p) {
    ++rereads;
    options.layersGiven = true;
    // The list is cleared first so that it holds only the current marks and none from an earlier
    // call.
    options.layers.clear();
    for (const auto& [name, read] : p.layers)
      if (read) options.layers.push_back(name);
    contour = ReadDxfContour(path, options);
    FillImportPreview(settings, contour, p);
  };

  int rows = 0, layers = 0, drawnBefore = 0, drawnWithout = 0;
  QString cell, refusal;
  bool okWithout = true, okAgain = false;
  // The function given to WhenModal receives the open dialog. What it sees is kept in locals and
  // checked only after PreviewImport returns.
  WhenModal([&](QWidget* dialog) {
    auto* grid = Find<QTableWidget>(dialog, "Grid_sections");
    auto* list = Find<QListWidget>(dialog, "List_layers");
    auto* canvas = Find<QWidget>(dialog, "Image_preview");
    // The size is fixed before any pixel count, so the counts with and without layer 5 compare the
    // same canvas.
    dialog->resize(900, 640);
    rows = grid->rowCount();
    // Row 3 is the fourth section; column 1 is expected to hold its De0, "50.000".
    cell = grid->item(3, 1)->text();
    layers = list->count();
    drawnBefore = SectionPixels(canvas);
    // Layer "5" holds the contour: without it there is none.
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "5") list->item(i)->setCheckState(Qt::Unchecked);
    // Reading the refusal and the OK button here shows the state right after the reread without
    // layer 5.
    refusal = Find<QLabel>(dialog, "Label_refusal")->text();
    okWithout = Find<QPushButton>(dialog, "Button_ok")->isEnabled();
    drawnWithout = SectionPixels(canvas);
    // Ticking layer 5 again triggers the second reread, which brings the contour back so that OK
    // can be enabled and clicked.
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "5") list->item(i)->setCheckState(Qt::Checked);
    okAgain = Find<QPushButton>(dialog, "Button_ok")->isEnabled();
    Find<QPushButton>(dialog, "Button_ok")->click();
  });
  QtUi ui;
  EXPECT_TRUE(ui.PreviewImport(preview));
  EXPECT_EQ(rows, 6);
  EXPECT_EQ(cell, QStringLiteral("50.000"));  // De0 of the fourth section
  EXPECT_GE(layers, 5);
  EXPECT_GT(drawnBefore, 500);
  // Zero pixels shows that the drawn sections disappear along with the contour, instead of staying
  // from the earlier fill.
  EXPECT_EQ(drawnWithout, 0);
  EXPECT_EQ(refusal, QStringLiteral("Pas de contour d'arbre dans le fichier DXF"));
  EXPECT_FALSE(okWithout);
  EXPECT_TRUE(okAgain);
  // There are exactly two rereads, one per check-state change of layer 5; filling the list and
  // resizing trigger none.
  EXPECT_EQ(rereads, 2);
  EXPECT_TRUE(contour.ok);

  // On the second opening the dialog is cancelled, so PreviewImport reports false.
  WhenModal([](QWidget* dialog) { Find<QPushButton>(dialog, "Button_cancel")->click(); });
  EXPECT_FALSE(ui.PreviewImport(preview));
}

TEST(ImportPreviewDialogTest, SolidShowsItsOffersWithTheirMarksAndNoLayers) {
  Ui::TImportPreview preview;
  preview.caption = "Import STEP/IGES - shaft.stp";
  preview.columns = {"x0", "De0", "Den", "Di0", "Din", "Rn"};
  preview.rows = {{"0.000", "40.000", "40.000", "0.000", "0.000", "0.500"}};
  preview.drawing = {{0, 20, 100, 20, 0}, {0, -20, 100, -20, 0}};
  // The sections reuse the drawing's two lines, so the canvas has something to draw over the
  // drawing.
  preview.sections = preview.drawing;
  // The ignored texts and the offers go to separate lists; each offer is a pair of a text and its
  // mark, here both ticked.
  preview.ignored = {"rainure de clavette   x = 20.000 .. 40.000", "méplat   x = 60.000 .. 70.000"};
  preview.offers = {{"Zone d'entaille de clavette x = 20.000 .. 40.000", true},
                    {"Zone d'entaille de clavette x = 50.000 .. 55.000", true}};
  bool layersShown = true, offersShown = false;
  int offers = 0, ignored = 0;
  WhenModal([&](QWidget* dialog) {
    auto* list = Find<QListWidget>(dialog, "List_offers");
    // isVisible is true only for a shown window, so the dialog is shown before the lists'
    // visibility is read.
    dialog->show();
    layersShown = Find<QListWidget>(dialog, "List_layers")->isVisible();
    offersShown = list->isVisible();
    offers = list->count();
    ignored = Find<QListWidget>(dialog, "List_ignored")->count();
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // Unticking the second offer must come back in preview.offers[1].second once OK is clicked,
    // while the first stays ticked.
    list->item(1)->setCheckState(Qt::Unchecked);
    Find<QPushButton>(dialog, "Button_ok")->click();
  });
  QtUi ui;
  EXPECT_TRUE(ui.PreviewImport(preview));
  // A solid has no layers, so the layer list is hidden while the offers list is shown.
  EXPECT_FALSE(layersShown);
  EXPECT_TRUE(offersShown);
  EXPECT_EQ(offers, 2);
  EXPECT_EQ(ignored, 2);
  EXPECT_TRUE(preview.offers[0].second);
  EXPECT_FALSE(preview.offers[1].second);
}

}  // namespace
}  // namespace zod9
