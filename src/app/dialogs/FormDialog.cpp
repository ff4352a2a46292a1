#include "app/dialogs/FormDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"
#include "app/ScreenFit.h"

namespace zod9 {

namespace {
// Wide enough for a number of the display formats, in characters.
constexpr int kNumberWidth = 16;
// Radio buttons whose texts are longer together than this go in a column.
constexpr size_t kChoiceRowChars = 60;
}  // namespace

FormDialog::FormDialog(Ui::TForm& form, const THelpRequest& help, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(ToQt(form.name.empty() ? std::string("TFormRecord") : form.name));
  auto* layout = new QVBoxLayout(this);
  // The fields stand in a page of their own that scrolls when the screen
  // is lower than the dialog; the buttons stay below it, always in sight.
  auto* fields = new QWidget(this);
  fields->setObjectName(QStringLiteral("Fields"));
  auto* grid = new QGridLayout(fields);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  QHBoxLayout* buttonRow = nullptr;
  const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));

  for (const Ui::TFormField& f : form.fields) {
    TWidgets w;
    const QString name = ToQt(f.name);
    if (f.kind != Ui::TFieldKind::Button) buttonRow = nullptr;
    switch (f.kind) {
      case Ui::TFieldKind::Edit: {
        w.label = new QLabel(ToQt(f.label), this);
        w.edit = new QLineEdit(this);
        w.edit->setObjectName(name);
        if (f.maxLength > 0) w.edit->setMaxLength(f.maxLength);
        // Sized to the content, not to the widest row of the dialog.
        w.edit->setFixedWidth(charWidth * (f.maxLength > 0 ? f.maxLength + 4 : kNumberWidth));
        w.label->setBuddy(w.edit);
        w.unit = new QLabel(ToQt(f.unit), this);
        grid->addWidget(w.label, row, 0);
        grid->addWidget(w.edit, row, 1);
        grid->addWidget(w.unit, row, 2);
        if (!f.sideButton.empty()) {
          w.side = new QPushButton(ToQt(f.sideButton), this);
          w.side->setObjectName(QStringLiteral("Button_") + name);
          w.side->setAutoDefault(false);
          w.side->setFixedWidth(charWidth * 4);
          grid->addWidget(w.side, row, 3);
          connect(w.side, &QPushButton::clicked, this,
                  [this, n = f.name] { CallBack(form_.onButton, n); });
        }
        connect(w.edit, &QLineEdit::editingFinished, this, [this, n = f.name] {
          if (!showing_) CallBack(form_.onLeave, n);
        });
        break;
      }
      case Ui::TFieldKind::Check:
        w.check = new QCheckBox(ToQt(f.label), this);
        w.check->setObjectName(name);
        grid->addWidget(w.check, row, 1, 1, 4);
        connect(w.check, &QCheckBox::clicked, this,
                [this, n = f.name] { CallBack(form_.onChange, n); });
        break;
      case Ui::TFieldKind::Choice: {
        w.group = new QGroupBox(ToQt(f.label), this);
        w.group->setObjectName(name);
        w.choices = new QButtonGroup(this);
        // Long choices stand one below the other, short ones side by side.
        size_t choiceChars = 0;
        for (const std::string& c : f.choices) choiceChars += c.size();
        QBoxLayout* radios = choiceChars > kChoiceRowChars
                                 ? static_cast<QBoxLayout*>(new QVBoxLayout(w.group))
                                 : static_cast<QBoxLayout*>(new QHBoxLayout(w.group));
        for (size_t k = 0; k < f.choices.size(); ++k) {
          auto* radio = new QRadioButton(ToQt(f.choices[k]), w.group);
          radio->setObjectName(name + QString::number(k + 1));
          w.choices->addButton(radio, static_cast<int>(k) + 1);
          radios->addWidget(radio);
        }
        grid->addWidget(w.group, row, 0, 1, 5);
        connect(w.choices, &QButtonGroup::idClicked, this,
                [this, n = f.name] { CallBack(form_.onChange, n); });
        break;
      }
      case Ui::TFieldKind::Button:
        if (!buttonRow) {
          buttonRow = new QHBoxLayout;
          grid->addLayout(buttonRow, row, 0, 1, 5);
        } else {
          --row;
        }
        w.button = new QPushButton(ToQt(f.label), this);
        w.button->setObjectName(name);
        w.button->setAutoDefault(false);
        buttonRow->addWidget(w.button);
        connect(w.button, &QPushButton::clicked, this,
                [this, n = f.name] { CallBack(form_.onButton, n); });
        break;
      case Ui::TFieldKind::Label:
        w.label = new QLabel(ToQt(f.label), this);
        w.label->setObjectName(name);
        grid->addWidget(w.label, row, 0, 1, 5);
        break;
      case Ui::TFieldKind::Memo:
        w.label = new QLabel(ToQt(f.label), this);
        w.memo = new QPlainTextEdit(this);
        w.memo->setObjectName(name);
        w.memo->setMinimumWidth(charWidth * 50);
        w.memo->setFixedHeight(fontMetrics().lineSpacing() * 6);
        grid->addWidget(w.label, row, 0, Qt::AlignTop);
        grid->addWidget(w.memo, row, 1, 1, 4);
        break;
      case Ui::TFieldKind::Table: {
        w.label = new QLabel(ToQt(f.label), this);
        w.table = new QTableWidget(static_cast<int>(f.rowLabels.size()),
                                   static_cast<int>(f.choices.size()), this);
        w.table->setObjectName(name);
        QStringList columns, rows;
        for (const std::string& c : f.choices) columns << ToQt(c);
        for (const std::string& r : f.rowLabels) rows << ToQt(r);
        w.table->setHorizontalHeaderLabels(columns);
        w.table->setVerticalHeaderLabels(rows);
        w.table->horizontalHeader()->setStretchLastSection(true);
        int width = w.table->verticalHeader()->sizeHint().width() + 4;
        for (int c = 0; c < w.table->columnCount(); ++c) {
          // The last column holds the free text; the others a number or a short name.
          const bool last = c + 1 == w.table->columnCount() && w.table->columnCount() > 2;
          w.table->setColumnWidth(c, charWidth * (last ? 40 : 12));
          width += w.table->columnWidth(c);
        }
        const int height = w.table->horizontalHeader()->sizeHint().height() +
                           w.table->rowCount() * w.table->verticalHeader()->defaultSectionSize() +
                           4;
        w.table->setFixedSize(width, height);
        w.table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w.table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->addWidget(w.label, row, 0, Qt::AlignTop);
        grid->addWidget(w.table, row, 1, 1, 4);
        break;
      }
    }
    widgets_[f.name] = w;
    ++row;
  }
  grid->setColumnStretch(4, 1);

  TDialogButtons buttons = AddDialogButtons(this, help, form.helpNumber);
  if (form.spin) {
    auto addSpin = [&](Qt::ArrowType arrow, const char* objectName, const char* key) {
      auto* spin = new QToolButton(this);
      spin->setArrowType(arrow);
      spin->setObjectName(QString::fromLatin1(objectName));
      buttons.box->addButton(spin, QDialogButtonBox::ActionRole);
      connect(spin, &QToolButton::clicked, this,
              [this, k = std::string(key)] { CallBack(form_.onButton, k); });
    };
    addSpin(Qt::UpArrow, "Button_prev", "prev");
    addSpin(Qt::DownArrow, "Button_next", "next");
  }
  if (form.units) {
    QPushButton* units =
        buttons.box->addButton(QStringLiteral("mm <--> inch"), QDialogButtonBox::ActionRole);
    units->setObjectName(QStringLiteral("Button_units"));
    units->setAutoDefault(false);
    connect(units, &QPushButton::clicked, this, [this] { CallBack(form_.onButton, "units"); });
  }
  layout->addWidget(buttons.box);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowFields();
  PlaceFields(fields, buttons.box);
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

