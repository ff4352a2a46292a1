/*
 * Asks for the four axis limits of a diagram, with fields placed around a drawn frame. Show writes
 * limits into the fields via LimitText, both at start and when Calculate puts in
 * request.automatic. Limits reads the fields back with ParseReal, while accept checks them with
 * TryParseReal: all four must be finite numbers, each minimum strictly below its maximum, and with
 * positiveY_ the y minimum above 0. edits_ and every limits array share the order xmin, ymin,
 * xmax, ymax.
 */
#include "app/dialogs/DiagramLimitsDialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdio>

#include "app/QtText.h"
#include "base/NumberFormat.h"

namespace zod9 {

namespace {
// Indexes into edits_ and into each limits array alike.
enum { kXmin, kYmin, kXmax, kYmax };

QLineEdit* LimitEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaximumWidth(110);
  return edit;
}
}  // namespace

QString LimitText(long double value) {
  // Magnitudes below 0.00001 are shown as plain "0".
  if (std::fabs(value) < 0.00001L) return QStringLiteral("0");
  const TSigDigits digits = SigDigits(value, 3);
  char text[64];
  // The number of decimals comes from SigDigits for three significant digits.
  std::snprintf(text, sizeof text, "%.*Lf", digits.d, value);
  return QString::fromLatin1(text);
}

DiagramLimitsDialog::DiagramLimitsDialog(const Ui::TDiagramLimitsRequest& request,
                                         const THelpRequest& help, QWidget* parent)
    : QDialog(parent), positiveY_(request.positiveY) {
  setWindowTitle(ToQt(request.caption));
  setObjectName(QStringLiteral("TEinDiagramLimits"));
  edits_[kXmin] = LimitEdit(this, "Edit_xmin");
  edits_[kYmin] = LimitEdit(this, "Edit_ymin");
  edits_[kXmax] = LimitEdit(this, "Edit_xmax");
  edits_[kYmax] = LimitEdit(this, "Edit_ymax");

  // The y limits stand at the top and bottom of the frame's left side, the
  // x limits at the left and right of its foot.
  auto* grid = new QGridLayout(this);
  auto* yLabel = new QLabel(ToQt(request.yLabel), this);
  yLabel->setObjectName(QStringLiteral("Label_y"));
  grid->addWidget(yLabel, 0, 0);
  grid->addWidget(edits_[kYmax], 1, 0, Qt::AlignTop);
  grid->addWidget(edits_[kYmin], 2, 0, Qt::AlignBottom);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setMinimumSize(240, 140);
  grid->addWidget(frame, 1, 1, 2, 2);
  grid->addWidget(edits_[kXmin], 3, 1, Qt::AlignLeft);
  grid->addWidget(edits_[kXmax], 3, 2, Qt::AlignRight);
  auto* xLabel = new QLabel(ToQt(request.xLabel), this);
  xLabel->setObjectName(QStringLiteral("Label_x"));
  grid->addWidget(xLabel, 4, 1, 1, 2, Qt::AlignHCenter);

  TDialogButtons buttons = AddDialogButtons(this, help, request.helpNumber, false);
  QPushButton* calculate = buttons.box->addButton(TrQt("Calculate"), QDialogButtonBox::ActionRole);
  calculate->setObjectName(QStringLiteral("Button_calculate"));
  // Not an auto-default button, so Enter does not press Calculate.
  calculate->setAutoDefault(false);
  // The automatic limits are copied into the lambda, so the request need not outlive the dialog.
  const std::array<long double, 4> automatic = request.automatic;
  connect(calculate, &QPushButton::clicked, this, [this, automatic] { Show(automatic); });
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("Label_error"));
  grid->addWidget(error_, 5, 0, 1, 3);
  grid->addWidget(buttons.box, 6, 0, 1, 3);
  Show(request.limits);
}

void DiagramLimitsDialog::Show(const std::array<long double, 4>& limits) {
  for (size_t i = 0; i < edits_.size(); ++i) edits_[i]->setText(LimitText(limits[i]));
}

std::array<long double, 4> DiagramLimitsDialog::Limits() const {
  std::array<long double, 4> limits{};
  for (size_t i = 0; i < edits_.size(); ++i) {
    // An unreadable field reads as 0 here; accept keeps such a text from closing the dialog.
    limits[i] = ParseReal(FromQt(edits_[i]->text()));
  }
  return limits;
}

}  // namespace zod9

namespace zod9 {

void DiagramLimitsDialog::accept() {
  std::array<long double, 4> limits{};
  for (size_t i = 0; i < edits_.size(); ++i) {
    // The first bad field gets the message, the focus and its text selected; the fields after it
    // are not checked.
    if (!TryParseReal(FromQt(edits_[i]->text()), limits[i]) || !std::isfinite(limits[i])) {
      error_->setText(TrQt("Nombre non valide"));
      edits_[i]->setFocus();
      edits_[i]->selectAll();
      return;
    }
  }
  // Both pairs must be strictly ordered: equal limits are refused.
  const bool ordered = limits[kXmin] < limits[kXmax] && limits[kYmin] < limits[kYmax];
  if (!ordered || (positiveY_ && !(limits[kYmin] > 0))) {
    // "min > 0 ?" only when both pairs are ordered and the y minimum is not positive; any ordering
    // failure shows "min < max ?".
    error_->setText(positiveY_ && ordered ? QStringLiteral("min > 0 ?")
                                          : QStringLiteral("min < max ?"));
    // The y minimum gets the focus when the y pair or the positive rule failed; the x minimum when
    // the x pair is out of order, e.g. xmin 5 and xmax 2, even if the y pair fails too.
    edits_[ordered ? kYmin : (limits[kXmin] < limits[kXmax] ? kYmin : kXmin)]->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace zod9
