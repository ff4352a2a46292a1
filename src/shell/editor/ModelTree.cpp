#include "shell/editor/ModelTree.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Paths.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "model/SectionRules.h"
#include "shell/Workspace.h"
#include "shell/editor/BearingEntry.h"

namespace zod9 {

namespace {

constexpr const char* kContext = "editor";
constexpr const char* kLetters = "ABCDE";
// A shaft begun from nothing: its first section.
constexpr Real kFirstDiameter = 50;
constexpr Real kFirstLength = 100;

std::string T(const char* french) {
  return Tr(kContext, french);
}

// One list of the model seen alike: count, copying, capacity, names.
struct TListAccess {
  std::function<int()> count;
  std::function<void(int)> setCount;
  std::function<void(int to, int from)> copy;
  std::function<void(int i)> clear;  // a fresh entry at i
  std::function<void(int a, int b)> swap;
  int capacity = 0;
  std::string capacityMessage;  // code page 850
  std::string namePrefix;       // followed by the entry number
  std::function<std::string*(int i)> name;
};

template <typename List>
TListAccess AccessOf(List& list, int capacity, std::string capacityMessage, std::string prefix) {
  using Item = std::remove_reference_t<decltype(list[1])>;
  TListAccess a;
  a.count = [&list] { return list.count; };
  a.setCount = [&list](int n) { list.count = n; };
  a.copy = [&list](int to, int from) { list[to] = list[from]; };
  a.clear = [&list](int i) { list[i] = Item{}; };
  a.swap = [&list](int i, int j) { std::swap(list[i], list[j]); };
  a.capacity = capacity;
  a.capacityMessage = std::move(capacityMessage);
  a.namePrefix = std::move(prefix);
  a.name = [&list](int i) { return &list[i].Name; };
  return a;
}

bool ListAccess(TShaftModel& m, TEntryKind list, TListAccess& a) {
  switch (list) {
    case TEntryKind::PointForces:
      a = AccessOf(m.PointForces, kMaxPointForces, CapacityMessage(TModelList::PointForces), "F ");
      return true;
    case TEntryKind::LineLoads:
      a = AccessOf(m.LineLoads, kMaxLineLoads, CapacityMessage(TModelList::LineLoads), "q ");
      return true;
    case TEntryKind::BendingMoments:
      a = AccessOf(m.BendingMoments, kMaxBendingMoments,
                   CapacityMessage(TModelList::BendingMoments), "M ");
      return true;
    case TEntryKind::Torques:
      a = AccessOf(m.Torques, kMaxTorques, CapacityMessage(TModelList::Torques), "T ");
      return true;
    case TEntryKind::AxialForces:
      a = AccessOf(m.AxialForces, kMaxAxialForces, CapacityMessage(TModelList::AxialForces), "Fx ");
      return true;
    case TEntryKind::Masses:
      a = AccessOf(m.AddedMasses, kMaxAddedMasses, CapacityMessage(TModelList::AddedMasses), "m ");
      return true;
    case TEntryKind::NotchZones:
      a = AccessOf(m.NotchZones, kMaxNotchZones, CapacityMessage(TModelList::NotchZones), "K ");
      return true;
    case TEntryKind::DutyCases:
      a = AccessOf(m.DutyCycle.Cases, kMaxDutyCases,
                   Placed(OemTr("Plus de %1 cas de charge !"), {std::to_string(kMaxDutyCases)}),
                   "");
      // A new case is named by the user; its share and speed are to be entered.
      a.name = [](int) -> std::string* { return nullptr; };
      return true;
    case TEntryKind::GearLoads: {
      auto& l = m.GearLoads;
      a.count = [&l] { return l.count; };
      a.setCount = [&l](int n) { l.count = n; };
      a.copy = [&l](int to, int from) { l[to] = l[from]; };
      a.clear = [&l](int i) { l[i] = TGearLoad{}; };
      a.swap = [&l](int i, int j) { std::swap(l[i], l[j]); };
      a.capacity = kMaxGearLoads;
      a.capacityMessage = OemTr(kContext, "Deux roues dentées au plus !");
      a.name = [](int) -> std::string* { return nullptr; };
      return true;
    }
    default:
      return false;
  }
}

Real SupportPosition(const TShaftModel& m, int k) {
  const TSupportSet& s = m.Supports;
  const Real positions[] = {s.Kind == 1 ? s.xClamp : s.xA, s.xB, s.xC, s.xD, s.xE};
  return positions[std::clamp(k, 1, 5) - 1];
}

Real& SupportPositionRef(TShaftModel& m, int k) {
  TSupportSet& s = m.Supports;
  Real* positions[] = {s.Kind == 1 ? &s.xClamp : &s.xA, &s.xB, &s.xC, &s.xD, &s.xE};
  return *positions[std::clamp(k, 1, 5) - 1];
}

std::string Len(const Workspace& ws, Real mm) {
  return ToDisplayText(ws.settings,
                       FormatLengthSig(ws.settings, mm) + " " + LengthUnit(ws.settings));
}

std::string Value(const Workspace& ws, const std::string& number, const std::string& unit) {
  return ToDisplayText(ws.settings, number + " " + unit);
}

std::string Shown(const Workspace& ws, const std::string& cp850) {
  return ToDisplayText(ws.settings, TrimBlanks(cp850));
}

std::string Numbered(const char* french, int i) {
  return Placed(T(french), {std::to_string(i)});
}

// "name: text", or the entry's kind and number where it has no name.
std::string Named(const Workspace& ws, const std::string& name, const char* kind, int i,
                  const std::string& text) {
  const std::string shown = Shown(ws, name);
  return (shown.empty() ? Numbered(kind, i) : shown) + ": " + text;
}

std::string SectionText(const Workspace& ws, int i) {
  const TShaftModel& m = ws.model;
  const TShaftSection& c = m.Section(i);
  std::string outer = "Ø " + FormatLengthSig(ws.settings, c.De0);
  if (c.Den != c.De0 && c.Den != 0) outer += " → " + FormatLengthSig(ws.settings, c.Den);
  std::string text = Numbered("Gradin %1", i) + ": " + outer;
  if (c.Di0 != 0 || c.Din != 0) {
    text += " / " + FormatLengthSig(ws.settings, c.Di0);
    if (c.Din != c.Di0) text += " → " + FormatLengthSig(ws.settings, c.Din);
  }
  return text + " × " + Len(ws, m.Section(i + 1).x0 - c.x0);
}

std::string SupportName(const TShaftModel& m, int k) {
  if (m.Supports.Kind == 1) return T("Encastrement");
  return Placed(T("Appui %1"), {std::string(1, kLetters[k - 1])});
}

std::string BearingText(const Workspace& ws, int k) {
  const TShaftModel& m = ws.model;
  std::string text = SupportName(m, k) + ": x = " + Len(ws, SupportPosition(m, k));
  if (m.Supports.Kind == 1) return text;
  const std::string designation = Shown(ws, m.Supports.Bearings[k].Designation);
  return text + ", " + (designation.empty() ? T("sans roulement") : designation);
}

std::string SupportsText(const Workspace& ws) {
  switch (ws.model.Supports.Kind) {
    case 1:
      return T("Encastrement");
    case 3:
      return T("Deux appuis, roulements à contact oblique");
    default:
      return Placed(T("%1 appuis"), {std::to_string(SupportsInUse(ws.model))});
  }
}

std::string MemberText(const Workspace& ws, TEntryKind kind, int i) {
  const TShaftModel& m = ws.model;
  const TSettings& s = ws.settings;
  switch (kind) {
    case TEntryKind::Section:
      return SectionText(ws, i);
    case TEntryKind::Bearing:
      return BearingText(ws, i);
    case TEntryKind::PointForce: {
      const TPointForce& f = m.PointForces[i];
      return Named(
          ws, f.Name, "Force %1", i,
          "F = " + Value(ws, FormatForceSig(s, f.F), ForceUnit(s)) + ", x = " + Len(ws, f.x));
    }
    case TEntryKind::LineLoad: {
      const TLineLoad& q = m.LineLoads[i];
      return Named(ws, q.Name, "Charge linéaire %1", i,
                   "q = " + Value(ws, FormatLineLoadSig(s, q.q), LineLoadUnit(s)) +
                       ", x = " + FormatLengthSig(s, q.x1) + " … " + Len(ws, q.x2));
    }
    case TEntryKind::BendingMoment: {
      const TBendingMomentLoad& b = m.BendingMoments[i];
      return Named(ws, b.Name, "Moment %1", i,
                   "Mb = " + Value(ws, FormatMomentSig(s, b.Mb / 1000), MomentUnit(s)) +
                       ", x = " + Len(ws, b.x));
    }
    case TEntryKind::Torque: {
      const TTorqueLoad& t = m.Torques[i];
      return Named(ws, t.Name, "Couple %1", i,
                   "T = " + Value(ws, FormatMomentSig(s, t.T / 1000), MomentUnit(s)) +
                       ", x = " + Len(ws, t.x));
    }
    case TEntryKind::AxialForce: {
      const TAxialForceLoad& a = m.AxialForces[i];
      return Named(
          ws, a.Name, "Force axiale %1", i,
          "Fx = " + Value(ws, FormatForceSig(s, a.Fx), ForceUnit(s)) + ", x = " + Len(ws, a.x));
    }
    case TEntryKind::GearLoad: {
      const TGearLoad& g = m.GearLoads[i];
      // Where its forces act: the working diameter, whether the wheel was
      // given by its geometry or by its forces.
      const std::string diameter = g.dw > 0 ? "dw = " + Len(ws, g.dw) : "d = " + Len(ws, g.d);
      return Numbered("Roue dentée %1", i) + ": " + diameter + ", x = " + Len(ws, g.x);
    }
    case TEntryKind::Mass: {
      const TAddedMass& a = m.AddedMasses[i];
      return Named(ws, a.Name, "Masse %1", i,
                   "m = " + FormatSig(s, a.m) + " kg, x = " + Len(ws, a.x));
    }
    case TEntryKind::DutyCase: {
      const TDutyCase& c = m.DutyCycle.Cases[i];
      return Named(ws, c.Name, "Cas de charge %1", i,
                   "q = " + FormatSig(s, c.Share) + " %, n = " + FormatSig(s, c.Speed * 60) +
                       " 1/min, f = " + FormatSig(s, c.Factor));
    }
    case TEntryKind::NotchZone: {
      const TNotchZone& z = m.NotchZones[i];
      return Named(ws, z.Name, "Entaille %1", i,
                   "βk = " + FormatSig(s, z.BetaK) + ", x = " + FormatLengthSig(s, z.x1) + " … " +
                       Len(ws, z.x2));
    }
    default:
      return {};
  }
}

// The user's entries of a list: what a calculation appended after them
// (while its results stand) is not the user's to see or edit.
int MemberCount(const TShaftModel& m, TEntryKind list) {
  const TDerivedLoadMark& mark = m.DerivedMark;
  auto user = [&mark](int count, int before) {
    return mark.active ? std::min(count, before) : count;
  };
  switch (list) {
    case TEntryKind::Sections:
      return m.SectionCount;
    case TEntryKind::Supports:
      return SupportsInUse(m);
    case TEntryKind::PointForces:
      return user(m.PointForces.count, mark.pointForces);
    case TEntryKind::LineLoads:
      return user(m.LineLoads.count, mark.lineLoads);
    case TEntryKind::BendingMoments:
      return user(m.BendingMoments.count, mark.bendingMoments);
    case TEntryKind::Torques:
      return user(m.Torques.count, mark.torques);
    case TEntryKind::AxialForces:
      return user(m.AxialForces.count, mark.axialForces);
    case TEntryKind::GearLoads:
      return m.GearLoads.count;
    case TEntryKind::Masses:
      return user(m.AddedMasses.count, mark.addedMasses);
    case TEntryKind::NotchZones:
      return m.NotchZones.count;
    case TEntryKind::DutyCases:
      return m.DutyCycle.Cases.count;
    default:
      return 0;
  }
}

std::string ListText(const Workspace& ws, TEntryKind list) {
  const TShaftModel& m = ws.model;
  auto counted = [&](const char* french) {
    return T(french) + " (" + std::to_string(MemberCount(m, list)) + ")";
  };
  switch (list) {
    case TEntryKind::Title:
      return T("Identification") + ": " + Shown(ws, m.Title.drawingName);
    case TEntryKind::Sections:
      return counted("Gradins d'arbre") + ", L = " + Len(ws, m.TotalLength);
    case TEntryKind::Material:
      return T("Matériau") + ": " + Shown(ws, m.Material.Name) + " (" +
             Shown(ws, m.Material.MaterialNumber) + ")";
    case TEntryKind::Supports:
      return T("Appuis") + ": " + SupportsText(ws);
    case TEntryKind::PointForces:
      return counted("Forces de cisaillement");
    case TEntryKind::LineLoads:
      return counted("Charges linéaires");
    case TEntryKind::BendingMoments:
      return counted("Moments de flexion");
    case TEntryKind::Torques:
      return counted("Moments d'un couple");
    case TEntryKind::AxialForces:
      return counted("Forces axiales");
    case TEntryKind::GearLoads:
      return counted("Roues dentées");
    case TEntryKind::Masses:
      return counted("Masses rapportées");
    case TEntryKind::NotchZones:
      return counted("Zones d'entaille");
    case TEntryKind::Settings:
      return T("Réglages du calcul");
    case TEntryKind::DutyCases:
      return m.DutyCycle.Cases.count == 0 ? T("Cycle de charge : un seul cas")
                                          : counted("Cycle de charge");
    default:
      return {};
  }
}

constexpr TEntryKind kTopLevel[] = {
    TEntryKind::Title,          TEntryKind::Sections,    TEntryKind::Material,
    TEntryKind::Supports,       TEntryKind::PointForces, TEntryKind::LineLoads,
    TEntryKind::BendingMoments, TEntryKind::Torques,     TEntryKind::AxialForces,
    TEntryKind::GearLoads,      TEntryKind::Masses,      TEntryKind::NotchZones,
    TEntryKind::DutyCases,      TEntryKind::Settings,
};

// Where the sections start: the first section's x0 (0 on an empty shaft).
Real ShaftStart(const TShaftModel& m) {
  return m.SectionCount > 0 ? m.Section(1).x0 : 0;
}

// Section i moves from its place to the place after the next section:
// the pair keeps its span, each section its length.
void SwapSections(TShaftModel& m, int i) {
  const TShaftSection first = m.Section(i);
  const TShaftSection second = m.Section(i + 1);
  const Real start = first.x0;
  const Real secondLength = m.Section(i + 2).x0 - second.x0;
  m.Section(i) = second;
  m.Section(i).x0 = start;
  m.Section(i + 1) = first;
  m.Section(i + 1).x0 = start + secondLength;
}

// A copy of section `from` goes in before position i; the shaft grows by its length.
void InsertSectionCopy(TShaftModel& m, int i, int from) {
  const int n = m.SectionCount;
  const TShaftSection copy = m.Section(from);
  const Real length = m.Section(from + 1).x0 - copy.x0;
  for (int j = n + 1; j >= i; --j) m.Section(j + 1) = m.Section(j);
  m.SectionCount = n + 1;
  const Real start = m.Section(i + 1).x0;  // where the section now after it began
  m.Section(i) = copy;
  m.Section(i).x0 = start;
  for (int j = i + 1; j <= n + 2; ++j) m.Section(j).x0 += length;
  m.TotalLength += length;
}

// A new section after the last one, continuing its outline.
void AppendSection(TShaftModel& m) {
  const int n = m.SectionCount;
  TShaftSection section;
  Real length = kFirstLength;
  if (n == 0) {
    section.x0 = 0;
    section.De0 = section.Den = kFirstDiameter;
    m.TotalLength = 0;
  } else {
    const TShaftSection& last = m.Section(n);
    section.De0 = section.Den = last.Den != 0 ? last.Den : last.De0;
    section.Di0 = section.Din = last.Din;
    section.Rn = last.Rn;
    section.x0 = m.Section(n + 1).x0;
    length = m.Section(n + 1).x0 - last.x0;
    if (!(length > 0)) length = kFirstLength;
  }
  m.SectionCount = n + 1;
  m.Section(n + 1) = section;
  m.TotalLength += length;
  m.Section(n + 2) = TShaftSection{};
  SetEndMarker(m);
}

TEntryActionResult Refused(std::string why, const TEntryRef& ref) {
  TEntryActionResult r;
  r.refusal = std::move(why);
  r.select = ref;
  return r;
}

TEntryActionResult Done(TShaftModel& m, TEntryRef select) {
  m.Modified = true;
  TEntryActionResult r;
  r.done = true;
  r.select = select;
  return r;
}

TEntryActionResult SectionAction(Workspace& ws, const TEntryRef& ref, TEntryAction action) {
  TShaftModel& m = ws.model;
  const int n = m.SectionCount;
  const int i = ref.kind == TEntryKind::Section ? ref.index : 0;
  const TEntryRef self{TEntryKind::Section, i};
  switch (action) {
    case TEntryAction::Insert:
    case TEntryAction::Duplicate:
      if (n + 1 > kMaxSections) return Refused(CapacityMessage(TModelList::Sections), ref);
      if (i == 0) {
        AppendSection(m);
        return Done(m, {TEntryKind::Section, n + 1});
      }
      if (action == TEntryAction::Insert) {
        InsertSectionCopy(m, i, i);
        return Done(m, self);
      }
      InsertSectionCopy(m, i + 1, i);
      return Done(m, {TEntryKind::Section, i + 1});
    case TEntryAction::Delete:
      // A shaft keeps at least one section: the calculation has nothing to work on without.
      if (n <= 1) return Refused("pas d'arbre defini !", ref);
      DeleteSection(m, i, 2);
      return Done(m, {TEntryKind::Section, std::min(i, n - 1)});
    case TEntryAction::MoveUp:
      if (i <= 1) return Refused({}, ref);
      SwapSections(m, i - 1);
      return Done(m, {TEntryKind::Section, i - 1});
    case TEntryAction::MoveDown:
      if (i < 1 || i >= n) return Refused({}, ref);
      SwapSections(m, i);
      return Done(m, {TEntryKind::Section, i + 1});
  }
  return Refused({}, ref);
}

TEntryActionResult SupportAction(Workspace& ws, const TEntryRef& ref, TEntryAction action) {
  TShaftModel& m = ws.model;
  TSupportSet& s = m.Supports;
  const int count = SupportsInUse(m);
  if (action == TEntryAction::Insert) {
    if (s.Kind != 2 && s.Kind != 4 && s.Kind != 5)
      return Refused(OemTr(kContext, "Cinq appuis au plus, avec logement fixe et libre !"), ref);
    const Real last = SupportPosition(m, count);
    const Real end = ShaftStart(m) + m.TotalLength;
    s.Kind = static_cast<Code>(s.Kind == 2 ? 4 : s.Kind + 1);
    SupportPositionRef(m, count + 1) = (last + end) / 2;
    s.Bearings[count + 1] = TRollingBearing{};
    return Done(m, {TEntryKind::Bearing, count + 1});
  }
  if (action == TEntryAction::Delete) {
    if (ref.kind != TEntryKind::Bearing || ref.index <= 2 || ref.index != count)
      return Refused(
          OemTr(kContext,
                "Seul le dernier des appuis C, D, E s'efface : l'arbre garde son encastrement "
                "ou ses appuis A et B !"),
          ref);
    s.Kind = static_cast<Code>(s.Kind == 4 ? 2 : s.Kind - 1);
    return Done(m, {TEntryKind::Bearing, count - 1});
  }
  return Refused({}, ref);
}

TEntryActionResult ListAction(Workspace& ws, const TEntryRef& ref, TEntryAction action) {
  TShaftModel& m = ws.model;
  TListAccess a;
  const TEntryKind list = ListOf(ref.kind);
  if (!ListAccess(m, list, a)) return Refused({}, ref);
  const TEntryKind member = MemberOf(list);
  const int n = a.count();
  const int i = ref.kind == member ? ref.index : 0;
  auto openGap = [&](int position) {
    for (int j = n; j >= position; --j) a.copy(j + 1, j);
    a.setCount(n + 1);
  };
  switch (action) {
    case TEntryAction::Insert: {
      if (n + 1 > a.capacity) return Refused(a.capacityMessage, ref);
      const int position = i == 0 ? n + 1 : i;
      openGap(position);
      a.clear(position);
      if (std::string* name = a.name(position)) *name = a.namePrefix + std::to_string(position);
      return Done(m, {member, position});
    }
    case TEntryAction::Duplicate: {
      if (i == 0) return Refused({}, ref);
      if (n + 1 > a.capacity) return Refused(a.capacityMessage, ref);
      openGap(i + 1);
      a.copy(i + 1, i);
      return Done(m, {member, i + 1});
    }
    case TEntryAction::Delete: {
      if (i == 0) return Refused({}, ref);
      for (int j = i; j < n; ++j) a.copy(j, j + 1);
      a.setCount(n - 1);
      if (n - 1 == 0) return Done(m, {list, 0});
      return Done(m, {member, std::min(i, n - 1)});
    }
    case TEntryAction::MoveUp:
    case TEntryAction::MoveDown: {
      const int other = action == TEntryAction::MoveUp ? i - 1 : i + 1;
      if (i == 0 || other < 1 || other > n) return Refused({}, ref);
      a.swap(i, other);
      return Done(m, {member, other});
    }
  }
  return Refused({}, ref);
}

}  // namespace

int EntryCount(const Workspace& ws, TEntryKind list) {
  return MemberCount(ws.model, list);
}

int SupportsInUse(const TShaftModel& model) {
  return model.Supports.Kind == 1 ? 1 : BearingSupportCount(model);
}

std::vector<TTreeEntry> ModelTree(const Workspace& ws) {
  std::vector<TTreeEntry> tree;
  for (TEntryKind kind : kTopLevel) {
    TTreeEntry node{{kind, 0}, ListText(ws, kind), {}};
    const TEntryKind member = MemberOf(kind);
    if (member != TEntryKind::None) {
      const int n = MemberCount(ws.model, kind);
      for (int i = 1; i <= n; ++i)
        node.children.push_back({{member, i}, MemberText(ws, member, i), {}});
    }
    tree.push_back(std::move(node));
  }
  return tree;
}

std::string EntryTitle(const Workspace& ws, const TEntryRef& ref) {
  const int i = ref.index;
  switch (ref.kind) {
    case TEntryKind::Section:
      return Numbered("Gradin %1", i);
    case TEntryKind::Bearing:
      return SupportName(ws.model, i);
    case TEntryKind::PointForce:
      return Numbered("Force %1", i);
    case TEntryKind::LineLoad:
      return Numbered("Charge linéaire %1", i);
    case TEntryKind::BendingMoment:
      return Numbered("Moment %1", i);
    case TEntryKind::Torque:
      return Numbered("Couple %1", i);
    case TEntryKind::AxialForce:
      return Numbered("Force axiale %1", i);
    case TEntryKind::GearLoad:
      return Numbered("Roue dentée %1", i);
    case TEntryKind::Mass:
      return Numbered("Masse %1", i);
    case TEntryKind::NotchZone:
      return Numbered("Entaille %1", i);
    case TEntryKind::DutyCase:
      return Numbered("Cas de charge %1", i);
    case TEntryKind::DutyCases:
      return T("Cycle de charge");
    case TEntryKind::Title:
      return T("Identification");
    case TEntryKind::Sections:
      return T("Gradins d'arbre");
    case TEntryKind::Material:
      return T("Matériau");
    case TEntryKind::Supports:
      return T("Appuis");
    case TEntryKind::PointForces:
      return T("Forces de cisaillement");
    case TEntryKind::LineLoads:
      return T("Charges linéaires");
    case TEntryKind::BendingMoments:
      return T("Moments de flexion");
    case TEntryKind::Torques:
      return T("Moments d'un couple");
    case TEntryKind::AxialForces:
      return T("Forces axiales");
    case TEntryKind::GearLoads:
      return T("Roues dentées");
    case TEntryKind::Masses:
      return T("Masses rapportées");
    case TEntryKind::NotchZones:
      return T("Zones d'entaille");
    case TEntryKind::Settings:
      return T("Réglages du calcul");
    case TEntryKind::None:
      break;
  }
  return {};
}

bool EntryExists(const Workspace& ws, const TEntryRef& ref) {
  if (ref.kind == TEntryKind::None) return false;
  const TEntryKind list = ListOf(ref.kind);
  if (list == ref.kind) return ref.index == 0;
  return ref.index >= 1 && ref.index <= MemberCount(ws.model, list);
}

bool EntrySpan(const Workspace& ws, const TEntryRef& ref, double& from, double& to) {
  if (!EntryExists(ws, ref)) return false;
  const TShaftModel& m = ws.model;
  const int i = ref.index;
  auto span = [&](Real a, Real b) {
    from = static_cast<double>(std::min(a, b));
    to = static_cast<double>(std::max(a, b));
    return true;
  };
  switch (ref.kind) {
    case TEntryKind::Section:
      return span(m.Section(i).x0, m.Section(i + 1).x0);
    case TEntryKind::Bearing: {
      const Real x = SupportPosition(m, i);
      const Real half = m.Supports.Kind == 1 ? 0 : m.Supports.Bearings[i].B / 2;
      return span(x - half, x + half);
    }
    case TEntryKind::PointForce:
      return span(m.PointForces[i].x, m.PointForces[i].x);
    case TEntryKind::LineLoad:
      return span(m.LineLoads[i].x1, m.LineLoads[i].x2);
    case TEntryKind::BendingMoment:
      return span(m.BendingMoments[i].x, m.BendingMoments[i].x);
    case TEntryKind::Torque:
      return span(m.Torques[i].x, m.Torques[i].x);
    case TEntryKind::AxialForce:
      return span(m.AxialForces[i].x, m.AxialForces[i].x);
    case TEntryKind::GearLoad:
      return span(m.GearLoads[i].x - m.GearLoads[i].b / 2, m.GearLoads[i].x + m.GearLoads[i].b / 2);
    case TEntryKind::Mass:
      return span(m.AddedMasses[i].x - m.AddedMasses[i].b / 2,
                  m.AddedMasses[i].x + m.AddedMasses[i].b / 2);
    case TEntryKind::NotchZone:
      return span(m.NotchZones[i].x1, m.NotchZones[i].x2);
    default:
      return false;
  }
}

TEntryRef EntryAt(const Workspace& ws, double x, double tolerance) {
  const TShaftModel& m = ws.model;
  if (m.SectionCount < 1) return {};
  const double start = static_cast<double>(ShaftStart(m));
  const double end = start + static_cast<double>(m.TotalLength);
  if (x < start - tolerance || x > end + tolerance) return {};
  // The nearest of what acts at a point (or over a short width).
  TEntryRef best;
  double bestDistance = tolerance;
  auto consider = [&](TEntryKind kind, int count) {
    for (int i = 1; i <= count; ++i) {
      double from = 0, to = 0;
      if (!EntrySpan(ws, {kind, i}, from, to)) continue;
      const double distance = x < from ? from - x : (x > to ? x - to : 0);
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = {kind, i};
      }
    }
  };
  consider(TEntryKind::Bearing, MemberCount(m, TEntryKind::Supports));
  for (TEntryKind list : {TEntryKind::Masses, TEntryKind::GearLoads, TEntryKind::AxialForces,
                          TEntryKind::Torques, TEntryKind::BendingMoments, TEntryKind::PointForces})
    consider(MemberOf(list), MemberCount(m, list));
  if (best.kind != TEntryKind::None) return best;
  for (int i = 1; i <= m.NotchZones.count; ++i) {
    double from = 0, to = 0;
    if (EntrySpan(ws, {TEntryKind::NotchZone, i}, from, to) && x >= from && x <= to)
      return {TEntryKind::NotchZone, i};
  }
  const int section = SectionAt(m, static_cast<Real>(std::clamp(x, start, end)));
  return section > 0 ? TEntryRef{TEntryKind::Section, section} : TEntryRef{};
}

