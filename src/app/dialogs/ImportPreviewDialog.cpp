#include "app/dialogs/ImportPreviewDialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "app/QtText.h"

namespace zod9 {

namespace {

// A line or an arc given by its ends and bulge, as a path in drawing units.
void AddPiece(QPainterPath& path, const Ui::TPreviewLine& l) {
  const QPointF p(static_cast<double>(l.x1), static_cast<double>(l.y1));
  const QPointF q(static_cast<double>(l.x2), static_cast<double>(l.y2));
  path.moveTo(p);
  if (l.bulge == 0) {
    path.lineTo(q);
    return;
  }
  // The arc through its ends with the included angle 4 atan(bulge), drawn
  // as short chords.
  const double b = static_cast<double>(l.bulge);
  const double angle = 4 * std::atan(b);
  const double chord = std::hypot(q.x() - p.x(), q.y() - p.y());
  if (!(chord > 0)) return;
  const double h = chord * (1 - b * b) / (4 * b);
  const QPointF mid = (p + q) / 2;
  const QPointF left(-(q.y() - p.y()) / chord, (q.x() - p.x()) / chord);
  const QPointF c = mid + h * left;
  const double r = std::hypot(p.x() - c.x(), p.y() - c.y());
  const double a0 = std::atan2(p.y() - c.y(), p.x() - c.x());
  const int steps = std::clamp(static_cast<int>(std::fabs(angle) * 16), 4, 64);
  for (int i = 1; i <= steps; ++i) {
    const double a = a0 + angle * i / steps;
    path.lineTo(c + QPointF(r * std::cos(a), r * std::sin(a)));
  }
}

}  // namespace

TImportPreviewCanvas::TImportPreviewCanvas(const Ui::TImportPreview& preview, QWidget* parent)
    : QWidget(parent), preview_(preview) {
  setObjectName(QStringLiteral("Image_preview"));
  setMinimumSize(320, 160);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void TImportPreviewCanvas::paintEvent(QPaintEvent*) {
  QPainterPath drawing, sections;
  for (const Ui::TPreviewLine& l : preview_.drawing) AddPiece(drawing, l);
  for (const Ui::TPreviewLine& l : preview_.sections) AddPiece(sections, l);
  QRectF box = drawing.boundingRect().united(sections.boundingRect());
  if (box.isEmpty() && box.width() <= 0 && box.height() <= 0) return;
  const double margin = 12;
  const double sx = (width() - 2 * margin) / std::max(box.width(), 1e-9);
  const double sy = (height() - 2 * margin) / std::max(box.height(), 1e-9);
  const double s = std::min(sx, sy);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QTransform t;
  t.translate(width() / 2.0, height() / 2.0);
  t.scale(s, -s);
  t.translate(-box.center().x(), -box.center().y());
  painter.setTransform(t);
  QPen thin(QColor(150, 150, 150));
  thin.setCosmetic(true);
  thin.setWidthF(1);
  painter.setPen(thin);
  painter.drawPath(drawing);
  // See-through, so that the drawing shows where the sections leave it.
  QPen thick(QColor(0, 90, 200, 170));
  thick.setCosmetic(true);
  thick.setWidthF(2);
  painter.setPen(thick);
  painter.drawPath(sections);
}

TImportPreviewDialog::TImportPreviewDialog(Ui::TImportPreview& preview, const THelpRequest& help,
                                           QWidget* parent)
    : QDialog(parent), preview_(preview) {
  setObjectName(QStringLiteral("TImportPreviewDialog"));
  setWindowTitle(ToQt(preview.caption));
  auto* grid = new QGridLayout(this);
  canvas = new TImportPreviewCanvas(preview_, this);
  grid->addWidget(canvas, 0, 0, 1, 2);
  auto* layersLabel = new QLabel(TrQt("Calques lus"), this);
  grid->addWidget(layersLabel, 1, 1);
  List_layers = new QListWidget(this);
  List_layers->setObjectName(QStringLiteral("List_layers"));
  grid->addWidget(List_layers, 2, 1);
  // A solid has no layers.
  layersLabel->setVisible(!preview_.layers.empty());
  List_layers->setVisible(!preview_.layers.empty());
  grid->addWidget(new QLabel(TrQt("Sections trouvées"), this), 1, 0);
  Grid_sections = new QTableWidget(this);
  Grid_sections->setObjectName(QStringLiteral("Grid_sections"));
  Grid_sections->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid_sections->verticalHeader()->setVisible(true);
  grid->addWidget(Grid_sections, 2, 0);
  grid->addWidget(new QLabel(TrQt("Non repris"), this), 3, 0, 1, 2);
  List_ignored = new QListWidget(this);
  List_ignored->setObjectName(QStringLiteral("List_ignored"));
  List_ignored->setMaximumHeight(110);
  grid->addWidget(List_ignored, 4, 0, 1, 2);
  auto* offersLabel = new QLabel(TrQt("À reprendre aussi"), this);
  grid->addWidget(offersLabel, 5, 0, 1, 2);
  List_offers = new QListWidget(this);
  List_offers->setObjectName(QStringLiteral("List_offers"));
  List_offers->setMaximumHeight(80);
  grid->addWidget(List_offers, 6, 0, 1, 2);
  offersLabel->setVisible(!preview_.offers.empty());
  List_offers->setVisible(!preview_.offers.empty());
  Label_refusal = new QLabel(this);
  Label_refusal->setObjectName(QStringLiteral("Label_refusal"));
  Label_refusal->setStyleSheet(QStringLiteral("color: #b00000"));
  Label_refusal->setWordWrap(true);
  grid->addWidget(Label_refusal, 7, 0, 1, 2);
  TDialogButtons buttons = AddDialogButtons(this, help, preview.helpNumber, false);
  Button_ok = buttons.ok;
  grid->addWidget(buttons.box, 8, 0, 1, 2);
  grid->setRowStretch(0, 3);
  grid->setRowStretch(2, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  connect(List_layers, &QListWidget::itemChanged, this, [this] { LayersChanged(); });
  connect(List_offers, &QListWidget::itemChanged, this, [this] { OffersChanged(); });
  Show();
}

void TImportPreviewDialog::Show() {
  {
    const QSignalBlocker block(List_layers);
    List_layers->clear();
    for (const auto& [name, read] : preview_.layers) {
      auto* item = new QListWidgetItem(ToQt(name), List_layers);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(read ? Qt::Checked : Qt::Unchecked);
    }
  }
  Grid_sections->clear();
  Grid_sections->setColumnCount(static_cast<int>(preview_.columns.size()));
  Grid_sections->setHorizontalHeaderLabels(ToQt(preview_.columns));
  Grid_sections->setRowCount(static_cast<int>(preview_.rows.size()));
  for (std::size_t r = 0; r < preview_.rows.size(); ++r) {
    for (std::size_t c = 0; c < preview_.rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(ToQt(preview_.rows[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grid_sections->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  Grid_sections->resizeColumnsToContents();
  List_ignored->clear();
  List_ignored->addItems(ToQt(preview_.ignored));
  {
    const QSignalBlocker block(List_offers);
    List_offers->clear();
    for (const auto& [text, taken] : preview_.offers) {
      auto* item = new QListWidgetItem(ToQt(text), List_offers);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
      item->setCheckState(taken ? Qt::Checked : Qt::Unchecked);
    }
  }
  Label_refusal->setText(ToQt(preview_.refusal));
  Label_refusal->setVisible(!preview_.refusal.empty());
  if (Button_ok) Button_ok->setEnabled(preview_.refusal.empty());
  canvas->update();
}

void TImportPreviewDialog::LayersChanged() {
  for (int i = 0; i < List_layers->count() && i < static_cast<int>(preview_.layers.size()); ++i)
    preview_.layers[static_cast<std::size_t>(i)].second =
        List_layers->item(i)->checkState() == Qt::Checked;
  if (preview_.onLayers) preview_.onLayers(preview_);
  Show();
}

void TImportPreviewDialog::OffersChanged() {
  for (int i = 0; i < List_offers->count() && i < static_cast<int>(preview_.offers.size()); ++i)
    preview_.offers[static_cast<std::size_t>(i)].second =
        List_offers->item(i)->checkState() == Qt::Checked;
}

}  // namespace zod9
