/*
 * Drives the browse dialog for the dbf table held in the workspace. Run holds edits in a copy when
 * editing, builds the request and hands it to the UI, then keeps or drops the held edits depending
 * on how the window closed. The request carries lambdas bound to this dialog, so while BrowseTable
 * runs, the UI pulls rows, order and deleted marks and sends cell edits and menu actions back
 * through RowTexts, SetCell and Act. Table operations go through Safely, which turns a table error
 * into a message after cancelling and unlocking. order_ and rowOf_ map shown rows to records and
 * are rebuilt by Reorder after anything that can move a row; history_ and done_ form the undo
 * list.
 */
#include "shell/TableDialog.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <ostream>

#include "base/CodePage.h"
#include "base/DateTimeText.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "config/ConfigFile.h"
#include "db/CellEdit.h"
#include "db/ColumnTitles.h"
#include "db/TableAccess.h"
#include "messages/Messages.h"
#include "platform/ValuePrompts.h"
#include "report/OutputChannel.h"
#include "report/ReportDelivery.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "shell/HelpImages.h"
#include "shell/MainMenu.h"
#include "shell/MenuCaptions.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

using TStep = Ui::TTableBrowse::TStep;

// The menu language value for which the built-in French captions are kept unchanged.
constexpr int kFrenchMenus = 3;
constexpr size_t kPrintColumns = 7;
constexpr size_t kPrintTextLength = 65;
constexpr int kSearchLength = 50;
// Wider texts of an extra column (a reason instead of a value) are cut in the grid.
constexpr int kExtraColumnWidth = 40;

std::string ProgramNameAndVersion() {
  return std::string("AX9+") + " V" + kProgramVersion;
}

// The text as the screen shows it; a table text may hold up to 254 characters.
std::string Shown(const Workspace& ws, const std::string& text) {
  return ToDisplayText(ws.settings, text);
}

char DecimalSeparatorOf(const Workspace& ws) {
  // Setting value 2 selects a comma; any other value selects a point.
  return ws.settings.DecimalSeparator == 2 ? ',' : '.';
}

// The width of a column in characters: the field's shown text or its title.
int ColumnWidth(const TDbfField& f, const std::string& title) {
  // Dates take 10 characters, memos 4 and logicals 1, whatever their stored length; a wider title
  // wins, so a logical field titled "Actif" gets width 5.
  int width = f.length;
  if (f.type == 'D') width = 10;
  if (f.type == 'M') width = 4;
  if (f.type == 'L') width = 1;
  return std::max(width, static_cast<int>(title.size()));
}

// The menu captions of the dialog in the menu language (UTF-8, as the
// menu tables hold them); French and unknown languages keep the built-in texts.
std::array<std::string, 7> MenuCaptions(const Workspace& ws) {
  // The captions are in the same order as the keys below; a key with no text in the chosen
  // language keeps its French caption.
  std::array<std::string, 7> captions{"&Fichier",      "I&mprimer...", "&Quitter", "&Edition",
                                      "&Présentation", "&Aide",        "&BDD"};
  const int language = MenuCaptionLanguage(ws);
  if (language == kFrenchMenus) return captions;
  const char* keys[] = {"mi_file", "mi_filePrint", "mi_fileExit", "mi_edit",
                        "mi_view", "mi_help",      "mi_db"};
  for (size_t i = 0; i < captions.size(); ++i) {
    const std::string_view text = CaptionText(language, keys[i]);
    if (!text.empty()) captions[i] = std::string(text);
  }
  return captions;
}

}  // namespace

// The dialog closes on a pick only for the exact word "CLOSE". The help number is taken now, so
// later changes to the workspace's help number do not reach this dialog. An editing caption adds
// the table file name in parentheses.
TTableDialog::TTableDialog(Workspace& ws, const std::string& title1, const std::string& title2,
                           const std::string& closeWord, int mode)
    : ws_(ws),
      title1_(title1),
      title2_(title2),
      mode_(mode),
      closeOnPick_(closeWord == "CLOSE"),
      helpNumber_(ws.messages.HelpNumber) {
  const std::string file = TableFileName(ws.table);
  caption_ = !EditMode() ? title2 + "   " + title1 : title2 + "  " + title1 + "  (" + file + ")";
}

