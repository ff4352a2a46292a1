#include "app/dialogs/FormPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/QtText.h"

namespace zod9 {

namespace {
// Wide enough for a number of the display formats, in characters.
constexpr int kNumberWidth = 16;
// The widest text field of a narrow panel, in characters.
constexpr int kNarrowWidth = 24;
// Buttons side by side in a narrow panel.
constexpr int kNarrowButtons = 4;
// Radio buttons whose texts are longer together than this go in a column.
constexpr size_t kChoiceRowChars = 60;
}  // namespace

FormPanel::FormPanel(Ui::TForm& form, bool narrow, QWidget* parent)
    : QWidget(parent), form_(&form) {
  setObjectName(QStringLiteral("Fields"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  // Consecutive buttons share a row; a narrow panel starts a new row after
  // every kNarrowButtons of them.
  QLayout* buttonRow = nullptr;
  int buttonsInRow = 0;
  const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));

  for (const Ui::TFormField& f : form.fields) {
    TWidgets w;
    const QString name = ToQt(f.name);
    if (f.kind != Ui::TFieldKind::Button) buttonRow = nullptr;
    switch (f.kind) {
      case Ui::TFieldKind::Edit: {
        // A narrow panel holds each text field in a box of its own: the label
        // above the field, and the whole box hidden with the field.
        QWidget* owner = this;
        QGridLayout* at = grid;
        int line = row;
        if (narrow) {
          w.box = new QWidget(this);
          w.box->setObjectName(QStringLiteral("Box_") + name);
          at = new QGridLayout(w.box);
          at->setContentsMargins(0, 0, 0, 0);
          at->setColumnStretch(4, 1);
          grid->addWidget(w.box, row, 0, 1, 5);
          owner = w.box;
          line = 0;
        }
        w.label = new QLabel(ToQt(f.label), owner);
        w.edit = new QLineEdit(owner);
        w.edit->setObjectName(name);
        if (f.maxLength > 0) w.edit->setMaxLength(f.maxLength);
        // Sized to the content, not to the widest row of the dialog.
        w.edit->setFixedWidth(charWidth * std::min(f.maxLength > 0 ? f.maxLength + 4 : kNumberWidth,
                                                   narrow ? kNarrowWidth : 1000));
        w.label->setBuddy(w.edit);
        w.unit = new QLabel(ToQt(f.unit), owner);
        w.label->setWordWrap(narrow);
        w.unit->setWordWrap(narrow);
        if (narrow) {
          at->addWidget(w.label, line++, 0, 1, 5);
        } else {
          at->addWidget(w.label, line, 0);
        }
        at->addWidget(w.edit, line, narrow ? 0 : 1);
        at->addWidget(w.unit, line, 2);
        if (!f.sideButton.empty()) {
          w.side = new QPushButton(ToQt(f.sideButton), owner);
          w.side->setObjectName(QStringLiteral("Button_") + name);
          w.side->setAutoDefault(false);
          w.side->setFixedWidth(charWidth * 4);
          at->addWidget(w.side, line, 3);
          connect(w.side, &QPushButton::clicked, this,
                  [this, n = f.name] { Emit(TEvent::Button, n); });
        }
        w.edit->installEventFilter(this);
        // Enter comes before the leave it causes.
        connect(w.edit, &QLineEdit::returnPressed, this,
                [this, n = f.name] { returnPending_ = n; });
        connect(w.edit, &QLineEdit::editingFinished, this, [this, n = f.name] {
          const bool byReturn = returnPending_ == n;
          returnPending_.clear();
          if (showing_) return;
          // The handler may replace the panel: what is needed afterwards is copied.
          const auto next = onReturn;
          Emit(TEvent::Leave, n);
          if (byReturn && next) next(n);
        });
        break;
      }
      case Ui::TFieldKind::Check:
        w.check = new QCheckBox(ToQt(f.label), this);
        w.check->setObjectName(name);
        if (narrow) {
          // As a button: cut to the dock's width, whole in its tip.
          w.check->setToolTip(ToQt(f.label));
          w.check->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        }
        grid->addWidget(w.check, row, narrow ? 0 : 1, 1, narrow ? 5 : 4);
        connect(w.check, &QCheckBox::clicked, this,
                [this, n = f.name] { Emit(TEvent::Change, n); });
        break;
      case Ui::TFieldKind::Choice: {
        w.group = new QGroupBox(ToQt(f.label), this);
        w.group->setObjectName(name);
        w.choices = new QButtonGroup(this);
        // Long choices stand one below the other, short ones side by side.
        size_t choiceChars = 0;
        for (const std::string& c : f.choices) choiceChars += c.size();
        QBoxLayout* radios = narrow || choiceChars > kChoiceRowChars
                                 ? static_cast<QBoxLayout*>(new QVBoxLayout(w.group))
                                 : static_cast<QBoxLayout*>(new QHBoxLayout(w.group));
        for (size_t k = 0; k < f.choices.size(); ++k) {
          auto* radio = new QRadioButton(ToQt(f.choices[k]), w.group);
          if (narrow) {
            radio->setToolTip(ToQt(f.choices[k]));
            radio->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
          }
          radio->setObjectName(name + QString::number(k + 1));
          w.choices->addButton(radio, static_cast<int>(k) + 1);
          radios->addWidget(radio);
        }
        grid->addWidget(w.group, row, 0, 1, 5);
        connect(w.choices, &QButtonGroup::idClicked, this,
                [this, n = f.name] { Emit(TEvent::Change, n); });
        break;
      }
      case Ui::TFieldKind::Button:
        if (!buttonRow) {
          buttonRow = narrow ? static_cast<QLayout*>(new QGridLayout) : new QHBoxLayout;
          buttonsInRow = 0;
          grid->addLayout(buttonRow, row, 0, 1, 5);
        } else {
          --row;
        }
        w.button = new QPushButton(ToQt(f.label), this);
        w.button->setObjectName(name);
        w.button->setAutoDefault(false);
        if (narrow) {
          // A caption longer than the dock is cut; the tip shows it whole.
          w.button->setToolTip(ToQt(f.label));
          w.button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
          static_cast<QGridLayout*>(buttonRow)->addWidget(w.button, buttonsInRow / kNarrowButtons,
                                                          buttonsInRow % kNarrowButtons);
        } else {
          buttonRow->addWidget(w.button);
        }
        ++buttonsInRow;
        connect(w.button, &QPushButton::clicked, this,
                [this, n = f.name] { Emit(TEvent::Button, n); });
        break;
      case Ui::TFieldKind::Label:
        w.label = new QLabel(ToQt(f.label), this);
        w.label->setObjectName(name);
        w.label->setWordWrap(narrow);
        grid->addWidget(w.label, row, 0, 1, 5);
        break;
      case Ui::TFieldKind::Memo:
        w.label = new QLabel(ToQt(f.label), this);
        w.memo = new QPlainTextEdit(this);
        w.memo->setObjectName(name);
        w.memo->setMinimumWidth(charWidth * (narrow ? kNarrowWidth : 50));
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
          // The first column holds a name, the others a number: each at
          // least as wide as its heading.
          const int heading = fontMetrics().horizontalAdvance(columns[c]) + charWidth * 2;
          w.table->setColumnWidth(c, std::max(heading, charWidth * (c == 0 ? 18 : 9)));
          width += w.table->columnWidth(c);
        }
        // A long table shows a dozen rows and scrolls: the dialog must fit
        // a small screen.
        constexpr int kVisibleRows = 12;
        const bool scrolls = w.table->rowCount() > kVisibleRows;
        const int rowsShown = std::min(w.table->rowCount(), kVisibleRows);
        if (scrolls) width += w.table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int height = w.table->horizontalHeader()->sizeHint().height() +
                           rowsShown * w.table->verticalHeader()->defaultSectionSize() + 4;
        w.table->setFixedSize(width, height);
        w.table->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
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
  // A panel taller than its fields keeps them at the top.
  if (narrow) grid->setRowStretch(row, 1);
  ShowFields();
}

void FormPanel::Store() {
  for (Ui::TFormField& f : form_->fields) {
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

void FormPanel::ShowFields() {
  showing_ = true;
  for (const Ui::TFormField& f : form_->fields) {
    const TWidgets& w = widgets_[f.name];
    if (w.edit) {
      if (w.box) w.box->setVisible(f.visible);
      if (w.edit->text() != ToQt(f.text)) {
        w.edit->setText(ToQt(f.text));
        // A text longer than its field is read from its start.
        if (!w.edit->hasFocus()) w.edit->setCursorPosition(0);
      }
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

bool FormPanel::SameFields(const Ui::TForm& form) const {
  if (form.fields.size() != widgets_.size()) return false;
  for (const Ui::TFormField& f : form.fields) {
    const auto it = widgets_.find(f.name);
    if (it == widgets_.end()) return false;
    const TWidgets& w = it->second;
    const bool same = f.kind == Ui::TFieldKind::Edit    ? w.edit != nullptr
                      : f.kind == Ui::TFieldKind::Check ? w.check != nullptr
                      : f.kind == Ui::TFieldKind::Choice
                          ? w.choices != nullptr &&
                                w.choices->buttons().size() == static_cast<int>(f.choices.size())
                      : f.kind == Ui::TFieldKind::Button ? w.button != nullptr
                                                         : true;
    if (!same) return false;
  }
  return true;
}

void FormPanel::Rebind(Ui::TForm& form) {
  form_ = &form;
  ShowFields();
}

QLineEdit* FormPanel::EditOf(const std::string& name) const {
  const auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second.edit;
}

bool FormPanel::FocusNextField(const std::string& name) {
  bool after = false;
  for (const Ui::TFormField& f : form_->fields) {
    if (f.name == name) {
      after = true;
      continue;
    }
    if (!after) continue;
    const auto it = widgets_.find(f.name);
    QLineEdit* edit = it == widgets_.end() ? nullptr : it->second.edit;
    if (!edit || !edit->isVisibleTo(this) || !edit->isEnabled() || edit->isReadOnly()) continue;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    return true;
  }
  return false;
}

bool FormPanel::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && selectOnClick_) {
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
      clickFocused_ = true;
    } else if (event->type() == QEvent::MouseButtonRelease && clickFocused_) {
      // After the line edit has placed its cursor: the whole text is taken.
      clickFocused_ = false;
      QCoreApplication::sendEvent(edit, event);
      edit->selectAll();
      return true;
    } else if (event->type() == QEvent::FocusOut) {
      clickFocused_ = false;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FormPanel::Emit(TEvent event, const std::string& name) {
  if (handler) {
    handler(event, name);
  } else {
    RunFormCallback(event, name);
  }
}

void FormPanel::RunFormCallback(TEvent event, const std::string& name) {
  const auto& action = event == TEvent::Button   ? form_->onButton
                       : event == TEvent::Change ? form_->onChange
                                                 : form_->onLeave;
  if (!action) return;
  Store();
  action(*form_, name);
  ShowFields();
}

}  // namespace zod9
