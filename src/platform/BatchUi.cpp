/*
 * Runs the Ui without a screen. Boxes and refused prints go to the error stream and are counted,
 * while text windows and the viewer go to the output stream. Every dialog returns its cancel value
 * (nullopt, false, 0 or an empty answer). Only StartProgram acts for real, through
 * StartProgramDetached.
 */
#include "platform/BatchUi.h"

#include <iostream>

#include "platform/ExternalProgram.h"

namespace zod9 {

// The default streams are the process's standard output and error. The other constructor keeps
// references, so the streams given must outlive the object.
BatchUi::BatchUi() : BatchUi(std::cout, std::cerr) {}
BatchUi::BatchUi(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

void BatchUi::ShowBox(TBoxKind, const std::string& caption, const std::string& text) {
  ++messagesWritten_;
  // A space separates caption and text unless the caption is empty or already ends in one:
  // "Erreur" and "x" give "Erreur x", and an empty caption gives just "x".
  err_ << caption << (caption.empty() || caption.back() == ' ' ? "" : " ") << text << '\n';
}

TAnswer BatchUi::AskYesNoCancel(const std::string&, const std::string& question) {
  ++messagesWritten_;
  err_ << question << " -> cancelled (no display)\n";
  return TAnswer::Cancel;
}

int BatchUi::SelectFromList(const std::string&, const std::vector<std::string>&, int, bool, int) {
  return 0;
}

std::optional<std::string> BatchUi::ReadText(const std::string&, const std::string&, int, int) {
  return std::nullopt;
}

std::optional<bool> BatchUi::ReadYesNo(const std::string&, bool, int) {
  return std::nullopt;
}

void BatchUi::ShowErrorDetail(TErrorDetail& detail) {
  // Both flags are cleared, so callers read the detail as unchanged and not confirmed.
  detail.modified = false;
  detail.closedWithOk = false;
}

std::optional<std::string> BatchUi::SaveFileDialog(const TFileDialogRequest&) {
  return std::nullopt;
}

std::optional<std::string> BatchUi::OpenFileDialog(const TFileDialogRequest&) {
  return std::nullopt;
}

void BatchUi::ShowTextWindow(const std::string& caption, const std::vector<std::string>& lines) {
  out_ << caption << '\n';
  for (const auto& line : lines) out_ << line << '\n';
  // Flushed at once, since the buffered output stream could otherwise show its text after later
  // messages on the error stream.
  out_.flush();
}

void BatchUi::SetWindowTitle(const std::string&) {}
void BatchUi::SetStatusText(const std::string&) {}
void BatchUi::SetWaitCursor(bool) {}
void BatchUi::Beep() {}

void BatchUi::ShowTextViewer(TTextViewer& viewer) {
  ShowTextWindow(viewer.caption, viewer.lines);
}

bool BatchUi::PrintTextPages(const TTextPrintJob& job) {
  ++messagesWritten_;
  err_ << job.documentName << " -> not printed (no display)\n";
  return false;
}

std::optional<std::array<long double, 4>> BatchUi::EditDiagramLimits(const TDiagramLimitsRequest&) {
  return std::nullopt;
}

Ui::TStartResult BatchUi::StartProgram(const std::string& program,
                                       const std::vector<std::string>& arguments,
                                       const std::string& workingDirectory) {
  // The error number from the detached start is turned into the Ui's status by StartResultOf.
  return StartResultOf(StartProgramDetached(program, arguments, workingDirectory));
}

std::optional<int> BatchUi::BrowseTable(const TTableBrowse&) {
  return std::nullopt;
}

bool BatchUi::EditOperatingData(TOperatingData&) {
  return false;
}

Ui::TListAnswer BatchUi::EditList(const TListEditor&) {
  return {};
}

bool BatchUi::EditForm(TForm&) {
  return false;
}

bool BatchUi::EditGrid(TGrid&) {
  return false;
}

}  // namespace zod9