template <typename Step>
bool TTableDialog::Safely(Step&& step) {
  TTzDbf* table = ws_.table.tzdbf.get();
  if (!table) return false;
  std::string failure;
  try {
    step(*table);
    return true;
  } catch (const TDbfError& error) {
    failure = HaltText(error);
  } catch (const std::bad_alloc&) {
    failure = HaltText({kDbfNoMemory, Oem(Tr("Not enough memory for ")) + table->DbfFileName});
  }
  ws_.ui.SetWaitCursor(false);
  try {
    // Errors from the cleanup are swallowed, so the message shown is the original failure.
    table->Cancel();  // an edit that could not be written is dropped
  } catch (const TDbfError&) {
  }
  try {
    table->UnLock();
  } catch (const TDbfError&) {
  }
  ShowError(ws_, failure);
  return false;
}

// If reading the order fails, the previous order_ is kept. rowOf_ is indexed by record number
// (slot 0 unused) and holds the 1-based row, or 0 for a record not shown; for example, order_ {3,
// 1} gives rowOf_[3] = 1, rowOf_[1] = 2 and rowOf_[2] = 0.
void TTableDialog::Reorder() {
  std::vector<int> order;
  if (Safely([&](TTzDbf& t) { order = t.OrderedRecords(t.HideDeletedRecs); })) {
    order_ = std::move(order);
  }
  rowOf_.assign(static_cast<size_t>(RecordCount(ws_.table)) + 1, 0);
  for (size_t i = 0; i < order_.size(); ++i) {
    const int n = order_[i];
    // Record numbers outside the table are skipped rather than written past the end of rowOf_.
    if (n >= 1 && static_cast<size_t>(n) < rowOf_.size())
      rowOf_[static_cast<size_t>(n)] = static_cast<int>(i) + 1;
  }
}

int TTableDialog::RecordAt(int row) const {
  // Rows count from one; any row out of range maps to record 0.
  return row >= 1 && row <= RowCount() ? order_[static_cast<size_t>(row - 1)] : 0;
}

int TTableDialog::RowOf(int record) const {
  return record >= 1 && static_cast<size_t>(record) < rowOf_.size()
             ? rowOf_[static_cast<size_t>(record)]
             : 0;
}

void TTableDialog::MakeCurrent(int record) {
  if (record < 1 || record > RecordCount(ws_.table)) return;
  Safely([record](TTzDbf& t) { t.Go(record); });
}

bool TTableDialog::Deleted(int record) {
  bool deleted = false;
  // This is called while the grid paints, so a read error counts as not deleted and shows no
  // message.
  if (record < 1 || record > RecordCount(ws_.table)) return false;
  try {
    if (TableOpen(ws_.table)) deleted = ws_.table.tzdbf->DeletedAt(record);
  } catch (const TDbfError&) {
  }
  return deleted;
}

std::vector<std::string> TTableDialog::RowTexts(int record) {
  std::vector<std::string> texts;
  TTzDbf* t = ws_.table.tzdbf.get();
  if (!t) return texts;
  try {
    // One shown text per field in field order, followed by the extra column's text when there is
    // one.
    for (int k = 1; k <= t->FieldCount(); ++k) texts.push_back(Shown(ws_, t->Peek(k, record)));
  } catch (const TDbfError& error) {
    // The grid asks for rows while it paints: the failure is said once.
    texts.assign(static_cast<size_t>(t->FieldCount()), std::string());
    // Only the first failure is shown, since a failing read would otherwise show a message for
    // each painted row.
    if (!readFailed_) {
      readFailed_ = true;
      ShowError(ws_, HaltText(error));
    }
  }
  if (extra_.text) texts.push_back(Shown(ws_, extra_.text(record)));
  return texts;
}

bool TTableDialog::Editable() const {
  return EditMode() && TableOpen(ws_.table) && EditsHeld(ws_.table);
}

