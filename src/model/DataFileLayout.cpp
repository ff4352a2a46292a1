/*
 * Defines the one ordered walk over the shaft data file that both writing and reading follow:
 * VisitDataFile visits the header, then each block in a fixed order, handing every line to a
 * TDataFileFields call so the writer emits it and the reader consumes it. Helpers cover the
 * bearing blocks, the name lists, the change history and the drawing texts, the last two packed
 * into "|"-separated lines. Where a line is packed, f.Reading() decides whether the line is built
 * before the Text call or taken apart after it. The trailing blocks are optional, and before them
 * TailDefaults resets what a shorter file leaves out.
 */
#include "model/DataFileLayout.h"

#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/FileLines.h"
#include "base/NumberFormat.h"
#include "config/Settings.h"
#include "messages/Messages.h"
#include "model/Documentation.h"
#include "model/DutyCycleFile.h"

namespace zod9 {

namespace {

// Character limits handed to Text; on reading a longer line is cut to the limit, and 0 means no
// limit.
constexpr size_t kNameLength = 10;
constexpr size_t kTitleLineLength = 65;
constexpr size_t kDrawingNameLength = 25;
constexpr size_t kDrawingName2Length = 30;
constexpr size_t kDrawingNumberLength = 18;
constexpr size_t kMaterialNameLength = 40;
constexpr size_t kDesignationLength = 12;
constexpr size_t kExtraTextLength = 21;
constexpr size_t kRux3KeyLength = 40;

// Rule lines go out as fillers; the reader skips them without comparing their content.
const std::string kShortRule = "-----";
const std::string kEntryRule = "--------------";
const std::string kListRule = "--------------------";

// A heading and the rule of its own length below it.
void Heading(TDataFileFields& f, const std::string& text) {
  // The rule is exactly as long as the heading, so "Torque" gets "------"; only the heading line
  // itself is checked by the reader.
  f.Marker(text);
  f.Filler(std::string(text.size(), '-'));
}

void BearingBlock(TDataFileFields& f, TRollingBearing& b, int number) {
  // The bearing number is part of the marker ("Lager 1"), so a reader that lost its place stops at
  // the wrong bearing's block.
  f.Marker("Lager " + std::to_string(number));
  f.Code16(b.BearingType);
  f.Integer(b.CatalogueCode);
  f.Text(b.Designation, kDesignationLength);
  for (Real* v :
       {&b.C0, &b.C, &b.X, &b.Y, &b.P, &b.P0, &b.L10, &b.Frm, &b.FaPerm, &b.D, &b.d, &b.B}) {
    f.Number(*v);
  }
  // Catalogue values are 1-based, one line each, kCatalogueValueCount lines in all.
  for (int k = 1; k <= kCatalogueValueCount; ++k) f.Number(b.CatalogueValue(k));
  f.Number(b.Price);
  f.Text(b.ExtraText, kExtraTextLength);
  for (Real* v : {&b.S, &b.S0, &b.FrMin, &b.NuN, &b.Nu1, &b.NuB, &b.Theta, &b.Kappa, &b.a23}) {
    f.Number(*v);
  }
  f.Code16(b.Reliability);
  f.Number(b.Lna);
}

// The list counts are visited earlier in the file, so when the names come the reader already knows
// how many name lines follow; entries are 1-based.
template <typename List>
void Names(TDataFileFields& f, List& list) {
  for (int i = 1; i <= list.count; ++i) f.Text(list[i].Name, kNameLength);
}

// "a|b|c|" <-> fields; a "|" inside a field would shift the others.
std::string JoinFields(const std::vector<std::string>& parts) {
  std::string line;
  for (std::string part : parts) {
    for (char& c : part) {
      if (c == '|') c = '/';
    }
    line += part + "|";
  }
  return line;
}

// A trailing bar adds no empty field: "a|b|" gives {"a","b"}, "a||" gives {"a",""}, and an empty
// line gives no fields at all.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', start)) {
    parts.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
  if (start < line.size()) parts.push_back(line.substr(start));
  return parts;
}

std::string Cut(const std::string& text, size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

// Line breaks of a description are stored as "|".
std::string DescriptionLine(const std::string& text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      line += '|';
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  return line;
}

// Each bar comes back as "\n", including a bar that was typed in the description itself.
std::string DescriptionText(std::string line) {
  for (char& c : line) {
    if (c == '|') c = '\n';
  }
  return line;
}

void ChangeHistory(TDataFileFields& f, TDocumentation& doc, const TSettings& settings) {
  f.Marker(kChangeHeading);
  f.Count(doc.changes.count, kMaxChanges);
  f.Filler(kListRule);
  for (int k = 1; k <= doc.changes.count; ++k) {
    AendRecord& change = doc.changes[k];
    f.Text(change.modification, kChangeTextLength);
    f.Text(change.date, kChangeDateLength);
    f.Text(change.responsible, kChangeResponsibleLength);
    // The writer builds the line first; the reader starts from an empty line that Text fills
    // before it is taken apart.
    std::string line = f.Reading() ? std::string() : DescriptionLine(change.description);
    f.Text(line, 0);
    if (f.Reading()) change.description = DescriptionText(line);
    f.Filler(kEntryRule);
  }

  TDrawingInformation& info = doc.info;
  // This order sets the field positions: date and name of verification, standards and approval
  // take fields 0 to 5.
  TSignature* rows[] = {&info.verification, &info.standards, &info.approval};
  std::string line;
  if (!f.Reading()) {
    std::vector<std::string> parts;
    for (const TSignature* row : rows) {
      parts.push_back(Cut(row->date, kSignatureLength));
      parts.push_back(Cut(row->name, kSignatureLength));
    }
    // The text count is field 6, and the empty part ends the line in "||", e.g.
    // "d1|n1|d2|n2|d3|n3|4||".
    parts.push_back(std::to_string(info.texts.count));
    parts.push_back("");
    line = JoinFields(parts);
  }
  f.Text(line, 0);
  if (f.Reading()) {
    const std::vector<std::string> parts = SplitFields(line);
    // Refuse never returns, so with seven fields present parts[6] below always exists.
    if (parts.size() < 7) f.Refuse(Oem("informations du dessin incomplètes"));
    for (int i = 0; i < 3; ++i) {
      rows[i]->date = Cut(parts[2 * i], kSignatureLength);
      rows[i]->name = Cut(parts[2 * i + 1], kSignatureLength);
    }
    const int count = ReadFileInt(parts[6]);
    if (count < 0 || count > kMaxDrawingTexts) f.Refuse("nombre de textes hors limites");
    // The count is set here, before the text lines are read, because the loop below uses it to
    // know how many follow.
    info.texts.count = count;
  }
  f.Text(info.responsible.date, kSignatureLength);
  f.Text(info.replaces, kReplaceTextLength);
  f.Text(info.replacedBy, kReplaceTextLength);
  f.Text(info.responsible.name, kSignatureLength);

  for (int k = 1; k <= info.texts.count; ++k) {
    TDrawingText& text = info.texts[k];
    std::string textLine;
    if (!f.Reading()) {
      // The drawing text may hold "|" itself: it runs up to the closing "||".
      textLine = JoinFields({FormatSig(settings, text.x), FormatSig(settings, text.y),
                             FormatSig(settings, text.h), FormatSig(settings, text.phi)}) +
                 Cut(text.text, kDrawingTextLength) + "||";
    }
    f.Text(textLine, 0);
    if (f.Reading()) {
      const std::vector<std::string> parts = SplitFields(textLine);
      // The text starts after the fourth bar; finding four bars also guarantees that SplitFields
      // returned at least the four parts used below.
      size_t start = 0;
      for (int bar = 0; bar < 4; ++bar) {
        const size_t found = textLine.find('|', start);
        if (found == std::string::npos) f.Refuse("texte du dessin incomplet");
        start = found + 1;
      }
      text.x = ReadFileReal(parts[0]);
      text.y = ReadFileReal(parts[1]);
      text.h = ReadFileReal(parts[2]);
      text.phi = ReadFileReal(parts[3]);
      // For "1|2|3.5|0|A|B||" the rest is "A|B||", and dropping the closing bars gives "A|B".
      std::string rest = textLine.substr(start);
      if (rest.ends_with("||")) rest.resize(rest.size() - 2);
      text.text = Cut(rest, kDrawingTextLength);
    }
  }
}

void Documents(TDataFileFields& f, TDocumentation& doc) {
  f.Marker(kDocumentsHeading);
  // Each link is two path lines followed by an entry rule.
  f.Count(doc.links.count, kDocumentLinkCount);
  f.Filler(kListRule);
  for (int k = 1; k <= doc.links.count; ++k) {
    f.Text(doc.links[k].program, kDocumentPathLength);
    f.Text(doc.links[k].file, kDocumentPathLength);
    f.Filler(kEntryRule);
  }
}

// What a file that ends early leaves out keeps its initial value.
void TailDefaults(TShaftModel& m) {
  // Without this reset, values a shorter file omits would keep whatever the model held before
  // reading; drawingName2 and Rux3Key are cleared rather than copied from the initial model.
  const TShaftModel initial;
  m.Title.drawingName2.clear();
  m.Material.MaterialSource = initial.Material.MaterialSource;
  m.DrawingSettings.custom = initial.DrawingSettings.custom;
  m.DrawingSettings.textHeight = initial.DrawingSettings.textHeight;
  m.DrawingSettings.spacing = initial.DrawingSettings.spacing;
  m.Material.Rz = initial.Material.Rz;
  m.Material.Kv = initial.Material.Kv;
  m.ReservedValue = initial.ReservedValue;
  m.ReservedCode = initial.ReservedCode;
  m.Material.Rux3Key.clear();
  m.Settings.FiniteElementModes = initial.Settings.FiniteElementModes;
  // Files from before conical bores: the bore ends as it starts.
  for (int i = 1; i <= m.SectionCount; ++i) m.Sections[i].Din = m.Sections[i].Di0;
}

// The last block grew line by line over the versions: a file may end
// before any of its lines.
void Tail(TDataFileFields& f, TShaftModel& m) {
  // Every line is guarded by AtEnd, so the file may stop before any of them and the rest keep the
  // values from TailDefaults.
  const int n = m.SectionCount;
  if (f.AtEnd()) return;
  f.Text(m.Title.drawingName2, kDrawingName2Length);
  if (f.AtEnd()) return;
  f.Code16(m.Material.MaterialSource);
  if (f.AtEnd()) return;
  f.Boolean(m.DrawingSettings.custom);
  for (Real* v : {&m.DrawingSettings.textHeight, &m.DrawingSettings.spacing, &m.Material.Rz,
                  &m.Material.Kv, &m.ReservedValue}) {
    if (f.AtEnd()) return;
    f.Number(*v);
  }
  if (f.AtEnd()) return;
  f.Code16(m.ReservedCode);
  if (f.AtEnd()) return;
  f.Text(m.Material.Rux3Key, kRux3KeyLength);
  for (int i = 1; i <= n; ++i) {
    if (f.AtEnd()) return;
    f.Number(m.Sections[i].Din);
  }
  if (f.AtEnd()) return;
  f.Boolean(m.Settings.FiniteElementModes);
}

}  // namespace

void VisitDataFile(TDataFileFields& f, TShaftModel& m, TDocumentation& doc,
                   const TSettings& settings) {
  const std::string rule(kHeaderRuleLength, '-');
  // On reading, all five header lines are skipped without checks, so the version line is not
  // compared.
  f.Filler(rule);
  f.Filler(std::string(kProgramTitle) + "   " + Oem("fichier de données d'arbre"));
  f.Filler("Version 18.2   zod9");
  f.Filler("mm  N  N/mm  Nmm  kg  kgm2  kg/dm3  N/mm2  1/s  W  degres");
  f.Filler(rule);
  f.Text(m.Title.headerLine, kTitleLineLength);
  f.Text(m.Title.info1, kTitleLineLength);
  f.Text(m.Title.info2, kTitleLineLength);

  Heading(f, "Shaft");
  // The section count comes before its sections and is bounded by kMaxSections; the reader stops
  // on a count outside 0..capacity.
  f.Count(m.SectionCount, kMaxSections);
  for (int i = 1; i <= m.SectionCount; ++i) {
    TShaftSection& s = m.Sections[i];
    f.Number(s.x0);
    f.Number(s.De0);
    f.Number(s.Di0);
    // A constant "0" line sits between Di0 and Rn; the reader skips it.
    f.Filler("0");
    f.Number(s.Rn);
  }
  f.Marker("Length");
  f.Number(m.TotalLength);

  Heading(f, "Radial Forces");
  f.Count(m.PointForces.count, kMaxPointForces);
  for (TPointForce& p : m.PointForces) {
    f.Number(p.F);
    f.Number(p.x);
    f.Number(p.w);
  }
  Heading(f, "Path Load");
  f.Count(m.LineLoads.count, kMaxLineLoads);
  for (TLineLoad& q : m.LineLoads) {
    f.Number(q.q);
    f.Number(q.x1);
    f.Number(q.x2);
    f.Number(q.w);
  }
  Heading(f, "Bending Moment");
  f.Count(m.BendingMoments.count, kMaxBendingMoments);
  for (TBendingMomentLoad& b : m.BendingMoments) {
    f.Number(b.Mb);
    f.Number(b.x);
    f.Number(b.w);
  }
  Heading(f, "Torque");
  f.Count(m.Torques.count, kMaxTorques);
  for (TTorqueLoad& t : m.Torques) {
    f.Number(t.T);
    f.Number(t.x);
  }
  Heading(f, "Axial Load");
  f.Count(m.AxialForces.count, kMaxAxialForces);
  for (TAxialForceLoad& a : m.AxialForces) {
    f.Number(a.Fx);
    f.Number(a.x);
  }

  TSupportSet& sup = m.Supports;
  Heading(f, "Bearings");
  // Kind decides further down whether the blocks of bearings 4 and 5 are present.
  f.Code16(sup.Kind);
  f.Number(sup.xA);
  f.Number(sup.xB);
  f.Number(sup.xClamp);

  TMaterial& mat = m.Material;
  Heading(f, "Material");
  f.Text(mat.Name, kMaterialNameLength);
  f.Number(mat.E);
  f.Number(mat.SurfaceOk);
  f.Number(mat.EtaK);
  f.Filler(kShortRule);
  f.Number(m.WorkValue);
  for (int i = 0; i < 4; ++i) f.Filler(kShortRule);

  f.Number(m.Drive.Power);
  f.Number(m.Drive.Speed);
  f.Code16(m.Drive.RotationSense);
  f.Count(m.GearLoads.count, kMaxGearLoads);
  for (TGearLoad& g : m.GearLoads) {
    for (Real* v : {&g.AlphaN, &g.BetaH, &g.d, &g.a, &g.u, &g.b, &g.x}) f.Number(*v);
    f.Code16(g.HelixHand);
    for (Real* v : {&g.dw, &g.Ft, &g.Fx, &g.Fr, &g.Mt}) f.Number(*v);
  }
  // Values of one gear load are spread over separate passes (here and at PhiPos), so every pass
  // must keep the same gear order.
  for (TGearLoad& g : m.GearLoads) f.Code16(g.DriveKind);
  f.Number(mat.G);

  f.Count(m.AddedMasses.count, kMaxAddedMasses);
  for (TAddedMass& a : m.AddedMasses) {
    for (Real* v : {&a.De, &a.Di, &a.b, &a.rho, &a.m, &a.J, &a.x}) f.Number(*v);
  }
  for (TGearLoad& g : m.GearLoads) f.Number(g.PhiPos);

  Heading(f, "Kerbzonen");
  f.Count(m.NotchZones.count, kMaxNotchZones);
  for (TNotchZone& z : m.NotchZones) {
    for (Real* v : {&z.BetaK, &z.BetaKb, &z.BetaKt, &z.x1, &z.x2}) f.Number(*v);
  }

  Heading(f, "Faktoren");
  f.Code16(mat.Hypothesis);
  f.Number(mat.Alpha0);
  f.Filler("0");
  // BearingArrangement appears twice; on reading, the later line decides the value.
  f.Code16(sup.BearingArrangement);
  BearingBlock(f, sup.Bearings[1], 1);
  BearingBlock(f, sup.Bearings[2], 2);
  f.Number(mat.rho);
  f.Text(m.Title.drawingName, kDrawingNameLength);
  f.Text(m.Title.drawingNumber, kDrawingNumberLength);
  f.Code16(sup.Bearings[1].Clearance);
  f.Code16(sup.Bearings[2].Clearance);
  f.Code16(sup.BearingArrangement);
  f.Number(sup.AngleA);
  f.Number(sup.PitchDiaA);
  f.Number(sup.AngleB);
  f.Number(sup.PitchDiaB);
  f.Code16(m.GearInputMode);

  // One end diameter per section, read against the section count visited at the top.
  for (int i = 1; i <= m.SectionCount; ++i) f.Number(m.Sections[i].Den);

  TCalcSettings& set = m.Settings;
  f.Code16(set.StressMode);
  f.Integer(mat.RecordNo);
  f.Boolean(set.ShaftWeightAsLineLoad);
  f.Boolean(set.StepsAsMasses);
  f.Number(sup.xC);
  BearingBlock(f, sup.Bearings[3], 3);
  f.Code16(sup.Bearings[3].Clearance);
  f.Boolean(set.TorsionalVibrations);
  f.Boolean(m.ShowLoadValues);
  for (int k = 1; k <= 3; ++k) f.Code16(sup.Bearings[k].A23Mode);

  Names(f, m.PointForces);
  Names(f, m.LineLoads);
  Names(f, m.BendingMoments);
  Names(f, m.Torques);
  Names(f, m.AxialForces);
  Names(f, m.NotchZones);
  Names(f, m.AddedMasses);

  // Kind 5 adds the block of bearing 4, kind 6 those of bearings 4 and 5; for other kinds these
  // blocks are absent from the file.
  if (sup.Kind == 5 || sup.Kind == 6) {
    f.Number(sup.xD);
    BearingBlock(f, sup.Bearings[4], 4);
  }
  if (sup.Kind == 6) {
    f.Number(sup.xE);
    BearingBlock(f, sup.Bearings[5], 5);
  }

  // The A23Mode lines of bearings 4 and 5 come for every support kind, present block or not.
  f.Code16(sup.Bearings[4].A23Mode);
  f.Code16(sup.Bearings[5].A23Mode);
  f.Number(set.Eps);
  f.Integer(set.SegmentCount);
  f.Code16(set.ShearMode);
  f.Boolean(set.MassWeightAsLineLoad);
  f.Code16(set.TorqueLoadKind);
  f.Code16(set.AxialLoadKind);
  f.Boolean(set.BendingVibrations);
  f.Boolean(set.Dunkerley);
  f.Boolean(set.DynamicDeflection);
  f.Integer(set.DynamicPasses);
  f.Boolean(set.ResonanceDamping);
  f.Number(set.Damping);
  f.Boolean(set.RespectStiffness);
  for (Real* v : {&sup.cA, &sup.cB, &sup.cC, &sup.cD, &sup.cE}) f.Number(*v);
  f.Boolean(set.Buckling);

  // Older files end here or after one of the following blocks.
  if (f.Reading()) TailDefaults(m);
  // DutyCycleTail is still visited whichever block the file ends after.
  if (f.AtEnd()) return DutyCycleTail(f, m);
  ChangeHistory(f, doc, settings);
  if (f.AtEnd()) return DutyCycleTail(f, m);
  Documents(f, doc);
  Tail(f, m);
  DutyCycleTail(f, m);
}

}  // namespace zod9
