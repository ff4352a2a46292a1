/*
 * Sets up the list editor for the shaft sections through callbacks that count, copy, show, edit,
 * insert and delete entries. An insert or a delete asks, through AskOption, whether the
 * neighbouring section or the whole shaft absorbs the change, then lets the section rules
 * rearrange the starts. Three extra buttons (groove, through bore and discretise) each prompt for
 * input. The groove and discretise buttons refuse a result beyond kMaxSections, then change the
 * model through the section rules, setting Modified only when a rule reports a change, while a
 * through bore always sets it.
 */
#include "shell/edit/SectionEditor.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "db/GrooveTable.h"
#include "messages/HelpNumbers.h"
#include "messages/Messages.h"
#include "model/SectionRules.h"
#include "platform/ValuePrompts.h"
#include "shell/Workspace.h"
#include "shell/edit/ListEditor.h"
#include "shell/edit/SectionDialog.h"

namespace zod9 {

namespace {

// One of the two options of the question; option 1 needs a section before i.
int AskOption(Workspace& ws, const std::string& prompt, int i, const std::string& first,
              const std::string& second) {
  // Builds the list in order. With i 1, only option 2 is offered, as entry 1. With i 3, entry 1
  // names section 2 and gives option 1, and entry 2 gives option 2.
  int count = 0;
  int options[2] = {0, 0};
  if (i > 1) {
    SetChoice(ws, ++count, Oem(Tr(first)) + std::to_string(i - 1));
    options[count - 1] = 1;
  }
  SetChoice(ws, ++count, Oem(Tr(second)));
  options[count - 1] = 2;
  // Preselects the last entry when the total length is not kept or only one entry exists;
  // otherwise it preselects the first.
  int index = ws.model.KeepTotalLength == 2 || count == 1 ? count : 1;
  ws.messages.HelpNumber = prompt == "saisir" ? help::SectionInsert : help::SectionDelete;
  SelectFromList(ws, Oem(Tr(prompt)), count, index);
  // An abort or an index outside the list returns 0, which means no option.
  if (ws.messages.AbortFlag || index < 1 || index > count) return 0;
  return options[index - 1];
}

// One list line per section; the length is taken from the start of the next section.
std::string SectionLine(const Workspace& ws, int i) {
  const TSettings& s = ws.settings;
  const TShaftModel& m = ws.model;
  const TShaftSection& c = m.Section(i);
  return "x" + EntryNumber(i) + "= " + FormatLengthSig(s, c.x0) +
         "  De0=" + FormatLengthSig(s, c.De0) + "  Den=" + FormatLengthSig(s, c.Den) +
         "  Di0=" + FormatLengthSig(s, c.Di0) + "  Din=" + FormatLengthSig(s, c.Din) +
         "  r=" + FormatLengthSig(s, c.Rn) +
         "  l=" + FormatLengthSig(s, m.Section(i + 1).x0 - c.x0);
}

// The key of the groove table: the diameter with one decimal point, whatever
// the decimal setting.
std::string GrooveKey(const TSettings& s, Real d) {
  // A copy of the settings with the separator and decimals forced, so the key does not follow the
  // user's number format. It is formatted to width 4 with one decimal.
  TFormatSettings point = s;
  point.DecimalSeparator = 1;
  point.DecimalsSetting = 3;
  return FormatFixed(point, d, 4, 1);
}

void RefuseTooComplex(Workspace& ws) {
  ShowError(ws, CapacityMessage(TModelList::Sections));
  // Sets AbortFlag after the message, so the caller sees the action as aborted.
  ws.messages.AbortFlag = true;
}

}  // namespace

void GrooveButton(Workspace& ws) {
  TShaftModel& m = ws.model;
  if (m.SectionCount < 1) return;
  SetChoice(ws, 1, Oem(Tr("à gauche (x min)")));
  SetChoice(ws, 2, Oem(Tr("à droite (x max)")));
  // Preselects the left side; any answer other than 2 counts as left.
  int side = 1;
  ws.messages.HelpNumber = help::SectionGroove;
  SelectFromList(ws, Oem(Tr("coordonnée X fixe")), 2, side);
  if (ws.messages.AbortFlag) return;
  const bool left = side != 2;
  const Real x0 = m.Section(1).x0;
  Real x = x0;
  // The groove position is limited to the shaft, from the first start to that start plus the total
  // length.
  ReadLength(ws, Oem(Tr("insérer une rainure à la position x = ")), x, x0, x0 + m.TotalLength);
  if (ws.messages.AbortFlag) return;
  const Real d = GrooveShaftDiameter(m, x, left);
  TGroove groove;
  const std::string key = GrooveKey(ws.settings, d);
  if (!LookupGroove(ws.table, ws, ws.settings, key, groove)) {
    // AbortFlag is cleared before the message, so a missing table entry only informs the user and
    // does not abort.
    ws.messages.AbortFlag = false;
    ShowMessageText(ws,
                    Oem(Placed(Tr("Pas de données pour D = \"%1\""), {FormatSig(ws.settings, d)})));
    return;
  }
  const int added = GrooveSectionsNeeded(m, x, groove.width, left);
  // 0 added sections means the groove would span more than one section.
  if (added == 0) {
    ShowError(ws, Oem(Tr("la rainure doit se trouver dans un seul gradin !")));
    return;
  }
  // The capacity check comes before any change, so a refused groove leaves the model untouched.
  if (m.SectionCount + added > kMaxSections) {
    RefuseTooComplex(ws);
    return;
  }
  if (InsertGroove(m, x, groove.width, groove.grooveDiameter, left)) m.Modified = true;
}

void ThroughBoreButton(Workspace& ws) {
  TShaftModel& m = ws.model;
  if (m.SectionCount < 1) return;
  const Real smallest = SmallestOuterDiameter(m);
  Real d = m.Section(1).Di0;
  ws.messages.HelpNumber = help::SectionBore;
  ReadLength(ws, Oem(Tr("Diamètre du forage complet")), d, 0, smallest);
  if (ws.messages.AbortFlag) return;
  // A bore as wide as the shaft somewhere would leave no wall there.
  if (d >= smallest && d > 0) {
    ShowError(ws, Oem(Tr("Diamètre du forage complet")) + " < " +
                      FormatLengthSig(ws.settings, smallest) + " " + LengthUnit(ws.settings) +
                      " !");
    return;
  }
  SetThroughBore(m, d);
  m.Modified = true;
}

void DiscretiseButton(Workspace& ws) {
  TShaftModel& m = ws.model;
  if (m.SectionCount < 1 || !(m.TotalLength > 0)) return;
  const Real L = m.TotalLength;
  // For example, L 1234 gives round(123.4) = 123, which is above 2% (24.68). The lower bound
  // applies only when L/10 rounds below 0.02·L.
  Real maxLength = std::round(L / 10);
  if (maxLength < 0.02L * L) maxLength = 0.02L * L;
  ws.messages.HelpNumber = help::SectionDiscretise;
  ReadLength(ws, Oem(Tr("Longueur Max. du tronc de l'arbre")), maxLength, 0.02L * L, L);
  if (ws.messages.AbortFlag) return;
  // The split is counted first and refused as a whole if it would exceed kMaxSections.
  if (SectionsAfterSplit(m, maxLength) > kMaxSections) {
    RefuseTooComplex(ws);
    return;
  }
  if (SplitLongSections(m, maxLength)) m.Modified = true;
}

void EditSections(Workspace& ws) {
  TShaftModel& m = ws.model;
  TListEditorSetup setup;
  setup.list = TModelList::Sections;
  setup.title = Oem(Tr("gradins d'arbre"));
  setup.helpNumber = help::SectionList;
  setup.insertQuestion = Oem(Tr("Insérer devant quelle partie?"));
  setup.deleteQuestion = Oem(Tr("Choisir le gradin pour l'effacer  ..."));
  setup.extraButtons = {Oem(Tr("rainure DIN471")), Oem(Tr("forage complet")),
                        Oem(Tr("Discretiser"))};
  setup.endMarker = true;
  // These lambdas hold references to ws and m, so they are valid only while RunListEditor runs.
  setup.count = [&m] { return m.SectionCount; };
  setup.setCount = [&m](int n) { m.SectionCount = n; };
  setup.copy = [&m](int to, int from) { m.Section(to) = m.Section(from); };
  setup.line = [&ws](int i) { return SectionLine(ws, i); };
  setup.edit = [&ws](int i) {
    if (!EditSectionRecord(ws, i)) return false;
    TShaftSection& s = ws.model.Section(i);
    // Runs only after OK; after "Annuler", the section is not touched.
    if (s.Den == 0) s.Den = s.De0;
    return true;
  };
  TSectionStarts beforeEdit;
  // Wraps the edit so that every edit first records the section starts. The insert handler uses
  // the starts recorded by the most recent edit.
  setup.edit = [&ws, &beforeEdit, edit = setup.edit](int i) {
    beforeEdit = SectionStarts(ws.model);
    return edit(i);
  };
  setup.afterInsert = [&ws, &beforeEdit](int i) {
    const int option = AskOption(ws, "saisir", i, "Diminuer Tronc de l'arbre ", "Allonger l'arbre");
    // Without an answer the shaft cannot make room: the new section goes again.
    if (option == 0) {
      UndoInsert(ws.model, i, beforeEdit);
      return;
    }
    ApplyInsertOption(ws.model, i, beforeEdit, option);
    ws.model.Modified = true;
  };
  setup.deleteEntry = [&ws](int i) {
    const int option =
        AskOption(ws, "Supprimer", i, "allonger Tronc de l'arbre ", "Réduire l'arbre");
    // Without an option, the deletion is declined and reported as false.
    if (option == 0) return false;
    DeleteSection(ws.model, i, option);
    ws.model.Modified = true;
    return true;
  };
  setup.extra = [&ws](int action) {
    // Action 6 is the groove, 7 the through bore and 8 discretisation, matching the order of
    // extraButtons.
    if (action == 6) GrooveButton(ws);
    if (action == 7) ThroughBoreButton(ws);
    if (action == 8) DiscretiseButton(ws);
  };
  RunListEditor(ws, setup);
}

}  // namespace zod9