void TTableDialog::Remember(int record, int column, const std::string& before,
                            const std::string& after) {
  // An edit that leaves the stored text unchanged is not recorded. A new change drops any redo
  // tail: with three entries and done_ at 1 after two undos, the list is cut to one entry and the
  // new change becomes the second, with done_ at 2.
  if (before == after) return;
  history_.resize(done_);
  history_.push_back({record, column, before, after});
  done_ = history_.size();
}

void TTableDialog::Forget() {
  history_.clear();
  done_ = 0;
}

bool TTableDialog::SetCell(int record, int column, const std::string& typed) {
  if (!Editable()) return false;
  TTzDbf& t = *ws_.table.tzdbf;
  if (column < 1 || column > t.FieldCount() || record < 1 || record > t.RecCount()) return false;
  const TCellEdit edit =
      CheckCellText(t.Field(column), Utf8ToCp850(typed), DecimalSeparatorOf(ws_));
  if (!edit.ok) {
    ShowError(ws_, edit.refusal);
    return false;
  }
  std::string before, after;
  const bool written = Safely([&](TTzDbf& table) {
    table.Go(record);
    // The before and after values are read back as stored, so undo restores exactly what the table
    // held rather than what was typed.
    before = table.StoredText(column);
    table.Replace(column, edit.text);
    table.Post();
    after = table.StoredText(column);
  });
  if (written) Remember(record, column, before, after);
  // An edit of the key column moves the row.
  if (written && t.IndexOpen()) Reorder();
  return written;
}

TStep TTableDialog::StepHistory(bool back) {
  if (!Editable() || (back ? !CanUndo() : !CanRedo())) return {};
  // Going back applies entry done_ - 1 with its before value; going forward applies entry done_
  // with its after value. Column 0 holds a delete mark, where "*" means deleted.
  const TChange change = history_[back ? done_ - 1 : done_];
  const std::string& stored = back ? change.before : change.after;
  const bool done = Safely([&](TTzDbf& t) {
    t.Go(change.record);
    if (change.column == 0) {
      if (stored == "*") {
        t.Delete();
      } else {
        t.Recall();
      }
    } else {
      t.RestoreStored(change.column, stored);
      t.Post();
    }
  });
  if (!done) return {};
  // done_ moves only when the change was applied, so a failed step can be tried again.
  done_ = back ? done_ - 1 : done_ + 1;
  if (ws_.table.tzdbf->IndexOpen()) Reorder();
  return {change.record, false, true};
}

bool TTableDialog::Keep() {
  // Having no held edits counts as kept. A successful write clears the history, because the
  // written edits can no longer be stepped back.
  if (!EditsHeld(ws_.table)) return true;
  ws_.ui.SetWaitCursor(true);
  const bool kept = KeepHeldEdits(ws_.table, ws_, ws_.settings);
  ws_.ui.SetWaitCursor(false);
  if (kept) Forget();
  return kept;
}

TStep TTableDialog::Close() {
  TStep step;
  // With no change held, the window closes without saving. Otherwise a cancelled question keeps it
  // open, yes saves and closes, and no closes without saving.
  if (!HeldEditsChanged(ws_.table, ws_)) {
    step.reject = true;
    return step;
  }
  ws_.messages.AbortFlag = false;
  const bool yes = AskYesNoCancel(ws_, Oem(Tr("Enregistrer les modifications de la table ?")));
  if (ws_.messages.AbortFlag) {
    ws_.messages.AbortFlag = false;
    step.stay = true;
    return step;
  }
  (yes ? step.accept : step.reject) = true;
  return step;
}

