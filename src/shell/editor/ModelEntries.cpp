#include "shell/editor/ModelEntries.h"

namespace zod9 {

namespace {

struct TListPair {
  TEntryKind list;
  TEntryKind member;
};

constexpr TListPair kLists[] = {
    {TEntryKind::Sections, TEntryKind::Section},
    {TEntryKind::Supports, TEntryKind::Bearing},
    {TEntryKind::PointForces, TEntryKind::PointForce},
    {TEntryKind::LineLoads, TEntryKind::LineLoad},
    {TEntryKind::BendingMoments, TEntryKind::BendingMoment},
    {TEntryKind::Torques, TEntryKind::Torque},
    {TEntryKind::AxialForces, TEntryKind::AxialForce},
    {TEntryKind::GearLoads, TEntryKind::GearLoad},
    {TEntryKind::Masses, TEntryKind::Mass},
    {TEntryKind::NotchZones, TEntryKind::NotchZone},
    {TEntryKind::DutyCases, TEntryKind::DutyCase},
};

}  // namespace

TEntryKind ListOf(TEntryKind kind) {
  for (const TListPair& p : kLists)
    if (p.member == kind) return p.list;
  return kind;
}

TEntryKind MemberOf(TEntryKind list) {
  for (const TListPair& p : kLists)
    if (p.list == list) return p.member;
  return TEntryKind::None;
}

}  // namespace zod9