void FormDialog::Store() {
  for (Ui::TFormField& f : form_.fields) {
    const TWidgets& w = widgets_[f.name];
    if (w.edit) f.text = FromQt(w.edit->text());
    if (w.check) f.checked = w.check->isChecked();
    if (w.choices && w.choices->checkedId() > 0) f.choice = w.choices->checkedId();
    if (w.memo) f.text = FromQt(w.memo->toPlainText());
    if (w.table) {
      f.cells.resize(static_cast<size_t>(w.table->rowCount()));
      for (int r = 0; r < w.table->rowCount(); ++r) {
        auto& cells = f.cells[static_cast<size_t>(r)];
        cells.resize(static_cast<size_t>(w.table->columnCount()));
        for (int c = 0; c < w.table->columnCount(); ++c) {
          const QTableWidgetItem* item = w.table->item(r, c);
          cells[static_cast<size_t>(c)] = item ? FromQt(item->text()) : std::string();
        }
      }
    }
  }
}

void FormDialog::ShowFields() {
  showing_ = true;
  setWindowTitle(ToQt(form_.caption));
  for (const Ui::TFormField& f : form_.fields) {
    const TWidgets& w = widgets_[f.name];
    if (w.edit) {
      if (w.edit->text() != ToQt(f.text)) w.edit->setText(ToQt(f.text));
      w.edit->setEnabled(f.enabled);
      w.edit->setVisible(f.visible);
      w.label->setText(ToQt(f.label));
      w.label->setVisible(f.visible);
      w.unit->setText(ToQt(f.unit));
      w.unit->setVisible(f.visible);
      if (w.side) {
        w.side->setEnabled(f.sideEnabled);
        w.side->setVisible(f.visible);
      }
    } else if (w.check) {
      w.check->setChecked(f.checked);
      w.check->setEnabled(f.enabled);
      w.check->setVisible(f.visible);
    } else if (w.choices) {
      if (QAbstractButton* b = w.choices->button(f.choice)) b->setChecked(true);
      w.group->setEnabled(f.enabled);
      w.group->setVisible(f.visible);
    } else if (w.button) {
      w.button->setText(ToQt(f.label));
      w.button->setEnabled(f.enabled);
      w.button->setVisible(f.visible);
    } else if (w.memo) {
      if (w.memo->toPlainText() != ToQt(f.text)) w.memo->setPlainText(ToQt(f.text));
      w.memo->setEnabled(f.enabled);
    } else if (w.table) {
      for (int r = 0; r < w.table->rowCount(); ++r) {
        for (int c = 0; c < w.table->columnCount(); ++c) {
          const size_t rr = static_cast<size_t>(r), cc = static_cast<size_t>(c);
          const std::string text =
              rr < f.cells.size() && cc < f.cells[rr].size() ? f.cells[rr][cc] : std::string();
          QTableWidgetItem* item = w.table->item(r, c);
          if (!item) {
            item = new QTableWidgetItem;
            w.table->setItem(r, c, item);
          }
          if (item->text() != ToQt(text)) item->setText(ToQt(text));
        }
      }
    } else if (w.label) {
      w.label->setText(ToQt(f.label));
      w.label->setVisible(f.visible);
    }
  }
  showing_ = false;
}

void FormDialog::CallBack(const std::function<void(Ui::TForm&, const std::string&)>& action,
                          const std::string& name) {
  if (!action) return;
  Store();
  action(form_, name);
  ShowFields();
}

void FormDialog::accept() {
  Store();
  if (form_.onAccept && !form_.onAccept(form_)) {
    ShowFields();
    return;
  }
  QDialog::accept();
}

}  // namespace zod9