TStep TTableDialog::Act(const std::string& action, int record, int column) {
  TOpenTable& open = ws_.table;
  if (!TableOpen(ws_.table)) return {};
  // "ok" stores the chosen record and column, and the window stays open if writing the held edits
  // fails.
  if (action == "ok") {
    open.dialog.chosenRecord = record;
    open.dialog.savedColumn = column;
    TStep step;
    step.stay = !Keep();
    return step;
  }
  if (action == "close") return Close();
  if (action == "sort") {
    MakeCurrent(record);
    return Sort(column);
  }
  if (action == "search") return Find(true, record);
  if (action == "searchMore") return Find(false, record);
  if (action == "print") {
    Print();
    return {};
  }
  if (action == "exportHtml") {
    ExportHtml();
    return {};
  }
  if (action == "saveDelimited") {
    SaveDelimited();
    return {};
  }
  if (action == "helpText" || action == "helpDb" || action == "helpImage") {
    // Database help always uses kDatabaseHelpNumber; the others use the help number taken at
    // construction, and "helpImage" asks for the image form.
    if (ws_.ui.onHelpRequested) {
      ws_.ui.onHelpRequested(action == "helpDb" ? kDatabaseHelpNumber : helpNumber_,
                             action == "helpImage");
    }
    ws_.messages.AbortFlag = false;
    return {};
  }
  if (action == "fileName") {
    ws_.ui.ShowBox(TBoxKind::Message, {}, TableFileName(open));
    return {};
  }
  // Every action below changes the table, so it is taken only when editing with held edits; an
  // unknown action returns an empty step.
  if (!Editable()) return {};
  if (action == "undo") return StepHistory(true);
  if (action == "redo") return StepHistory(false);
  if (action == "insert") return Insert();
  if (action == "delete") return ToggleDeleted(record);
  if (action == "append") return AppendCurrent(record);
  if (action == "pack") return Pack(record);
  if (action == "appendDbf") return Import(false);
  if (action == "appendDelimited") return Import(true);
  if (action == "restoreShipped") return RestoreShipped(record);
  return {};
}

TStep TTableDialog::RestoreShipped(int record) {
  if (!HasUserCopy(ws_.table)) return {};
  const bool yes = AskYesNoCancel(
      ws_, Oem(Tr("Restaurer le catalogue livré ? Vos modifications de ce catalogue sont "
                  "perdues.")));
  ws_.messages.AbortFlag = false;
  // Answering no, or cancelling, stays on the same record without a refresh.
  if (!yes) return {record, false, false};
  // Immediate, as the question says: the changes held so far go too.
  RestoreShippedCatalogue(ws_.table, ws_, ws_.settings);
  ws_.messages.AbortFlag = false;
  Forget();
  // Restoring and holding edits again can each leave the table closed, so the table is checked
  // after both steps.
  if (!TableOpen(ws_.table)) return {};
  HoldEdits(ws_.table, ws_, ws_.settings);
  if (!TableOpen(ws_.table)) return {};
  Reorder();
  return {ws_.table.tzdbf->RecNo(), false, true};
}

TStep TTableDialog::Sort(int column) {
  TTzDbf& table = *ws_.table.tzdbf;
  if (column < 1 || column > table.FieldCount()) return {};
  const TDbfField field = table.Field(column);
  // A memo field is refused before any index file is made.
  if (field.type == 'M') {
    ShowMessageText(ws_, Oem(Tr("Pas de tri sur un champ mémo : ")) + field.name);
    return {};
  }
  const int chosen = table.RecNo();
  ws_.table.dialog.chosenRecord = chosen;
  ws_.ui.SetWaitCursor(true);
  // An index file of this run's own in the temporary directory.
  int error = 0;
  const std::string scratch =
      CreateScratchFile(TableTempDirectory(ws_.settings), "$korvtmp-", ".ndx", error);
  // The index name is the scratch file name without its four-character ".ndx" suffix; if no
  // scratch file could be made, a fixed name in the temporary directory is used.
  const std::string index = scratch.empty() ? TableTempDirectory(ws_.settings) + "$korvtmp"
                                            : scratch.substr(0, scratch.size() - 4);
  Safely([&](TTzDbf& t) {
    t.IndexOn(field.name, index);
    t.SetIndexTo(index + ".ndx");
    if (chosen > 0) t.Go(chosen);
  });
  std::remove((index + ".ndx").c_str());
  ws_.ui.SetWaitCursor(false);
  Reorder();
  return {table.RecNo(), false, true};
}

