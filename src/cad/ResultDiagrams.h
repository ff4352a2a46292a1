#pragma once
// The result diagrams: a result quantity along the shaft in one plane, as
// the resultant with the direction of the resultant, or in all three planes
// stacked, drawn on a diagram sheet "COURBE CARACTERISTIQUE" of any device.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

struct TStationResult;

// Kinds 1..16 (shear force .. yield safety) and planes 1 x-y, 2 x-z,
// 3 resultant; plane 4 is the stacked page.
inline constexpr int kDiagramKindCount = 16;
inline constexpr int kPlaneAll = 4;

// True for the kinds drawn in every plane (1..5 and 8).
bool DiagramHasPlanes(int kind);
// The stored value of a station (model units, slope in radians).
Real DiagramStationValue(const TStationResult& st, int kind, int plane);
// Stored value times this factor gives the display value (moments in N·m,
// slopes in degrees, lengths, forces and stresses in the display unit).
Real DiagramDisplayFactor(const TDrawingJob& job, int kind);
// Title, y axis label and layer of a diagram.
std::string DiagramTitle(const TDrawingJob& job, int kind, int plane, bool stacked);
std::string DiagramYLabel(const TDrawingJob& job, int kind);
int DiagramLayer(int kind);
// The station whose value starts the curve (the safeties start at 1).
int DiagramFirstStation(int kind);
// Every how many stations a hatch line is drawn.
int DiagramHatchStep(int stationCount);

// One diagram into the current frame of the diagram mapping.
void DrawResultDiagram(const TDrawingJob& job, int plane, int kind, bool stacked);
// The direction of the resultant of kinds 1..5 and 8; nothing for others.
void DrawDirectionDiagram(const TDrawingJob& job, int kind);
// The page of one plane (1, 2) or of the resultant (3) on the device
// (0 asks for it).
void DrawDiagramPage(const TDrawingJob& job, int device, int plane, int kind);
// The three planes stacked on one page.
void DrawDiagramPageAllPlanes(const TDrawingJob& job, int device, int kind);

// The result-diagram menu: the page on the screen, after the calculation
// when needed; a fatal result shows the error list instead.
void ShowResultDiagram(const TDrawingJob& job, int kind, int plane);
// The same without any dialog, for printing and export. False when
// nothing was drawn (cancelled or fatal calculation).
bool DrawResultDiagramDirect(const TDrawingJob& job, int kind, int plane);
// The CAD command: diagrams chosen one after the other, each on the device
// asked for it.
void ChooseResultDiagrams(const TDrawingJob& job);

// The proposed file name suffix of a diagram page ("_M_xy", "_SD", ...).
std::string DiagramFileSuffix(int kind, int plane);

}  // namespace zod9
