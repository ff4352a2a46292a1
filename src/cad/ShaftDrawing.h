#pragma once
// Drawings of the shaft: the outline with fillets, bores, centre line,
// attached masses and dimensions, and the shaft with its rolling bearings
// inserted as blocks at the supports.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

// Drawing kinds.
inline constexpr int kDrawShaft = 1;
inline constexpr int kDrawBearingA = 2;  // .. 6 for bearing E
inline constexpr int kDrawShaftWithBearings = 10;
inline constexpr int kDrawShaftWithBearingsOnScreen = 11;  // plain shaft when bearings are missing

// Dimensioning modes 1..7 of the "cotage" list; 0 none, -1 ask.
inline constexpr int kDimensionModeCount = 7;
inline constexpr int kAskDimensionMode = -1;

struct TShaftExtents {
  Real Dmax = 0.1L;
  Real xmin = 1e30L;
  Real xmax = 0;
};
TShaftExtents ShaftExtents(const TDrawingJob& job);

// The "cotage" choice, preselecting and updating the last mode. False when cancelled.
bool AskDimensionMode(const TDrawingJob& job, int& mode);

// device 0 asks for the output device.
void DrawShaft(const TDrawingJob& job, int device, int kind, int mode);
// clearance: the diameter the length and coordinate dimensions keep
// outside of when more than the shaft is drawn on it (the bearings' outer
// diameter); below Dmax the shaft alone counts.
void DrawShaftOutline(const TDrawingJob& job, int mode, Real Dmax, Real xmin, Real xmax, Real yAxis,
                      Real clearance = 0);
// The outer (or bore) contour of one section between its neighbours.
void DrawSectionContour(const TDrawingJob& job, Real xStart, Real xEnd, Real yAxis, Real De0Prev,
                        Real DenPrev, Real De0, Real Den, Real De0Next, Real rPrev, Real r);

// The unattended drawing of index 1..8 on a file device (1 DXF, 2 IGES,
// 5 TXT); other devices and indexes produce nothing. False when the drawing
// was refused or could not be written.
bool ProduceDrawing(const TDrawingJob& job, int device, int index);

// The values of the drawing settings dialog, lengths in the display unit.
struct TCadSettingsValues {
  bool showLoadValues = false;
  bool custom = false;  // false "Réglage standard", true "Configurer les dimensions"
  Real textHeight = 0;
  Real spacing = 0;
};
TCadSettingsValues LoadCadSettings(const TDrawingJob& job);
// Stores the four values; a text height or spacing that is not positive
// keeps the stored one.
void StoreCadSettings(const TDrawingJob& job, const TCadSettingsValues& values);

}  // namespace zod9