TStep TTableDialog::Find(bool fromStart, int record) {
  std::string& text = ws_.table.dialog.searchText;
  // A new search asks for the text with the search help number in effect, then puts the previous
  // number back. A cancel keeps the old text; "searchMore" reuses the stored text without asking.
  if (fromStart) {
    const int previous = ws_.messages.HelpNumber;
    ws_.messages.HelpNumber = kSearchHelpNumber;
    ws_.messages.AbortFlag = false;
    std::string typed = text;
    ReadText(ws_, Oem(Tr("Type recherche")), typed, kSearchLength);
    ws_.messages.HelpNumber = previous;
    if (ws_.messages.AbortFlag) {
      ws_.messages.AbortFlag = false;
      return {};
    }
    text = typed;
  }
  // A blank search text does nothing.
  if (TrimBlanks(text).empty()) return {};
  MakeCurrent(record);
  bool found = false;
  ws_.ui.SetWaitCursor(true);
  Safely([&](TTzDbf& t) { found = t.Search(text, fromStart); });
  ws_.ui.SetWaitCursor(false);
  if (!TableOpen(ws_.table)) return {};
  if (!found) {
    ShowMessageText(ws_, text + Oem(Tr(" introuvable")));
    return {};
  }
  TTzDbf& t = *ws_.table.tzdbf;
  // A close-on-pick dialog closes on a hit only, never on a row marked deleted.
  return {t.RecNo(), closeOnPick_ && !t.Deleted(), false};
}

TStep TTableDialog::Insert() {
  bool locked = true;
  const bool done = Safely([&](TTzDbf& t) {
    // A refused lock skips the append. The guard releases the lock when the lambda ends, including
    // when AppendBlank throws.
    locked = t.ALock();
    if (!locked) return;
    TLockScopeGuard unlock(t);
    t.AppendBlank();
  });
  if (done && !locked) ShowError(ws_, TrCp850(kAppendLockRefused));
  if (!done || !locked) return {};
  Reorder();
  return {ws_.table.tzdbf->RecNo(), false, true};
}

TStep TTableDialog::ToggleDeleted(int record) {
  if (record < 1 || record > RecordCount(ws_.table)) return {};
  bool wasDeleted = false;
  if (Safely([&](TTzDbf& t) {
        t.Go(record);
        wasDeleted = t.Deleted();
        if (wasDeleted) {
          t.Recall();
        } else {
          t.Delete();
        }
      })) {
    // Recorded as a column 0 change with "*" or " ", which StepHistory reverses through Delete or
    // Recall.
    Remember(record, 0, wasDeleted ? "*" : " ", wasDeleted ? " " : "*");
  }
  return {record, false, true};
}

TStep TTableDialog::AppendCurrent(int record) {
  // Reading field 1 puts the current record into the buffer; an empty
  // table appends a blank record.
  MakeCurrent(record);
  FieldText(ws_.table, 1);
  bool locked = true;
  const bool done = Safely([&](TTzDbf& t) {
    locked = t.ALock();
    if (!locked) return;
    TLockScopeGuard unlock(t);
    t.AppendRec();
  });
  // A refused lock is reported, but the order is still rebuilt and the step still points at the
  // current record.
  if (done && !locked) ShowError(ws_, TrCp850(kAppendLockRefused));
  Reorder();
  return {TableOpen(ws_.table) ? ws_.table.tzdbf->RecNo() : 0, false, true};
}

TStep TTableDialog::Pack(int record) {
  TTzDbf& table = *ws_.table.tzdbf;
  int kept = 0;
  // Marked records are counted as RecCount minus the records that remain when deleted ones are
  // hidden; 10 records with 8 remaining give 2 marked.
  if (!Safely([&](TTzDbf& t) { kept = static_cast<int>(t.OrderedRecords(true).size()); }))
    return {};
  const int marked = table.RecCount() - kept;
  if (marked <= 0) {
    ShowMessageText(ws_, Oem(Tr("Aucun article marqué à effacer.")));
    return {};
  }
  const bool yes = AskYesNoCancel(
      ws_, Oem(Placed(Tr("Effacer %1 article(s) marqué(s) ?"), {std::to_string(marked)})));
  ws_.messages.AbortFlag = false;
  if (!yes) return {record, false, false};
  ws_.ui.SetWaitCursor(true);
  Safely([](TTzDbf& t) { t.Pack(); });
  ws_.ui.SetWaitCursor(false);
  // Packing numbers the records anew: the changes before it cannot be taken back.
  Forget();
  Reorder();
  return {TableOpen(ws_.table) ? ws_.table.tzdbf->RecNo() : 0, false, true};
}

