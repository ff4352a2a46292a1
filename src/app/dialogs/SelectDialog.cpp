/*
 * Builds a choice dialog with a wrapped prompt above either a list widget or a group of radio
 * buttons, then the shared dialog buttons, and reports the pick as a 1-based number. The
 * constructor creates only one of the two choice widgets, so exactly one of list_ and radios_ is
 * set, and Chosen reads whichever exists. Radio ids equal the item numbers, so the button group's
 * checked id is already the answer.
 */
#include "app/dialogs/SelectDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"
#include "app/ScreenFit.h"

namespace zod9 {

SelectDialog::SelectDialog(const QString& prompt, const QStringList& items, int preselected,
                           bool listBox, const THelpRequest& help, int helpNumber, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(TrQt("Choisir"));
  setObjectName(listBox ? QStringLiteral("Tin_codedialog") : QStringLiteral("Tin_radiodialog"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(prompt, this);
  label->setWordWrap(true);
  layout->addWidget(label);
  const int count = static_cast<int>(items.size());
  // An out-of-range preselection falls back to the first item: with 5 items, 0 or 7 both give 1;
  // with no items current is still 1 but nothing gets selected.
  const int current = preselected >= 1 && preselected <= count ? preselected : 1;
  QGroupBox* group = nullptr;

  if (listBox) {
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->addItems(items);
    if (count > 0) list_->setCurrentRow(current - 1);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Wide enough for its longest line (the image catalogue's information
    // texts), within the screen.
    const int wanted = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                       list_->verticalScrollBar()->sizeHint().width();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // At most three quarters of the available width, e.g. 1440 pixels on a 1920-pixel screen, or
    // 800 when there is no screen.
    const int most = screen ? screen->availableGeometry().width() * 3 / 4 : 800;
    list_->setMinimumWidth(std::min(wanted, most));
    layout->addWidget(list_);
  } else {
    group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groupLayout = new QVBoxLayout(group);
    radios_ = new QButtonGroup(this);
    for (int i = 1; i <= count; ++i) {
      auto* radio = new QRadioButton(items[i - 1], group);
      // The id is the 1-based item number, which Chosen returns unchanged.
      radios_->addButton(radio, i);
      groupLayout->addWidget(radio);
      if (i == current) radio->setChecked(true);
    }
    layout->addWidget(group);
  }
  QWidget* buttons = AddDialogButtons(this, help, helpNumber).box;
  layout->addWidget(buttons);
  if (group) {
    // A long list of choices (the messages of a run) scrolls above the
    // buttons rather than reaching below the screen.
    const QMargins margins = layout->contentsMargins();
    // The height left for the group once margins, the two spacings between the three rows, the
    // prompt and the buttons are taken from the largest client height.
    const int room = LargestClientSize(this).height() - margins.top() - margins.bottom() -
                     2 * layout->spacing() - label->sizeHint().height() -
                     buttons->sizeHint().height();
    if (group->sizeHint().height() > room) {
      auto* scroll = new QScrollArea(this);
      scroll->setObjectName(QStringLiteral("ScrollBox_choices"));
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      scroll->setWidgetResizable(true);
      // replaceWidget hands back the layout item that held the group; deleting that item frees
      // only the item, and the group is then re-parented into the scroll area.
      delete layout->replaceWidget(group, scroll);
      scroll->setWidget(group);
      // The vertical bar is always shown, so its width is added; the height is never less than 100
      // even when room is smaller.
      scroll->setFixedSize(
          group->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(),
          std::max(room, 100));
      if (QAbstractButton* checked = radios_->checkedButton()) scroll->ensureWidgetVisible(checked);
    }
  }
  if (list_) list_->setFocus();
}

int SelectDialog::Chosen() const {
  if (list_) return list_->currentRow() + 1;
  const int id = radios_->checkedId();
  // checkedId gives -1 when no radio is checked, which becomes 0.
  return id > 0 ? id : 0;
}

}  // namespace zod9