bool EntryActionApplies(const Workspace& ws, const TEntryRef& ref, TEntryAction action) {
  const TEntryKind list = ListOf(ref.kind);
  const bool member = list != ref.kind;
  if (!EntryExists(ws, ref) || MemberOf(list) == TEntryKind::None) return false;
  const int kind = ws.model.Supports.Kind;
  if (list == TEntryKind::Supports) {
    if (action == TEntryAction::Insert) return kind == 2 || kind == 4 || kind == 5;
    if (action == TEntryAction::Delete)
      return member && ref.index > 2 && ref.index == SupportsInUse(ws.model);
    return false;
  }
  switch (action) {
    case TEntryAction::Insert:
      return true;
    case TEntryAction::Delete:
    case TEntryAction::Duplicate:
      return member;
    case TEntryAction::MoveUp:
      return member && ref.index > 1;
    case TEntryAction::MoveDown:
      return member && ref.index < MemberCount(ws.model, list);
  }
  return false;
}

TEntryActionResult RunEntryAction(Workspace& ws, const TEntryRef& ref, TEntryAction action) {
  if (!EntryExists(ws, ref)) return Refused({}, ref);
  // A deleted or moved entry is named as it was, a new one as it is.
  const std::string before = EntryActionName(ws, ref, action);
  // The loads a calculation appended are not the user's: they go first.
  UndoDerivedLoads(ws.model);
  TEntryActionResult result;
  switch (ListOf(ref.kind)) {
    case TEntryKind::Sections:
      result = SectionAction(ws, ref, action);
      break;
    case TEntryKind::Supports:
      result = SupportAction(ws, ref, action);
      break;
    default:
      result = ListAction(ws, ref, action);
      break;
  }
  const bool created = action == TEntryAction::Insert || action == TEntryAction::Duplicate;
  result.name = result.done && created ? EntryActionName(ws, result.select, action) : before;
  return result;
}

std::string EntryActionName(const Workspace& ws, const TEntryRef& ref, TEntryAction action) {
  const std::string title = EntryTitle(ws, ref);
  switch (action) {
    case TEntryAction::Insert:
      return Placed(T("Insérer %1"), {title});
    case TEntryAction::Delete:
      return Placed(T("Effacer %1"), {title});
    case TEntryAction::Duplicate:
      return Placed(T("Dupliquer %1"), {title});
    case TEntryAction::MoveUp:
    case TEntryAction::MoveDown:
      return Placed(T("Déplacer %1"), {title});
  }
  return title;
}

}  // namespace zod9