TStep TTableDialog::Import(bool delimited) {
  TFileDialogRequest request;
  request.filter = delimited ? "*.txt|*.txt" : "*.dbf|*.dbf";
  request.directory = DirectoryOf(TableFileName(ws_.table));
  const std::optional<std::string> chosen = ws_.ui.OpenFileDialog(request);
  if (!chosen || chosen->empty()) return {};
  std::string path = *chosen;
  // A chosen name without an extension gets the one for the chosen kind.
  if (FileNameOf(path).find('.') == std::string::npos) path += delimited ? ".txt" : ".dbf";
  const int current = ws_.table.tzdbf->RecNo();
  Safely([&](TTzDbf& t) {
    if (delimited) {
      t.AppendFromDelimited(path);
    } else {
      t.AppendFrom(path);
    }
  });
  Reorder();
  // The step returns to the record that was current before the import, whatever the import did to
  // the position.
  return {current, false, true};
}

// Field names and values are converted from code page 850 to UTF-8 and escaped, matching the UTF-8
// charset declared in the head. Rows follow record numbers 1 to RecCount, not the grid's order.
std::string TableHtml(Workspace& ws, const std::string& chosenName) {
  TTzDbf& t = *ws.table.tzdbf;
  const std::string name = HtmlEscaped(BaseNameOf(chosenName));
  std::string html;
  auto line = [&html](const std::string& text) { html += text + "\r\n"; };
  line("<HTML>");
  line("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><title>" +
       name + "</title></head>");
  line("<BODY BGCOLOR=\"C0C0C0\">");
  line("<P>" + ProgramNameAndVersion() + "</P>");
  line("<P>" + HtmlEscaped(UpperCase(chosenName)) + "</P>");
  line("<P>" + Cp850ToUtf8(DateText(ws.settings)) + " - " + TimeText() + "</P>");
  line("<HR>");
  line("<TABLE BORDER = \"1\" WIDTH= \"100%\">");
  std::string heading = "<TR>";
  for (int k = 1; k <= t.FieldCount(); ++k)
    heading += "<TD><CENTER>" + HtmlEscaped(Cp850ToUtf8(t.Field(k).name)) + "</CENTER></TD>";
  line(heading + "</TR>");
  for (int n = 1; n <= t.RecCount(); ++n) {
    std::string row = "<TR>";
    for (int k = 1; k <= t.FieldCount(); ++k)
      row += "<TD>" + HtmlEscaped(Cp850ToUtf8(t.Peek(k, n))) + "</TD>";
    line(row + "</TR>");
  }
  line("</TABLE>");
  line("</BODY>");
  line("</HTML>");
  return html;
}

void TTableDialog::ExportHtml() {
  TFileDialogRequest request;
  request.filter = Tr("HTML files") + "|*.HTM;*.HTML|" + Tr("All files") + "|*.*";
  request.directory = DirectoryOf(TableFileName(ws_.table));
  request.fileName = BaseNameOf(TableFileName(ws_.table));
  const std::optional<std::string> chosen = ws_.ui.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return;
  std::string path = *chosen;
  // A name with no extension gets ".htm".
  if (FileNameOf(path).find('.') == std::string::npos) path += ".htm";
  std::string html;
  // The HTML is built inside Safely, so a table read error is shown and nothing is written.
  if (!Safely([&](TTzDbf&) { html = TableHtml(ws_, path); })) return;
  const TSaveResult saved = WriteFileReplacing(path, [&html](std::ostream& out) {
    out.write(html.data(), static_cast<std::streamsize>(html.size()));
    return static_cast<bool>(out);
  });
  if (!saved.ok) {
    ShowError(ws_, Oem(Tr("Error writing ")) + path + " (" + saved.error + ")");
    return;
  }
  // The browser is started only when the browser setting is not blank.
  if (!TrimBlanks(ws_.settings.HtmlBrowser).empty())
    StartConfiguredProgram(ws_, ws_.settings.HtmlBrowser, path);
}

