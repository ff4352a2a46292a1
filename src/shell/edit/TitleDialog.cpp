#include "shell/edit/TitleDialog.h"

#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/HelpNumbers.h"
#include "model/FormFields.h"
#include "shell/Workspace.h"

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

bool EditTitleBlock(Workspace& ws) {
  const TSettings& s = ws.settings;
  Ui::TForm form;
  form.name = "TForm_title";
  form.caption = DialogText(s, Tr("Identification"));
  form.units = false;
  form.helpNumber = kTitleHelpNumber;
  TTitleBlock& title = ws.model.Title;
  for (const TTitleText& t : kTexts) {
    Ui::TFormField f = EditField(t.name, DialogText(s, Tr(t.label)));
    f.maxLength = t.length;
    f.text = ToDisplayText(s, title.*t.field);
    form.fields.push_back(f);
  }
  form.onAccept = [&](Ui::TForm& f) {
    if (ws.model.ResultsValid) UndoDerivedLoads(ws.model);
    for (const TTitleText& t : kTexts) {
      const Ui::TFormField* field = f.Field(t.name);
      // A text the dialog showed comes back as it was stored.
      if (field->text == ToDisplayText(s, title.*t.field)) continue;
      title.*t.field = Cut(ToStoredText(field->text), t.length);
    }
    RebuildHeaderLine(title);
    ws.model.Modified = true;
    return true;
  };
  ws.messages.HelpNumber = kTitleHelpNumber;
  const bool ok = ws.ui.EditForm(form);
  ws.messages.AbortFlag = !ok;
  return ok;
}

}  // namespace zod9
