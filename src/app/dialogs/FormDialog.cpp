#include "app/dialogs/FormDialog.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"
#include "app/ScreenFit.h"
#include "app/dialogs/FormPanel.h"

namespace zod9 {

FormDialog::FormDialog(Ui::TForm& form, const THelpRequest& help, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(ToQt(form.name.empty() ? std::string("TFormRecord") : form.name));
  auto* layout = new QVBoxLayout(this);
  // The fields stand in a page of their own that scrolls when the screen
  // is lower than the dialog; the buttons stay below it, always in sight.
  panel_ = new FormPanel(form, false, this);
  panel_->handler = [this](FormPanel::TEvent event, const std::string& name) {
    panel_->RunFormCallback(event, name);
    setWindowTitle(ToQt(form_.caption));
  };

  TDialogButtons buttons = AddDialogButtons(this, help, form.helpNumber);
  if (form.spin) {
    auto addSpin = [&](Qt::ArrowType arrow, const char* objectName, const char* key) {
      auto* spin = new QToolButton(this);
      spin->setArrowType(arrow);
      spin->setObjectName(QString::fromLatin1(objectName));
      buttons.box->addButton(spin, QDialogButtonBox::ActionRole);
      connect(spin, &QToolButton::clicked, this,
              [this, k = std::string(key)] { panel_->handler(FormPanel::TEvent::Button, k); });
    };
    addSpin(Qt::UpArrow, "Button_prev", "prev");
    addSpin(Qt::DownArrow, "Button_next", "next");
  }
  if (form.units) {
    QPushButton* units =
        buttons.box->addButton(QStringLiteral("mm <--> inch"), QDialogButtonBox::ActionRole);
    units->setObjectName(QStringLiteral("Button_units"));
    units->setAutoDefault(false);
    connect(units, &QPushButton::clicked, this,
            [this] { panel_->handler(FormPanel::TEvent::Button, "units"); });
  }
  layout->addWidget(buttons.box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowFields();
  PlaceFields(panel_, buttons.box);
}

void FormDialog::PlaceFields(QWidget* fields, QWidget* buttons) {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  const QMargins margins = layout->contentsMargins();
  const QSize largest = LargestClientSize(this);
  const int roomWidth = largest.width() - margins.left() - margins.right();
  const int roomHeight = largest.height() - margins.top() - margins.bottom() - layout->spacing() -
                         buttons->sizeHint().height();
  const QSize wanted = fields->sizeHint();
  if (wanted.width() <= roomWidth && wanted.height() <= roomHeight) {
    layout->insertWidget(0, fields);
    return;
  }
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollBox_fields"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(fields);
  const int barWidth = scroll->verticalScrollBar()->sizeHint().width();
  const int barHeight = scroll->horizontalScrollBar()->sizeHint().height();
  const bool tall = wanted.height() > roomHeight;
  const bool wide = wanted.width() + (tall ? barWidth : 0) > roomWidth;
  scroll->setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const int width = std::min(wanted.width() + (tall ? barWidth : 0), roomWidth);
  const int height = std::min(wanted.height() + (wide ? barHeight : 0), roomHeight);
  scroll->setFixedSize(std::max(width, 200), std::max(height, 100));
  layout->insertWidget(0, scroll);
}

void FormDialog::ShowFields() {
  setWindowTitle(ToQt(form_.caption));
  panel_->ShowFields();
}

void FormDialog::accept() {
  panel_->Store();
  if (form_.onAccept && !form_.onAccept(form_)) {
    ShowFields();
    return;
  }
  QDialog::accept();
}

}  // namespace zod9
