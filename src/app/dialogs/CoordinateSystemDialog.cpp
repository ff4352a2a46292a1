/*
 * Edits the three view angles of a Ui::TViewAngles as texts. Each axis has a field and a scroll
 * bar over -360..360, linked both ways; the stored angles and each preset button go through Show.
 * accept passes the three texts to the view's check callback and writes them into the view only
 * when it returns no refusal. Since the texts themselves are stored, a typed decimal value stays
 * as typed while its bar shows it rounded.
 */
#include "app/dialogs/CoordinateSystemDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "app/QtText.h"
#include "base/NumberFormat.h"

namespace zod9 {

namespace {
constexpr int kAngleRange = 360;
}  // namespace

TForm_cadutil8::TForm_cadutil8(Ui::TViewAngles& view, const THelpRequest& help, QWidget* parent)
    : QDialog(parent), view_(view) {
  setWindowTitle(TrQt("Coordinate System"));
  setObjectName(QStringLiteral("TForm_cadutil8"));
  auto* grid = new QGridLayout(this);
  const char* axes[3] = {"x", "y", "z"};
  // Rows 0..2 are x, y and z; the presets, error text and buttons follow in rows 3 to 5.
  for (size_t k = 0; k < 3; ++k) {
    const int row = static_cast<int>(k);
    grid->addWidget(new QLabel(QString::fromLatin1(axes[k]), this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit_") + QString::fromLatin1(axes[k]));
    edit->setMaximumWidth(90);
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("ScrollBar_") + QString::fromLatin1(axes[k]));
    bar->setRange(-kAngleRange, kAngleRange);
    bar->setMinimumWidth(220);
    grid->addWidget(edit, row, 1);
    grid->addWidget(bar, row, 2);
    edits[k] = edit;
    scrollBars[k] = bar;
    // Moving the bar writes its position into the field; leaving the field
    // sets the bar to the rounded value.
    connect(bar, &QScrollBar::valueChanged, this,
            [edit](int value) { edit->setText(QString::number(value)); });
    // Unparseable or infinite text leaves the bar; otherwise e.g. "45.6" sets 46 and "500" sets
    // 360. The blocker keeps the bar from writing the rounded number back into the field.
    connect(edit, &QLineEdit::editingFinished, this, [edit, bar] {
      long double value = 0;
      if (!TryParseReal(FromQt(edit->text()), value) || !std::isfinite(value)) return;
      const QSignalBlocker block(bar);
      bar->setValue(
          static_cast<int>(std::lround(std::clamp<long double>(value, -kAngleRange, kAngleRange))));
    });
  }
  auto* presets = new QHBoxLayout;
  for (const auto& [caption, texts] : view.presets) {
    auto* button = new QPushButton(ToQt(caption), this);
    // The caption "<" gets the object name Button_default.
    button->setObjectName(QStringLiteral("Button_") + ToQt(caption == "<" ? "default" : caption));
    button->setAutoDefault(false);
    // The lambda captures its own copy of the texts, not a reference into view.presets.
    const std::array<std::string, 3> values = texts;
    connect(button, &QPushButton::clicked, this, [this, values] { Show(values); });
    presets->addWidget(button);
  }
  grid->addLayout(presets, 3, 0, 1, 3);
  Label_error = new QLabel(this);
  Label_error->setObjectName(QStringLiteral("Label_error"));
  grid->addWidget(Label_error, 4, 0, 1, 3);
  TDialogButtons buttons = AddDialogButtons(this, help, view.helpNumber, false);
  grid->addWidget(buttons.box, 5, 0, 1, 3);
  Show(view.angles);
}

void TForm_cadutil8::Show(const std::array<std::string, 3>& texts) {
  for (size_t k = 0; k < 3; ++k) {
    edits[k]->setText(ToQt(texts[k]));
    long double value = 0;
    // The field always takes the text; a bar only moves for a finite number and otherwise keeps
    // its position.
    if (TryParseReal(texts[k], value) && std::isfinite(value)) {
      const QSignalBlocker block(scrollBars[k]);
      scrollBars[k]->setValue(
          static_cast<int>(std::lround(std::clamp<long double>(value, -kAngleRange, kAngleRange))));
    }
  }
}

std::array<std::string, 3> TForm_cadutil8::Texts() const {
  std::array<std::string, 3> texts;
  for (size_t k = 0; k < 3; ++k) texts[k] = FromQt(edits[k]->text());
  return texts;
}

void TForm_cadutil8::accept() {
  const std::array<std::string, 3> texts = Texts();
  // Without a check callback every text is accepted.
  const std::string refusal = view_.check ? view_.check(texts) : std::string();
  if (!refusal.empty()) {
    Label_error->setText(ToQt(refusal));
    return;
  }
  // The view's angles change only here, so cancelling leaves them as they were.
  view_.angles = texts;
  QDialog::accept();
}

}  // namespace zod9