void TTableDialog::SaveDelimited() {
  TFileDialogRequest request;
  request.filter = "txt|*.txt|" + Tr("All files") + "|*.*";
  request.directory = DirectoryOf(TableFileName(ws_.table));
  const std::optional<std::string> chosen = ws_.ui.SaveFileDialog(request);
  if (!chosen || chosen->empty()) return;
  Safely([&](TTzDbf& t) { t.CopyToDelimited(*chosen); });
}

void TTableDialog::Print() {
  TTzDbf& t = *ws_.table.tzdbf;
  const std::string file = TableFileName(ws_.table);
  SetHeaderLines(ws_, ProgramNameAndVersion(), file, caption_, title1_, "", 0);
  // The report is named after the current model file, or after the table's base name when no file
  // is loaded, plus ".txt".
  const std::string reportName =
      (ws_.shell.currentFileName.empty() ? BaseNameOf(file) : ws_.shell.currentFileName) + ".txt";
  ws_.messages.AbortFlag = false;
  OutputOpen(ws_, 0, reportName);
  // Opening the output or writing the page header can set the abort flag, and either one stops the
  // print.
  if (ws_.messages.AbortFlag) return;
  RewriteOutput(ws_);
  PageHeader(ws_, true, 0);
  if (ws_.messages.AbortFlag) return;
  ReportLine(ws_, "");
  std::vector<TReportColumn> columns;
  // At most seven fields are printed. Each column is its field length plus one wide, and names and
  // values are cut to 65 characters.
  const size_t shown = std::min(kPrintColumns, static_cast<size_t>(t.FieldCount()));
  for (size_t i = 1; i <= shown; ++i) {
    const TDbfField& f = t.Field(static_cast<int>(i));
    columns.push_back({f.length + 1, f.name.substr(0, kPrintTextLength)});
  }
  {
    TReportTable table(ws_, columns);
    Safely([&](TTzDbf& table850) {
      // The abort flag is also checked between records, so an abort during output stops the rows.
      for (int n = 1; n <= table850.RecCount() && !ws_.messages.AbortFlag; ++n) {
        std::vector<std::string> cells;
        for (size_t k = 1; k <= shown; ++k)
          cells.push_back(table850.Peek(static_cast<int>(k), n).substr(0, kPrintTextLength));
        table.AddRow(cells);
      }
    });
    // The report table is freed inside this block, before the output is closed.
    table.Free();
  }
  OutputClose(ws_);
}

Ui::TTableBrowse TTableDialog::Request() {
  Ui::TTableBrowse browse;
  browse.title = Shown(ws_, title1_);
  browse.caption = Shown(ws_, title2_);
  browse.helpNumber = helpNumber_;
  browse.editMode = EditMode();
  browse.closeOnPick = closeOnPick_;
  browse.choosing = mode_ != kViewMode;
  browse.menuCaptions = MenuCaptions(ws_);
  if (!TableOpen(ws_.table)) return browse;
  TTzDbf& t = *ws_.table.tzdbf;
  // Deleted records are hidden unless editing; the Reorder that follows builds order_ from the
  // rows that stay visible.
  t.HideDeletedRecs = !EditMode();
  Reorder();
  // The file name is the system's own text, not code page 850.
  const std::string file = TableFileName(ws_.table);
  browse.windowCaption =
      EditMode() ? Shown(ws_, title2_ + "  " + title1_) + "  (" + file + ")" : Shown(ws_, caption_);
  browse.currentRecord = t.RecNo();
  browse.recordCount = t.RecCount();
  browse.currentColumn = closeOnPick_ ? ws_.table.dialog.savedColumn : 0;
  browse.canRestoreShipped = EditMode() && HasUserCopy(ws_.table);
  for (int k = 1; k <= t.FieldCount(); ++k) {
    const TDbfField& f = t.Field(k);
    const std::string name = f.name.substr(0, kFieldNameLength);
    // Titles set in titles_ come first; fields beyond them take the catalogue title for their file
    // and name.
    const std::string title = static_cast<size_t>(k) <= titles_.size()
                                  ? titles_[static_cast<size_t>(k - 1)]
                                  : ColumnTitle(file, name);
    browse.fieldNames.push_back(name);
    browse.columnTitles.push_back(Shown(ws_, title));
    browse.columnWidths.push_back(ColumnWidth(f, title));
    browse.columnEditable.push_back(f.type != 'M');
  }
  if (extra_.text) {
    // The extra column is as wide as its widest text over the shown rows, capped at
    // kExtraColumnWidth. besideFirst holds its 1-based position, which is the last column.
    int width = static_cast<int>(extra_.title.size());
    for (int row = 1; row <= RowCount(); ++row)
      width = std::max(width, static_cast<int>(extra_.text(RecordAt(row)).size()));
    browse.columnTitles.push_back(Shown(ws_, extra_.title));
    browse.columnWidths.push_back(std::min(width, kExtraColumnWidth));
    browse.columnEditable.push_back(false);
    browse.besideFirst = static_cast<int>(browse.columnTitles.size());
  }
  // These lambdas capture this and are used while BrowseTable runs in Run.
  browse.row = [this](int record) { return RowTexts(record); };
  browse.rowCount = [this] { return RowCount(); };
  browse.recordAt = [this](int row) { return RecordAt(row); };
  browse.rowOf = [this](int record) { return RowOf(record); };
  browse.deleted = [this](int record) { return Deleted(record); };
  browse.setCell = [this](int record, int column, const std::string& text) {
    return SetCell(record, column, text);
  };
  browse.act = [this](const std::string& action, int record, int column) {
    return Act(action, record, column);
  };
  if (EditMode()) {
    browse.canUndo = [this] { return CanUndo(); };
    browse.canRedo = [this] { return CanRedo(); };
  }
  return browse;
}

