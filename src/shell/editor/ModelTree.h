#pragma once
// The model as a tree of entries, and the list operations on it: insert,
// delete, duplicate and move, under the same capacity rules and messages as
// the list editors of the Edit menu. Texts are UTF-8 in the current language.

#include <string>
#include <vector>

#include "model/ShaftModel.h"
#include "shell/editor/ModelEntries.h"

namespace zod9 {

struct Workspace;

struct TTreeEntry {
  TEntryRef ref;
  std::string text;
  std::vector<TTreeEntry> children;
};

// The whole model: identification, sections, material, supports with their
// bearings, the loads by kind, masses, notch zones, calculation settings.
std::vector<TTreeEntry> ModelTree(const Workspace& ws);

// The supports the support kind uses: the clamp alone, or A, B and on.
int SupportsInUse(const TShaftModel& model);

// The user's entries of a list node (Sections, PointForces, ...): what a
// calculation appended after them is not counted.
int EntryCount(const Workspace& ws, TEntryKind list);

// The diameter a gear wheel is drawn with: the working diameter its forces
// act at, the pitch diameter before it is known.
inline Real GearWheelDiameter(const TGearLoad& g) {
  return g.dw > 0 ? g.dw : g.d;
}

// The entry's name as the undo entries and captions use it ("Section 3").
std::string EntryTitle(const Workspace& ws, const TEntryRef& ref);

// Whether the entry exists in the model as it is now (a list member within
// its count, a support the support kind uses).
bool EntryExists(const Workspace& ws, const TEntryRef& ref);

// The entry at position x (mm along the shaft) on the drawing: the nearest
// load, mass or support within tolerance (mm), else the notch zone holding
// x, else the section. None off the shaft.
TEntryRef EntryAt(const Workspace& ws, double x, double tolerance);
// Where an entry lies along the shaft: [from, to] in mm; false for entries
// without a place (material, settings, list nodes).
bool EntrySpan(const Workspace& ws, const TEntryRef& ref, double& from, double& to);

enum class TEntryAction { Insert, Delete, Duplicate, MoveUp, MoveDown };

struct TEntryActionResult {
  bool done = false;
  TEntryRef select;     // the entry to select afterwards
  std::string refusal;  // why it was refused (code page 850, as the list editors show it)
  std::string name;     // the undo name of what was done ("Insert Section 3")
};

// Whether the action applies to the entry at all (for greying menu items);
// a capacity reached is not tested here: the action says so when run.
bool EntryActionApplies(const Workspace& ws, const TEntryRef& ref, TEntryAction action);

// Runs the action on the model. Insert on a list node appends, on a member
// inserts before it; a new section continues the shaft (its diameters from
// the section before, the shaft grows by its length), a deleted section
// shortens the shaft. Nothing is asked: a refused action leaves the model
// as it was and says why.
TEntryActionResult RunEntryAction(Workspace& ws, const TEntryRef& ref, TEntryAction action);

// The undo name of the action on the entry as it is now ("Delete Section 3").
std::string EntryActionName(const Workspace& ws, const TEntryRef& ref, TEntryAction action);

}  // namespace zod9
