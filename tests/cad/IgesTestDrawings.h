#pragma once
// The table of drawings the IGES files are checked on: the sample with
// every primitive, every drawing of the shipped examples, and a shaft with
// bearings of every type and arrangement. Each drawing is made on the IGES,
// TXT and DXF devices alike, so that the files can be compared.

#include <filesystem>
#include <string>
#include <vector>

#include "cad/ShaftDrawing.h"
#include "cad/ShaftDrawingTestSupport.h"
#include "platform/BatchUi.h"
#include "shell/CommandLine.h"
#include "support/ExampleRun.h"

namespace zod9::test {

struct TIgesCase {
  std::string name;
  std::string iges;  // content of the IGES file
  std::string txt;   // the text drawing file of the same drawing
  std::string dxf;   // path of the DXF file of the same drawing
};

inline const std::vector<std::string>& ExampleModels() {
  static const std::vector<std::string> models{"gearbox_input_shaft", "stepped_hollow_shaft",
                                               "cantilever", "line_shaft_three_supports",
                                               "fan_shaft_with_masses"};
  return models;
}

// A shaft on bearings A and B of one type; the tapered roller bearings in
// the given arrangement.
inline void ShaftOnBearings(Workspace& ws, int type, int arrangement) {
  struct TType {
    const char* designation;
    Real d, D, B, r, d1, D1, r2;
  };
  static const TType types[9] = {{},
                                 {"6207", 35, 72, 17, 1.1L, 46.9L, 62.7L, 0},
                                 {"1207", 35, 72, 17, 1.1L, 44, 0, 0},
                                 {"HK3520", 35, 42, 20, 0.8L, 0, 0, 0},
                                 {"NK35/20", 35, 50, 20, 1, 0, 0, 0.5L},
                                 {"NUP207", 35, 72, 17, 1.1L, 0, 0, 0.6L},
                                 {"30207", 35, 72, 18.25L, 1.5L, 0, 0, 0},
                                 {"22207", 35, 72, 23, 1.1L, 0, 0, 0},
                                 {"7207", 35, 72, 17, 1.1L, 44, 61, 0.6L}};
  const TType& t = types[type];
  TShaftModel& m = ws.model;
  SetSections(m, {{40, 35, 35, 0, 0, 1}, {120, 50, 50, 0, 0, 2}, {40, 35, 35, 0, 0, 0}});
  m.Supports.Kind = 2;
  m.Supports.xA = 20;
  m.Supports.xB = 180;
  m.Supports.BearingArrangement = static_cast<Code>(arrangement);
  // Drawings are made of models the calculation takes: nominal stresses,
  // which need no strength of the material.
  m.Settings.StressMode = 1;
  for (int k : {1, 2}) {
    SetBearing(m.Supports.Bearings[k], type, t.designation, t.d, t.D, t.B, t.r, t.d1, t.D1, t.r2);
  }
}

// Draws index on the IGES, TXT and DXF devices in batch mode; false when
// the drawing was refused on any of them.
inline bool DrawOnThreeDevices(Workspace& ws, TTempDir& dir, const std::string& name, int index,
                               TIgesCase& out) {
  ws.settings.TempDir = dir.Dir();
  ws.shell.fileDirectory = dir.Dir();
  ws.shell.currentFileName = name;
  ws.shell.cadBatchMode = true;
  bool drawn = true;
  for (int device : {cdIges, cdTxt, cdDxf}) drawn = ProduceDrawing(ws, device, index) && drawn;
  ws.shell.cadBatchMode = false;
  out = {name + " " + std::to_string(index), dir.Read(name + ".igs"), dir.Read(name + ".txt"),
         dir.File(name + ".dxf")};
  return drawn;
}

// Every drawing of the table, written into dir.
inline std::vector<TIgesCase> MakeIgesCases(TTempDir& dir) {
  std::vector<TIgesCase> cases;
  {
    TCadFixture f;
    for (const auto& [device, file] :
         {std::pair{cdIges, "sample.igs"}, {cdTxt, "sample.txt"}, {cdDxf, "sample.dxf"}}) {
      f.Open(device, file);
      DrawSample(f.ws);
    }
    cases.push_back({"sample", f.dir.Read("sample.igs"), f.dir.Read("sample.txt"), ""});
  }
  for (const std::string& model : ExampleModels()) {
    for (int index = 1; index <= 8; ++index) {
      const std::string prefix = model + std::to_string(index);
      const std::string parameter = ":" + std::to_string(index);
      if (RunExampleCad(dir, model, "/CAD2" + parameter) != 0) continue;
      std::filesystem::rename(dir.File(model + ".igs"), dir.File(prefix + ".igs"));
      RunExampleCad(dir, model, "/CAD5" + parameter);
      std::filesystem::rename(dir.File(model + ".txt"), dir.File(prefix + ".txt"));
      RunExampleCad(dir, model, "/CAD1" + parameter);
      std::filesystem::rename(dir.File(model + ".dxf"), dir.File(prefix + ".dxf"));
      cases.push_back({model + " /CAD2" + parameter, dir.Read(prefix + ".igs"),
                       dir.Read(prefix + ".txt"), dir.File(prefix + ".dxf")});
    }
  }
  for (int type = 1; type <= 8; ++type) {
    for (int arrangement : type == 6 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1}) {
      ScriptedUi ui;
      Workspace ws(ui);
      ShaftOnBearings(ws, type, arrangement);
      const std::string name = "bearings" + std::to_string(type) + std::to_string(arrangement);
      TIgesCase c;
      if (DrawOnThreeDevices(ws, dir, name, 8, c)) cases.push_back(c);
      if (arrangement == 1 && DrawOnThreeDevices(ws, dir, name + "A", 3, c)) cases.push_back(c);
    }
  }
  return cases;
}

}  // namespace zod9::test
