/*
 * Runs the documentation dialogs over a TDocumentation and marks the shaft model as modified when
 * they store a change. Each dialog builds a Ui::TForm from the stored texts converted for display
 * and hands it to io.ui.EditForm. On acceptance it writes the fields back through Stored, cut to
 * their stored lengths; on cancel it sets AbortFlag and stores nothing. ChangeMenu asks for an
 * action when given 0 and edits the 1-based change list, which keeps its own count. It then shows
 * the list through WriteChangeProtocol, which writes the protocol lines through the report
 * channel.
 */
#include "drawingdoc/DocumentationDialogs.h"

#include <algorithm>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "messages/Messages.h"
#include "report/ErrorReport.h"
#include "report/LayoutStyle.h"
#include "report/OutputChannel.h"

namespace zod9 {

namespace {

using TField = Ui::TFormField;
using TKind = Ui::TFieldKind;

// A typed text back in code page 850, cut to its length (0: any length).
std::string Stored(const std::string& typed, size_t length = 0) {
  // Conversion comes first and the cut second, so the limit counts stored bytes, not typed
  // characters.
  std::string text = ToStoredText(typed);
  if (length > 0 && text.size() > length) text.resize(length);
  return text;
}

TField EditField(const std::string& name, const std::string& label, const std::string& text,
                 size_t maxLength) {
  TField f;
  f.name = name;
  f.label = label;
  f.text = text;
  f.maxLength = static_cast<int>(maxLength);
  return f;
}

TField ButtonField(const std::string& name, const std::string& label) {
  TField f;
  f.name = name;
  f.kind = TKind::Button;
  f.label = label;
  return f;
}

std::string Today(const TFormatSettings& s) {
  return ToDisplayText(s, DateText(s));
}

// Labels of the first three signature rows; the fourth row is labelled with the approval text from
// the settings.
const char* const kSignatureRows[3] = {"Resp.", "Verif.", "Norme"};

TSignature* Signature(TDrawingInformation& info, int row) {
  // Rows 0 to 3 map to responsible, verification, standards and approval; callers keep row within
  // that range.
  TSignature* rows[4] = {&info.responsible, &info.verification, &info.standards, &info.approval};
  return rows[row];
}

}  // namespace

bool EditChange(const TUserIo& io, TDocumentation& documentation, int k) {
  // The entry is bound by reference before the form is shown and is written only once the form is
  // accepted.
  AendRecord& change = documentation.changes[k];
  const TFormatSettings& s = io.format;
  Ui::TForm form;
  form.caption = Tr("Modification ") + std::to_string(k);
  form.name = "TForm_EinAend";
  form.units = false;
  form.helpNumber = kHelpChangeDialog;
  form.fields.push_back(EditField("Edit_aenderung", Tr("Text du modification"),
                                  ToDisplayText(s, change.modification), kChangeTextLength));
  form.fields.push_back(
      EditField("Edit_datum", Tr("Date"), ToDisplayText(s, change.date), kChangeDateLength));
  // The button's label shows today's date; pressing it copies that date into the date field
  // through onButton.
  form.fields.push_back(ButtonField("Button_datum", "<" + Today(s)));
  form.fields.push_back(EditField("Edit_bearbeiter", Tr("Resp."),
                                  ToDisplayText(s, change.responsible), kChangeResponsibleLength));
  TField memo;
  memo.name = "Memo_beschreibung";
  memo.kind = TKind::Memo;
  memo.label = Tr("Description");
  memo.text = ToDisplayText(s, change.description);
  form.fields.push_back(memo);
  // The handler captures the settings by reference; it runs only while EditForm is open, inside
  // this call.
  form.onButton = [&s](Ui::TForm& f, const std::string& name) {
    if (name == "Button_datum") f.Field("Edit_datum")->text = Today(s);
  };
  io.messages.HelpNumber = kHelpChangeDialog;
  if (!io.ui.EditForm(form)) {
    io.messages.AbortFlag = true;
    return false;
  }
  // Acceptance clears AbortFlag, which callers test after this call.
  io.messages.AbortFlag = false;
  change.modification = Stored(form.Field("Edit_aenderung")->text, kChangeTextLength);
  change.date = Stored(form.Field("Edit_datum")->text, kChangeDateLength);
  change.responsible = Stored(form.Field("Edit_bearbeiter")->text, kChangeResponsibleLength);
  // The description is stored at any length.
  change.description = Stored(form.Field("Memo_beschreibung")->text);
  return true;
}

void ChangeMenu(const TReportChannel& ch, TDocumentation& documentation, TShaftModel& model,
                int action) {
  auto& changes = documentation.changes;
  if (action == 0) {
    const char* const items[7] = {"nouveau", "change",      "annuler",   "voir",
                                  "Print",   "Info dessin", "retour...."};
    for (int i = 1; i <= 7; ++i) SetChoice(ch.io.messages, i, Oem(Tr(items[i - 1])));
    ch.io.messages.HelpNumber = kHelpChangeMenu;
    // The list opens on entry 4, show. Choice 7 and a cancelled list both leave without acting.
    int chosen = 4;
    SelectFromList(ch.io, Oem(Tr("Modifications")), 7, chosen);
    if (ch.io.messages.AbortFlag || chosen == 7) return;
    action = chosen;
  }
  switch (action) {
    case 1: {
      // The list holds at most kMaxChanges entries; a new one beyond that is refused with a
      // message.
      if (changes.count >= kMaxChanges) {
        ShowError(ch.io,
                  Oem(Placed(Tr("Max. Modifications = %1 !"), {std::to_string(kMaxChanges)})));
        return;
      }
      // The count is raised before the dialog so entry k belongs to the list while it is edited,
      // with its date preset to today. Cancelling resets the slot and lowers the count again,
      // leaving the list as it was.
      const int k = changes.count + 1;
      // A new entry starts empty, whatever an earlier, deleted entry held.
      changes[k] = AendRecord{};
      changes[k].date = DateText(ch.settings);
      changes.count = k;
      if (!EditChange(ch.io, documentation, k)) {
        changes[k] = AendRecord{};
        changes.count = k - 1;
        return;
      }
      model.Modified = true;
      // Each stored change is shown at once in the screen window.
      WriteChangeProtocol(ch, documentation, 1);
      return;
    }
    case 2:
      // Modify always edits the latest entry; with no entries it does nothing.
      if (changes.count <= 0) return;
      if (!EditChange(ch.io, documentation, changes.count)) return;
      model.Modified = true;
      WriteChangeProtocol(ch, documentation, 1);
      return;
    case 3:
      // Delete removes only the last entry, and the protocol is shown even when the list was
      // already empty.
      if (changes.count > 0) {
        changes[changes.count] = AendRecord{};
        --changes.count;
        model.Modified = true;
      }
      WriteChangeProtocol(ch, documentation, 1);
      return;
    case 4:
      WriteChangeProtocol(ch, documentation, 1);
      return;
    case 5:
      WriteChangeProtocol(ch, documentation, 0);
      return;
    case 6:
      EditDrawingInformation(ch.io, ch.settings, documentation, model);
      return;
    default:
      return;
  }
}

bool EditDrawingInformation(const TUserIo& io, const TSettings& settings,
                            TDocumentation& documentation, TShaftModel& model) {
  TDrawingInformation& info = documentation.info;
  const TFormatSettings& s = settings;
  const std::string approval = ToDisplayText(s, settings.ApprovalText);
  Ui::TForm form;
  form.caption = Tr("Info dessin");
  form.name = "TForm_zeichInfo";
  form.units = false;
  form.helpNumber = kHelpDrawingInformation;
  form.fields.push_back(EditField("Edit_ersatzfuer", Tr("Remplace"),
                                  ToDisplayText(s, info.replaces), kReplaceTextLength));
  form.fields.push_back(EditField("Edit_ersetztdurch", Tr("Remplace par"),
                                  ToDisplayText(s, info.replacedBy), kReplaceTextLength));
  TField signatures;
  signatures.name = "StringGrid1";
  signatures.kind = TKind::Table;
  signatures.choices = {Tr("Date"), Tr("Nom")};
  signatures.rowLabels = {Tr(kSignatureRows[0]), Tr(kSignatureRows[1]), Tr(kSignatureRows[2]),
                          approval};
  for (int row = 0; row < 4; ++row) {
    const TSignature* sig = Signature(info, row);
    signatures.cells.push_back({ToDisplayText(s, sig->date), ToDisplayText(s, sig->name)});
  }
  form.fields.push_back(signatures);
  // Buttons 1 to 4 match signature rows 0 to 3; onButton finds the row from the last character of
  // the button's name.
  for (int row = 1; row <= 4; ++row) {
    form.fields.push_back(ButtonField("Button" + std::to_string(row), "< " + Today(s)));
  }
  TField texts;
  texts.name = "StringGrid2";
  texts.kind = TKind::Table;
  texts.choices = {"x", "y", "h", "phi", Tr("Text")};
  // The text grid always shows kMaxDrawingTexts rows; rows beyond the stored count start blank.
  for (int i = 1; i <= kMaxDrawingTexts; ++i) {
    texts.rowLabels.push_back(std::to_string(i));
    if (i <= info.texts.count) {
      const TDrawingText& t = info.texts[i];
      texts.cells.push_back({FormatSig(s, t.x), FormatSig(s, t.y), FormatSig(s, t.h),
                             FormatSig(s, t.phi), ToDisplayText(s, t.text)});
    } else {
      texts.cells.push_back({"", "", "", "", ""});
    }
  }
  form.fields.push_back(texts);
  form.onButton = [&s](Ui::TForm& f, const std::string& name) {
    // Only names made of Button plus one character pass. That character minus '1' is the row, so
    // Button3 writes today's date into the date column of row 2, standards. Rows outside 0 to 3,
    // or rows with no cells, are left alone.
    if (name.size() != 7 || name.compare(0, 6, "Button") != 0) return;
    const int row = name[6] - '1';
    auto& cells = f.Field("StringGrid1")->cells;
    if (row >= 0 && row < 4 && static_cast<size_t>(row) < cells.size() && !cells[row].empty()) {
      cells[static_cast<size_t>(row)][0] = Today(s);
    }
  };
  io.messages.HelpNumber = kHelpDrawingInformation;
  if (!io.ui.EditForm(form)) {
    io.messages.AbortFlag = true;
    return false;
  }
  io.messages.AbortFlag = false;
  info.replaces = Stored(form.Field("Edit_ersatzfuer")->text, kReplaceTextLength);
  info.replacedBy = Stored(form.Field("Edit_ersetztdurch")->text, kReplaceTextLength);
  // Reads a grid cell, giving an empty string where the grid holds fewer rows or columns, so a
  // short grid stores blanks.
  auto cell = [](const TField& table, size_t row, size_t column) {
    return row < table.cells.size() && column < table.cells[row].size() ? table.cells[row][column]
                                                                        : std::string();
  };
  const TField& sigCells = *form.Field("StringGrid1");
  for (size_t row = 0; row < 4; ++row) {
    TSignature* sig = Signature(info, static_cast<int>(row));
    sig->date = Stored(cell(sigCells, row, 0), kSignatureLength);
    sig->name = Stored(cell(sigCells, row, 1), kSignatureLength);
  }
  // Row 1 is always taken, every later row that holds a text: a row left
  // empty in between does not lose the rows below it.
  const TField& textCells = *form.Field("StringGrid2");
  // Worked case: with texts in rows 1 and 3 and row 2 blank, count ends at 2 and the row 3 text
  // moves to entry 2. Only the text column decides whether a later row is kept; its numbers are
  // parsed whatever they hold.
  int count = 0;
  for (size_t row = 0; row < static_cast<size_t>(kMaxDrawingTexts); ++row) {
    const std::string text = Stored(cell(textCells, row, 4), kDrawingTextLength);
    if (row > 0 && TrimBlanks(text).empty()) continue;
    TDrawingText& t = info.texts[++count];
    t.x = ParseReal(cell(textCells, row, 0));
    t.y = ParseReal(cell(textCells, row, 1));
    t.h = ParseReal(cell(textCells, row, 2));
    t.phi = ParseReal(cell(textCells, row, 3));
    t.text = text;
  }
  // Entries past the new count are cleared so no old text remains behind it.
  for (int i = count + 1; i <= kMaxDrawingTexts; ++i) info.texts[i] = TDrawingText{};
  info.texts.count = count;
  // The model is marked modified on every accepted dialog, whether or not a field changed.
  model.Modified = true;
  return true;
}

bool DocumentSetup(const TUserIo& io, TDocumentation& documentation, TShaftModel& model) {
  auto& links = documentation.links;
  const TFormatSettings& s = io.format;
  Ui::TForm form;
  form.caption = Tr("Document Setup");
  form.name = "TForm_confDoku";
  form.units = false;
  form.helpNumber = kHelpDocumentSetup;
  // Each link gets a group label and two edit fields named with its number, Edit_progN and
  // Edit_fileN; the write-back below looks them up by the same names.
  for (int n = 1; n <= kDocumentLinkCount; ++n) {
    const std::string k = std::to_string(n);
    TField group;
    group.name = "GroupBox" + k;
    group.kind = TKind::Label;
    group.label = " " + Tr("Document") + " " + k + " ";
    form.fields.push_back(group);
    TField program = EditField("Edit_prog" + k, Tr("Program ") + k,
                               ToDisplayText(s, links[n].program), kDocumentPathLength);
    program.sideButton = "...";
    form.fields.push_back(program);
    TField file = EditField("Edit_file" + k, Tr("File ") + k, ToDisplayText(s, links[n].file),
                            kDocumentPathLength);
    file.sideButton = "...";
    form.fields.push_back(file);
  }
  form.onButton = [&io](Ui::TForm& f, const std::string& name) {
    TField* field = f.Field(name);
    // The handler acts only on edit fields, which are the fields that carry a side button here.
    if (!field || field->kind != TKind::Edit) return;
    TFileDialogRequest request;
    const std::string current = TrimBlanks(field->text);
    // The current text seeds the file dialog's directory and file name; a blank field opens it
    // with neither.
    request.directory = current.empty() ? std::string() : DirectoryOf(current);
    request.fileName = current.empty() ? std::string() : FileNameOf(current);
    // Programs on this system carry no extension.
    request.filter = name.compare(0, 9, "Edit_prog") == 0 ? Tr("Programs (*)|*") : "*.*|*";
    const std::optional<std::string> chosen = io.ui.OpenFileDialog(request);
    // A cancelled or empty choice leaves the field as it was and sets AbortFlag; the flag is
    // cleared again if the form is then accepted.
    if (!chosen || chosen->empty()) {
      io.messages.AbortFlag = true;
      return;
    }
    field->text = *chosen;
  };
  io.messages.HelpNumber = kHelpDocumentSetup;
  if (!io.ui.EditForm(form)) {
    io.messages.AbortFlag = true;
    return false;
  }
  io.messages.AbortFlag = false;
  for (int n = 1; n <= kDocumentLinkCount; ++n) {
    const std::string k = std::to_string(n);
    links[n].program = Stored(form.Field("Edit_prog" + k)->text, kDocumentPathLength);
    links[n].file = Stored(form.Field("Edit_file" + k)->text, kDocumentPathLength);
  }
  // Every link slot is written, so the count is set to the full number.
  links.count = kDocumentLinkCount;
  model.Modified = true;
  return true;
}

void WriteChangeProtocol(const TReportChannel& ch, const TDocumentation& documentation, int kind) {
  const TTitleBlock& t = ch.title;
  SetHeaderLines(ch, ProgramHeading(), Oem(Tr("Protocol des modifications")),
                 NameNumberLine(t.drawingName, t.drawingNumber), t.info1, t.info2, 1);
  // Kind 1 goes to the screen window; any other kind opens device 0, with the data file name plus
  // .TXT as its file.
  OutputOpen(ch, kind == 1 ? tdScreen : 0, ch.dataFileName + ".TXT");
  // When opening is cancelled, nothing is written and the output is not closed.
  if (ch.io.messages.AbortFlag) return;
  RewriteOutput(ch);
  // Only printed output starts with a page header.
  if (kind != 1) PageHeader(ch, true, 0);
  const TSettings& s = ch.settings;
  for (const std::string& line : ChangeProtocolLines(documentation, s, ThickRule(s), ThinRule(s))) {
    // The loop stops at the first line after AbortFlag is set, and the output is still closed.
    if (ch.io.messages.AbortFlag) break;
    ReportLine(ch, line);
  }
  OutputClose(ch);
  ch.io.ui.SetWaitCursor(false);
}

}  // namespace zod9
