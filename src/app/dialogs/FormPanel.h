#pragma once
// The fields of a form the engine describes, as widgets: labels, text
// fields with their units and "<" buttons, check boxes, radio groups,
// button rows, memos and grids. The panel shows the form's fields, writes
// what the user typed or ticked back into them, and hands every button,
// change and field leave to its handler. The record dialogs put it above
// their buttons; the model editor shows it in place.

#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "platform/Ui.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QTableWidget;

namespace zod9 {

class FormPanel : public QWidget {
  Q_OBJECT

 public:
  enum class TEvent { Button, Change, Leave };

  // narrow: every label above its field and radio buttons one below the
  // other, for a dock a few hundred pixels wide.
  FormPanel(Ui::TForm& form, bool narrow, QWidget* parent = nullptr);

  // What the user did; without a handler the form's own callback runs.
  std::function<void(TEvent event, const std::string& name)> handler;
  // Set, Enter in a text field hands on its leave and then this: the panel
  // of the model editor moves on to the next field with it.
  std::function<void(const std::string& name)> onReturn;
  // A click into a text field that had not the focus selects its whole
  // text, so that typing replaces it (the model editor's fields).
  void SelectOnClick(bool on) { selectOnClick_ = on; }
  // Gives the focus to the next shown and enabled text field after the
  // named one, its text selected; false when there is none.
  bool FocusNextField(const std::string& name);

  // Writes the widgets' texts, ticks and choices into the form.
  void Store();
  // Shows the form's fields again.
  void ShowFields();
  // The panel over another form with the same fields (the same entry shown
  // again after a change): the widgets stay, so does the focus.
  bool SameFields(const Ui::TForm& form) const;
  void Rebind(Ui::TForm& form);
  Ui::TForm& Form() { return *form_; }
  // The edit widget of a text field, nullptr for other fields.
  QLineEdit* EditOf(const std::string& name) const;
  // The form's own callback for the event: the fields stored, the callback
  // run, the fields shown again.
  void RunFormCallback(TEvent event, const std::string& name);

 private:
  struct TWidgets {
    QWidget* box = nullptr;  // a narrow panel's text field with its label
    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* unit = nullptr;
    QPushButton* side = nullptr;
    QCheckBox* check = nullptr;
    QGroupBox* group = nullptr;
    QButtonGroup* choices = nullptr;
    QPushButton* button = nullptr;
    QPlainTextEdit* memo = nullptr;
    QTableWidget* table = nullptr;
  };

  void Emit(TEvent event, const std::string& name);
  bool eventFilter(QObject* watched, QEvent* event) override;

  Ui::TForm* form_;
  std::map<std::string, TWidgets> widgets_;
  bool showing_ = false;
  bool selectOnClick_ = false;
  bool clickFocused_ = false;  // the edit under the mouse got the focus from its press
  std::string returnPending_;  // the field whose Enter was pressed, until its leave
};

}  // namespace zod9
