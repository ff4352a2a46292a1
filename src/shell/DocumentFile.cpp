/*
 * Builds the calculation document from the workspace and writes it as HTML or as PDF. It gathers
 * the report channel, drawing job, report input, shown file name and chapter choice, then writes
 * through WriteFileReplacing so a failed write keeps the old file. The PDF writer is a
 * std::function held in a function-local static and installed by SetPdfDocumentWriter; while it is
 * empty, PDF output is refused. WriteDocumentFile is the shared core. The batch entry point writes
 * into the current directory with drawings switched to batch mode, and RunDocumentCommand runs a
 * form, then a save dialog, then opens the result.
 */
#include "shell/DocumentFile.h"

#include <ostream>
#include <utility>

#include "base/CodePage.h"
#include "base/LocalNames.h"
#include "base/Paths.h"
#include "base/SafeFile.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "document/HtmlDocument.h"
#include "messages/FileChecks.h"
#include "messages/Messages.h"
#include "report/ErrorReport.h"
#include "report/ReportDelivery.h"
#include "shell/Calculation.h"
#include "shell/CurrentFile.h"
#include "shell/ReportInputs.h"
#include "shell/Workspace.h"

namespace zod9 {

namespace {

// Created on first use and empty until SetPdfDocumentWriter fills it.
TPdfDocumentWriter& PdfWriter() {
  static TPdfDocumentWriter writer;
  return writer;
}

// The chapters of the document command, in their order on the form.
struct TChapterField {
  // name is the form field name and label its text. flag points at the TDocumentChoice member, so
  // one loop builds the check boxes from choice.*flag and another reads them back.
  const char* name;
  const char* label;
  bool TDocumentChoice::*flag;
};
// The order of this array is the order of the check boxes on the form.
constexpr TChapterField kChapters[] = {
    {"Check_model", "Modèle", &TDocumentChoice::model},
    {"Check_drawings", "Dessins", &TDocumentChoice::drawings},
    {"Check_diagrams", "Diagrammes", &TDocumentChoice::diagrams},
    {"Check_results", "Résultats", &TDocumentChoice::results},
    {"Check_bearings", "Paliers à roulement", &TDocumentChoice::bearings},
    {"Check_vibrations", "Vibrations", &TDocumentChoice::vibrations},
    {"Check_messages", "Messages", &TDocumentChoice::messages},
};

}  // namespace

void SetPdfDocumentWriter(TPdfDocumentWriter writer) {
  PdfWriter() = std::move(writer);
}

bool HasPdfDocumentWriter() {
  return static_cast<bool>(PdfWriter());
}

// Every format other than Pdf gives ".html".
const char* DocumentExtension(TDocumentFormat format) {
  return format == TDocumentFormat::Pdf ? ".pdf" : ".html";
}

bool WriteDocumentFile(Workspace& ws, const std::string& path, TDocumentFormat format,
                       const TDocumentChoice& choice) {
  if (format == TDocumentFormat::Pdf && !HasPdfDocumentWriter()) {
    ShowError(ws, Oem(Tr("Ce programme ne sait pas écrire de PDF.")));
    return false;
  }
  // The channel and the drawing job are built from the workspace itself.
  const TReportChannel channel = ws;
  const TDrawingJob drawings = ws;
  const TCalculationReportInput report = CalculationReportInput(ws);
  const std::string shown = LocalFileName(CurrentFilePath(ws));
  const TCalculationDocument doc =
      BuildCalculationDocument({channel, report, drawings, shown, choice});
  // Building may set AbortFlag. Then nothing is written and the previous file stays.
  if (ws.messages.AbortFlag) return false;
  // The PDF writer's result is kept apart from the stream state, so a writer failure gets its own
  // message instead of a file error. The callback's false return also lets WriteFileReplacing keep
  // the previous file.
  bool made = true;
  const TSaveResult saved = WriteFileReplacing(path, [&](std::ostream& out) {
    if (format == TDocumentFormat::Pdf) {
      made = PdfWriter()(out, doc);
    } else {
      WriteHtmlDocument(out, doc);
    }
    return made && static_cast<bool>(out);
  });
  // Checked before saved.ok because a failed PDF writer also makes the save fail.
  if (!made) {
    ShowError(ws, Oem(Placed(Tr("Le PDF %1 n'a pas pu être fait."), {path})));
    return false;
  }
  if (!saved.ok) {
    // The error text is converted to UTF-8 to be placed in the translated pattern, and the whole
    // message goes back to code page 850.
    ShowError(ws, Utf8ToCp850(Placed(
                      Tr("fichier %1 : %2 (%3)"),
                      {path, Cp850ToUtf8(CreateErrorText(saved.errorNumber)), saved.error})));
    return false;
  }
  return true;
}

bool WriteHtmlDocumentFile(Workspace& ws, const std::string& path) {
  return WriteDocumentFile(ws, path, TDocumentFormat::Html);
}

bool WriteBatchDocument(Workspace& ws, TDocumentFormat format) {
  // Without usable results nothing is written. Messages are listed on the batch channel only when
  // the calculation was fatal.
  if (!ResultsForOutput(ws)) {
    if (ws.messages.FatalFlag) ListErrorsUnattended(ws);
    return false;
  }
  // A data file "shaft" gives CurrentDirectory() + "shaft.pdf" or "shaft.html". A model without a
  // name is named kShortName.
  std::string bare = LocalBaseName(ws.shell.currentFileName);
  if (bare.empty()) bare = kShortName;
  // The drawings of a command-line run ask nothing.
  const bool batch = ws.shell.cadBatchMode;
  ws.shell.cadBatchMode = true;
  const bool written =
      WriteDocumentFile(ws, CurrentDirectory() + bare + DocumentExtension(format), format);
  ws.shell.cadBatchMode = batch;
  return written;
}

bool WriteBatchHtmlDocument(Workspace& ws) {
  return WriteBatchDocument(ws, TDocumentFormat::Html);
}

void RunDocumentCommand(Workspace& ws) {
  if (!ResultsForOutput(ws)) return;
  // The chapters and the form of the last document of the session.
  static TDocumentChoice choice;
  static int form = 1;
  const bool pdf = HasPdfDocumentWriter();
  Ui::TForm dialog;
  dialog.caption = Tr("Document de calcul");
  dialog.name = "Form_document";
  dialog.units = false;
  Ui::TFormField heading;
  heading.name = "Label_chapters";
  heading.kind = Ui::TFieldKind::Label;
  heading.label = Tr("Chapitres du document :");
  dialog.fields.push_back(heading);
  for (const TChapterField& c : kChapters) {
    Ui::TFormField check;
    check.name = c.name;
    check.kind = Ui::TFieldKind::Check;
    check.label = Tr("document", c.label);
    check.checked = choice.*c.flag;
    dialog.fields.push_back(check);
  }
  Ui::TFormField kind;
  kind.name = "Choice_form";
  kind.kind = Ui::TFieldKind::Choice;
  kind.label = Tr("Forme");
  kind.choices = {Tr("PDF (A4, pour imprimer et transmettre)"),
                  Tr("HTML (une page pour le navigateur)")};
  // Without a PDF writer the choice shows HTML and cannot be changed.
  kind.choice = pdf ? form : 2;
  kind.enabled = pdf;
  dialog.fields.push_back(kind);
  if (!ws.ui.EditForm(dialog)) return;
  for (const TChapterField& c : kChapters) choice.*c.flag = dialog.Field(c.name)->checked;
  form = dialog.Field("Choice_form")->choice;
  // Form 1 still yields HTML when no PDF writer is installed.
  const TDocumentFormat format = form == 1 && pdf ? TDocumentFormat::Pdf : TDocumentFormat::Html;

  // Named after the data file, beside it; a new model after the program.
  const std::string dataFile = CurrentFilePath(ws);
  std::string bare = LocalBaseName(ws.shell.currentFileName);
  if (bare.empty()) bare = kShortName;
  const char* extension = DocumentExtension(format);
  TFileDialogRequest request;
  request.caption = Tr("Document de calcul");
  // A model without a name starts the dialog in fileDirectory. Otherwise it starts in the data
  // file's own directory.
  request.directory =
      ws.shell.currentFileName.empty() ? ws.shell.fileDirectory : DirectoryOf(dataFile);
  request.fileName = bare + extension;
  request.filter = format == TDocumentFormat::Pdf ? "PDF|*.pdf" : "HTML|*.html";
  const std::optional<std::string> chosen = ws.ui.SaveFileDialog(request);
  // A cancelled or empty answer returns quietly, without AbortFlag.
  if (!chosen || chosen->empty()) return;
  std::string target = *chosen;
  // The extension is added only when the file-name part has no dot: "calc" becomes "calc.pdf",
  // while "calc.v2" stays as typed.
  if (FileNameOf(target).find('.') == std::string::npos) target += extension;
  ws.ui.SetWaitCursor(true);
  const bool written = WriteDocumentFile(ws, target, format, choice);
  ws.ui.SetWaitCursor(false);
  if (!written) return;
  ws.ui.SetStatusText(Placed(Tr("Document écrit : %1"), {target}));
  // Shown as a written report is: the browser for HTML, the desktop's
  // program for PDF.
  const std::string program =
      format == TDocumentFormat::Html ? TrimBlanks(ws.settings.HtmlBrowser) : "xdg-open";
  if (!program.empty()) StartConfiguredProgram(ws, program, target);
}

}  // namespace zod9
