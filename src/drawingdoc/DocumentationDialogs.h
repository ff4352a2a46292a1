#pragma once
// The Documentation menu: the change history with its dialog and protocol,
// the drawing-information dialog and the document-link dialog.

#include "messages/HelpNumbers.h"
#include "model/Documentation.h"
#include "model/ShaftModel.h"
#include "report/ReportOutput.h"

namespace zod9 {

// Help numbers of the dialogs.
inline constexpr int kHelpChangeMenu = help::ChangeHistory;
inline constexpr int kHelpChangeDialog = help::ChangeEntry;
inline constexpr int kHelpDrawingInformation = help::DrawingInformation;
inline constexpr int kHelpDocumentSetup = help::DocumentSetup;

// A change to the documentation marks the model it belongs to as modified;
// the change protocol goes through the report channel.
// action 0 asks; 1 new, 2 modify, 3 delete, 4 show, 5 print, 6 drawing information.
void ChangeMenu(const TReportChannel& ch, TDocumentation& documentation, TShaftModel& model,
                int action);
// The change dialog for entry k. False (with AbortFlag) when cancelled.
bool EditChange(const TUserIo& io, TDocumentation& documentation, int k);
// Returns false (with AbortFlag) when cancelled.
bool EditDrawingInformation(const TUserIo& io, const TSettings& settings,
                            TDocumentation& documentation, TShaftModel& model);
bool DocumentSetup(const TUserIo& io, TDocumentation& documentation, TShaftModel& model);
// kind 1: the screen text window; 0: the configured or chosen report device.
void WriteChangeProtocol(const TReportChannel& ch, const TDocumentation& documentation, int kind);

}  // namespace zod9
