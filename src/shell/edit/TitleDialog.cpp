#include "shell/edit/TitleDialog.h"

#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "shell/Workspace.h"
#include "shell/edit/EntryFormState.h"

namespace zod9 {

namespace {

constexpr int kTitleHeaderLength = 65;
// Help entry of the identification dialog (title block texts).
constexpr int kTitleHelpNumber = help::IdentificationDialog;

struct TTitleText {
  const char* name;
  const char* label;
  int length;
  std::string TTitleBlock::*field;
};

const TTitleText kTexts[] = {
    {"Edit_name", "Nom du dessin", 25, &TTitleBlock::drawingName},
    {"Edit_name2", "Nom du dessin 2", 30, &TTitleBlock::drawingName2},
    {"Edit_number", "Num. du Dessin", 18, &TTitleBlock::drawingNumber},
    {"Edit_info1", "Info 1", 65, &TTitleBlock::info1},
    {"Edit_info2", "Info 2", 65, &TTitleBlock::info2},
};

std::string Cut(std::string text, int length) {
  if (text.size() > static_cast<size_t>(length)) text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void RebuildHeaderLine(TTitleBlock& title) {
  title.headerLine =
      Cut(title.drawingName + "\tno.Dessin" + title.drawingNumber, kTitleHeaderLength);
}

std::unique_ptr<TEntryForm> TitleForm(Workspace& ws) {
  const TSettings& s = ws.settings;
  Ui::TForm form;
  form.name = "TForm_title";
  form.caption = DialogText(s, Tr("Identification"));
  form.units = false;
  form.helpNumber = kTitleHelpNumber;
  const TTitleBlock& title = ws.model.Title;
  for (const TTitleText& t : kTexts) {
    Ui::TFormField f = EditField(t.name, DialogText(s, Tr(t.label)));
    f.maxLength = t.length;
    f.text = ToDisplayText(s, title.*t.field);
    form.fields.push_back(f);
  }
  Workspace* w = &ws;
  form.onAccept = [w](Ui::TForm& f) {
    TTitleBlock& title = w->model.Title;
    if (w->model.ResultsValid) UndoDerivedLoads(w->model);
    for (const TTitleText& t : kTexts) {
      const Ui::TFormField* field = f.Field(t.name);
      // A text the dialog showed comes back as it was stored.
      if (field->text == ToDisplayText(w->settings, title.*t.field)) continue;
      title.*t.field = Cut(ToStoredText(field->text), t.length);
    }
    RebuildHeaderLine(title);
    w->model.Modified = true;
    return true;
  };
  return MakeEntryForm(std::move(form), std::make_shared<TEntryFormState>());
}

bool EditTitleBlock(Workspace& ws) {
  const std::unique_ptr<TEntryForm> entry = TitleForm(ws);
  return RunFormModally(ws, entry->form);
}

}  // namespace zod9