// Each failure ends with the abort flag set and lastKey 27; success clears the flag, sets lastKey
// 13 and stores the chosen record. lastMode holds the mode requested, set before any switch to
// pick mode.
bool TTableDialog::Run() {
  TOpenTable& open = ws_.table;
  if (!TableOpen(ws_.table)) {
    ws_.messages.AbortFlag = true;
    open.dialog.lastKey = 27;
    return false;
  }
  open.dialog.lastMode = mode_;
  // A table taken from the temporary directory means the table's own directory could not be
  // written, and the user is told so.
  if (EditMode() && DirectoryOf(TableFileName(open)) == TableTempDirectory(ws_.settings)) {
    ShowMessageText(ws_, Oem(Tr("No Write Access for dbf directory !  Temp directory used.")));
  }
  // Without a copy to hold them, no edit is taken: the table is only shown.
  if (EditMode() && !HoldEdits(ws_.table, ws_, ws_.settings)) mode_ = kPickMode;
  Forget();
  if (!TableOpen(ws_.table)) {
    ws_.messages.AbortFlag = true;
    open.dialog.lastKey = 27;
    return false;
  }
  TTzDbf& t = *open.tzdbf;
  t.HideDeletedRecs = !EditMode();
  // Pick mode starts on a shown row.
  if (!EditMode() && t.RecNo() > 0 && t.Deleted()) Safely([](TTzDbf& table) { table.First(); });
  const Ui::TTableBrowse request = Request();
  const std::optional<int> chosen = ws_.ui.BrowseTable(request);
  // OK writes what is held (the window's OK did already); Esc, cancel or a
  // failed write leave the table as it was.
  const bool kept = chosen && Keep();
  // Dropping the held edits on Esc, cancel or a failed write leaves the table file as it was
  // before the dialog opened.
  if (!kept) DropHeldEdits(ws_.table);
  if (!kept || !TableOpen(ws_.table)) {
    ws_.messages.AbortFlag = true;
    open.dialog.lastKey = 27;
    return false;
  }
  // Moving to the chosen record can close the table, which is checked before the choice is
  // reported.
  GoToRecord(ws_.table, ws_, *chosen);
  if (!TableOpen(ws_.table)) {
    ws_.messages.AbortFlag = true;
    return false;
  }
  ws_.messages.AbortFlag = false;
  open.dialog.lastKey = 13;
  open.dialog.chosenRecord = CurrentRecordNumber(ws_.table);
  return true;
}

}  // namespace zod9
