#pragma once
// The entries of the model as the model editor shows them: one kind per
// node of its tree, an entry of a list by its 1-based index. The tree, the
// property editor, the drawing's selection and the undo names all speak of
// entries in these terms.

#include <memory>
#include <string>

#include "platform/Ui.h"

namespace zod9 {

enum class TEntryKind {
  None,
  Title,     // identification: title block
  Sections,  // the list node; Section: index 1..n
  Section,
  Material,
  Supports,  // supports and their positions; Bearing: index 1..5 = A..E
  Bearing,
  PointForces,
  PointForce,
  LineLoads,
  LineLoad,
  BendingMoments,
  BendingMoment,
  Torques,
  Torque,
  AxialForces,
  AxialForce,
  GearLoads,
  GearLoad,
  Masses,
  Mass,
  NotchZones,
  NotchZone,
  Settings,  // calculation settings
  DutyCases,  // the duty cycle's load cases; DutyCase: index 1..n
  DutyCase,
};

struct TEntryRef {
  TEntryKind kind = TEntryKind::None;
  int index = 0;  // 1-based within its list; 0 for a node that is not a list member
  bool operator==(const TEntryRef&) const = default;
};

// The list node an entry kind belongs to (Section -> Sections), the kind
// itself for nodes that are no list member.
TEntryKind ListOf(TEntryKind kind);
// The member kind of a list node (Sections -> Section), None for others.
TEntryKind MemberOf(TEntryKind list);

// The form of an entry's record dialog, for editing in place: the fields and
// callbacks of the dialog the Edit menu opens for the same entry, with the
// state the callbacks refer to. The spin and unit buttons are left out: the
// tree steps through the entries and the configured units hold.
struct TEntryForm {
  Ui::TForm form;
  std::shared_ptr<void> state;
};

}  // namespace zod9
