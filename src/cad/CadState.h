#pragma once
// The one drawing state of the program: the device of the open drawing,
// pen, offsets, layer, text style, sheet limits, the screen's display
// list and the diagram mapping. Device, layer and text settings survive
// between drawings, so the next drawing preselects the last device.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/NumberFormat.h"
#include "cad/DiagramFrame.h"
#include "cad/DrawingWindowMapping.h"
#include "cad/Hatch.h"
#include "cad/View3D.h"

namespace zod9 {

struct TCadTarget;
class TDrawingDevice;
class TCadOutputFile;

enum TCadDevice : int {
  cdDxf = 1,
  cdIges = 2,
  cdScreen = 3,
  cdPlot = 4,
  cdTxt = 5,
  cdSvg = 6,
};

// The devices that write a drawing file of their own.
inline bool DrawingFileDevice(int device) {
  return device == cdDxf || device == cdIges || device == cdTxt || device == cdSvg;
}

struct TCadLimits {
  Real xmin = 0;
  Real ymin = 0;
  Real xmax = 160;
  Real ymax = 120;
  Real width = 160;
  Real height = 120;
};

struct TCadState {
  TCadState();
  ~TCadState();
  TCadState(const TCadState&) = delete;
  TCadState& operator=(const TCadState&) = delete;

  int Device = cdScreen;
  // The display list's generation that holds the shaft drawn to scale on the
  // screen (drawing x = position along the shaft, the axis at y = 0).
  int shaftScreenGeneration = -1;
  std::string OutFileName;
  // Appended to the proposed file name by a drawing of a series (diagram
  // pages), whose file is then not overwritten without asking.
  std::string OutFileSuffix;
  int DrawingKind = 0;
  int SheetKind = 0;  // 0 drawing, 1 diagram sheet, 2 sheet with title block
  Real PenX = 0;
  Real PenY = 0;
  Real PenZ = 0;
  Real Direction = 0;     // radians
  Real PrevArcAngle = 0;  // radians
  int PolyCount = 1;
  Real OffsetX = 0;
  Real OffsetY = 0;
  int CurLayerNo = 0;
  std::string CurLayerName = "0";
  Real TextHeight = 5;
  Real TextWidthFactor = 1;
  Real TextAngle = 0;    // degrees
  Real TextOblique = 0;  // degrees
  int TextFontKind = 2;  // as last set, to set the style again
  Real TextWidth = 0;
  int AlignH = 0;
  int AlignV = 0;
  Real LineSpacing = 1;
  Real DimScale = 1;
  bool InBlocks = false;
  int BlockLevel = 0;
  Real InsX = 0;
  Real InsY = 0;
  Real InsRot = 0;
  Real InsXScale = 1;
  Real InsYScale = 1;
  TCadLimits Limits;
  int SelectedPlotLine = 1;  // of the plot command lines in the settings

  // The open drawing; no device means no drawing is open.
  std::unique_ptr<TDrawingDevice> device;
  std::unique_ptr<TCadOutputFile> file;
  // Set while a block that could not be created is being defined.
  bool skippingBlock = false;
  // Primitives left out because a coordinate was not a finite number.
  int skippedPrimitives = 0;
  // The logo blocks copied into the plot file, and whether that was done.
  std::vector<std::string> logoBlocks;
  bool logoBlocksDefined = false;

  TDrawingWindow window;  // the screen device's display list and mapping
  TView3DSession view3D;  // the 3D view's camera and whether its angles were asked
  TDiagramMapping diagram;
  THatchState hatch;  // the hatch point list and contour mode

  // The screen's block files of this run; removed with the state.
  std::string blockDirectory;
  // Tests: when set, every drawing goes to the device it makes, not to a file.
  std::function<std::unique_ptr<TDrawingDevice>(const TCadTarget&, int device)> deviceOverride;
};

}  // namespace zod9
