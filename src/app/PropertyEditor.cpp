#include "app/PropertyEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/SectionTableView.h"
#include "app/dialogs/FormPanel.h"
#include "shell/Workspace.h"
#include "shell/editor/EntryForms.h"
#include "shell/editor/ModelTree.h"

namespace zod9 {

PropertyEditor::PropertyEditor(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
  setObjectName(QStringLiteral("PropertyEditor"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("Label_entry"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  title_->setWordWrap(true);
  layout->addWidget(title_);
  hint_ = new QLabel(TrQt("Choisissez une entrée de l'arbre pour en modifier les valeurs."), this);
  hint_->setObjectName(QStringLiteral("Label_hint"));
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ScrollBox_properties"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(scroll_, 1);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("Label_refused"));
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: #c00000;"));
  layout->addWidget(message_);
  // Takes the room of the fields while there are none, so the hint stays on top.
  layout->addStretch();
  ShowEntry({});
}

PropertyEditor::~PropertyEditor() {
  // The fields go with the widget, after the form: a field that loses the
  // focus on the way hands nothing on.
  if (panel_) panel_->handler = [](FormPanel::TEvent, const std::string&) {};
  if (sections_) {
    sections_->runEdit = nullptr;
    sections_->onRefused = nullptr;
  }
}

void PropertyEditor::ShowEntry(const TEntryRef& ref) {
  ref_ = ref;
  Show();
}

void PropertyEditor::Refresh() {
  Show();
}

void PropertyEditor::Show(bool afterCommit) {
  message_->clear();
  message_->hide();
  if (ref_.kind == TEntryKind::Sections) {
    ShowSectionTable();
    return;
  }
  if (sections_) sections_->hide();
  std::unique_ptr<TEntryForm> fresh = EntryForm(ws_, ref_);
  if (!fresh) {
    DropPanel();
    entry_.reset();
    shownRef_ = {};
    committed_.clear();
    title_->hide();
    scroll_->hide();
    // In the language of the texts now: it may have changed since.
    hint_->setText(TrQt("Choisissez une entrée de l'arbre pour en modifier les valeurs."));
    hint_->show();
    return;
  }
  std::unique_ptr<TEntryForm> old = std::move(entry_);
  // Shown again after its own edit, the entry keeps how the user steers
  // its form; shown from the model (another entry, an undo), the model decides.
  if (afterCommit && old && shownRef_ == ref_) CarryViewFields(*old, *fresh);
  entry_ = std::move(fresh);
  shownRef_ = ref_;
  if (panel_ && panel_->SameFields(entry_->form)) {
    // The same entry again: the widgets and the focus stay.
    panel_->Rebind(entry_->form);
  } else {
    DropPanel();
    panel_ = new FormPanel(entry_->form, true);
    panel_->handler = [this](FormPanel::TEvent event, const std::string& name) {
      Event(static_cast<int>(event), name);
    };
    // As in a table: a click takes the field's text, Enter stores it and
    // goes on to the next field, unless the value was refused.
    panel_->SelectOnClick(true);
    panel_->onReturn = [this](const std::string& name) {
      if (!panel_ || !message_->isHidden()) return;
      panel_->FocusNextField(name);
    };
    scroll_->setWidget(panel_);
  }
  old.reset();
  title_->setText(ToQt(entry_->form.caption));
  title_->show();
  hint_->hide();
  scroll_->show();
  committed_ = Snapshot();
}

void PropertyEditor::ShowSectionTable() {
  DropPanel();
  entry_.reset();
  shownRef_ = ref_;
  committed_.clear();
  if (!sections_) {
    sections_ = new SectionTableView(ws_, this);
    sections_->runEdit = [this](const std::string& name, const std::function<bool()>& change) {
      return Edit(name, change);
    };
    sections_->onRefused = [this](const std::string& refusal) {
      message_->setText(ToQt(refusal));
      message_->setVisible(!refusal.empty());
    };
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(box->indexOf(scroll_) + 1, sections_, 1);
  } else {
    sections_->Fill();
  }
  title_->setText(ToQt(EntryTitle(ws_, ref_)));
  title_->show();
  hint_->hide();
  scroll_->hide();
  sections_->show();
}

void PropertyEditor::DropPanel() {
  if (!panel_) return;
  scroll_->takeWidget();
  // It may be in the middle of its own signal: it goes when that is done,
  // and hands nothing on meanwhile (its form is gone).
  panel_->handler = [](FormPanel::TEvent, const std::string&) {};
  panel_->hide();
  panel_->deleteLater();
  panel_ = nullptr;
}

std::vector<PropertyEditor::TFieldState> PropertyEditor::Snapshot() {
  std::vector<TFieldState> fields;
  if (!entry_) return fields;
  for (const Ui::TFormField& f : entry_->form.fields) {
    // A field that only steers the form changes nothing to store.
    if (IsViewField(*entry_, f.name)) continue;
    fields.push_back({f.text, f.checked, f.choice});
  }
  return fields;
}

void PropertyEditor::Event(int event, const std::string& name) {
  if (!entry_ || !panel_) return;
  const auto kind = static_cast<FormPanel::TEvent>(event);
  if (kind == FormPanel::TEvent::Button && IsEntryCommand(*entry_, name)) {
    RunCommand(name);
    return;
  }
  // The form's own rules first (a proposal, a derived field, an enabled
  // state), then whatever changed is stored.
  panel_->RunFormCallback(kind, name);
  panel_->Store();
  if (Snapshot() != committed_) Commit(name);
}

bool PropertyEditor::Edit(const std::string& actionName, const std::function<bool()>& change) {
  return runEdit ? runEdit(actionName, change) : change();
}

void PropertyEditor::Commit(const std::string& field) {
  std::string refusal;
  const std::function<bool()> change = [this, &refusal] {
    refusal = CommitEntryForm(ws_, *entry_);
    return refusal.empty();
  };
  Edit(EntryActionName(*entry_, field), change);
  if (!refusal.empty()) {
    SayRefused(field, refusal);
    return;
  }
  // The stored values as the dialog would show them.
  Show(true);
}

void PropertyEditor::RunCommand(const std::string& button) {
  Edit(EntryActionName(*entry_, button),
       [this, &button] { return RunEntryCommand(ws_, *entry_, button); });
  Show();
}

void PropertyEditor::SayRefused(const std::string& field, const std::string& text) {
  message_->setText(ToQt(text));
  message_->show();
  // The field keeps what was typed, and the focus, to be put right.
  if (QLineEdit* edit = panel_->EditOf(field)) {
    edit->setFocus();
    edit->selectAll();
  }
}

}  // namespace zod9
