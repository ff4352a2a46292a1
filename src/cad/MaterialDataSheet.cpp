/*
 * Builds the text lines of a material's data sheet and draws them as one column on the screen.
 * MaterialDataSheetLines does all the formatting, so DrawMaterialDataSheet only opens the device
 * and writes the lines one after another in a single text style.
 */
#include "cad/MaterialDataSheet.h"

#include "base/CodePage.h"
#include "base/NumberFormat.h"
#include "base/Translation.h"
#include "base/Units.h"
#include "cad/CadDrawing.h"
#include "cad/CadPrimitives.h"
#include "cad/CadState.h"
#include "cad/CadTarget.h"

namespace zod9 {

std::vector<std::string> MaterialDataSheetLines(const TDrawingJob& job, const TMaterial& mat,
                                                const std::string& remark) {
  const TSettings& s = job.settings;
  // Stresses are formatted in the configured unit, with that unit's text appended.
  auto stress = [&s](Real v) { return FormatStressSig(s, v) + " " + StressUnit(s); };
  std::vector<std::string> lines;
  lines.push_back(Oem(Tr("caractéristiques de materiau pour ")) + job.model.Title.drawingName);
  lines.push_back(mat.Name);
  lines.push_back(Oem(Tr("Wst-no..: ")) + mat.MaterialNumber);
  lines.push_back("E = " + stress(mat.E));
  lines.push_back("G = " + stress(mat.G));
  lines.push_back("rho = " + FormatSig(s, mat.rho) + " kg/dm3");
  lines.push_back("Rm = " + stress(mat.Rm));
  lines.push_back("Re = " + stress(mat.Re));
  // Source 4 gets a fixed set of lines: the bending yield value repeats Re, tau tF is 0.577 times
  // Re, and the remark is not added.
  if (mat.MaterialSource == 4) {
    lines.push_back("Sig.zdW = " + stress(mat.SigmaZdW));
    lines.push_back("Sig.bF = " + stress(mat.Re));
    lines.push_back("Sig.bW = " + stress(mat.SigmaBW));
    lines.push_back("tau tF = " + stress(0.577L * mat.Re));
    lines.push_back("tau tW = " + stress(mat.TauTW));
    return lines;
  }
  const std::pair<const char*, Real> values[] = {
      {"sig.W = ", mat.SigmaW},   {"sig.Sch = ", mat.SigmaSch},   {"sig.bF = ", mat.SigmaBF},
      {"sig.bW = ", mat.SigmaBW}, {"sig.bSch = ", mat.SigmaBSch}, {"tau tF = ", mat.TauTF},
      {"tau W = ", mat.TauW},     {"tau sch = ", mat.TauSch}};
  // Other sources list only the strengths greater than zero, in the order of the table above.
  for (const auto& [label, value] : values)
    if (value > 0) lines.push_back(label + stress(value));
  if (!remark.empty()) lines.push_back(remark);
  return lines;
}

void DrawMaterialDataSheet(const TDrawingJob& job, const TMaterial& mat,
                           const std::string& remark) {
  const std::vector<std::string> lines = MaterialDataSheetLines(job, mat, remark);
  CadOpen(job, cdScreen);
  if (job.io.messages.AbortFlag) return;
  CadLimits(job, 0, 0, 210, 297);
  CadTables(job, 0);
  CadBeginEntities(job);
  CadSetTextStyle(job, 2, 0, 5, 4);
  // The lines are written from (20, 270) by CadTextLine in the style set just above.
  CadMoveTo(job, 20, 270);
  for (const std::string& line : lines) CadTextLine(job, line);
  CadClose(job);
}

}  // namespace zod9
