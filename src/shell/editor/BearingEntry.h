#pragma once
// The rolling bearing of a support as an entry of the model editor: its
// form for editing in place (designation and type, the catalogue choice,
// removing it, the operating data), and the catalogue rows that fit the
// shaft at the support with the life each would reach in the model.

#include <memory>
#include <string>
#include <vector>

#include "model/ShaftModel.h"
#include "shell/editor/ModelEntries.h"

namespace zod9 {

struct Workspace;

// The supports that carry a rolling bearing under the model's support code:
// A and B for codes 2 and 3, A..C, A..D, A..E for 4, 5, 6; none for a clamp.
int BearingSupportCount(const TShaftModel& model);

// The form of the bearing of support k (1..5); null when the support code
// has no bearing there. Its buttons: "Button_catalogue" chooses from the
// catalogue, "Button_remove" removes the bearing; both change the model at
// once. OK stores the operating data the user changed, after checking
// each against its range; a refused value leaves the model as it was. The
// form's callbacks keep their state in the entry: keep the entry while its
// form is in use.
std::unique_ptr<TEntryForm> BearingEntryForm(Workspace& ws, int k);
inline constexpr const char* kBearingFormName = "Tax9waelz";
inline constexpr const char* kRemoveBearingButton = "Button_remove";

// A catalogue row that fits the shaft at a support.
struct TBearingCandidate {
  int record = 0;           // record number in the type's catalogue
  TRollingBearing bearing;  // the row as a choice takes it into the support
  bool lifeKnown = false;
  Real l10h = 0;       // nominal life in hours
  Real lnah = 0;       // modified life in hours
  std::string reason;  // code page 850: why the life is not known
};

// The rows of the catalogue of the bearing type (1..8) whose bore is the one
// the catalogue choice offers for support k (the shaft's diameter there),
// each with the life it would reach in this model: the reactions of a
// calculation of the model, then the bearing's evaluation as the
// calculation makes it. The workspace's model is not changed. Empty when
// the catalogue cannot be read.
std::vector<TBearingCandidate> BearingCandidates(Workspace& ws, int k, int type);

// The catalogue choice of the bearing menu for support k, with the life of
// each fitting row shown beside the designation. True when a row was taken.
bool ChooseBearingForSupport(Workspace& ws, int k);

}  // namespace zod9
