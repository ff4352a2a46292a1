#pragma once
// The 3D view of the shaft: an axonometric projection of its sections as
// meshes with the user's point forces and line loads. The screen and the
// plot file get the projection through the diagram layer; DXF, IGES and
// TXT files get true 3D lines.

#include <array>
#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TDrawingJob;

// Projection coefficients (cx, sx), (cy, sy), (cz, sz) and the 3D pen.
struct TView3D {
  std::array<Real, 3> c{1, 0, 0};
  std::array<Real, 3> s{0, 1, 0};
  Real penX = 0;
  Real penY = 0;
  Real penZ = 0;
};

// What the session keeps of the 3D view beyond its angles: whether the
// screen view was set up already (it asks for the angles once), the
// picture on the screen, and the camera a mouse drag turns.
struct TView3DSession {
  bool anglesChosen = false;
  int screenGeneration = -1;  // the display list's generation holding the 3D view
  // The camera: screen right and screen up as unit vectors in shaft
  // coordinates, and the angles it gave last; other angles (typed in a
  // dialog) are fitted with a new camera.
  bool hasCamera = false;
  std::array<Real, 3> right{};
  std::array<Real, 3> up{};
  std::array<Real, 3> cameraAngles{};
};

// The default view about x, y and z, degrees.
inline constexpr std::array<Real, 3> kDefaultViewDegrees{-15, 90, 210};

// Coefficients of view angles (radians); an angle of -360 degrees
// suppresses its axis.
TView3D ProjectionOf(const std::array<Real, 3>& angles);
// False when the angles put all three axes on one line (or one is not a
// number): such a view has no width or no height.
bool ViewAnglesUsable(const std::array<Real, 3>& angles);
void Project3D(const TView3D& view, Real x, Real y, Real z, Real& u, Real& v);

// The "Coordinate System" dialog on the stored angles; false when cancelled
// (AbortFlag set).
bool EditViewAngles(const TDrawingJob& job);

void Line3D(const TDrawingJob& job, TView3D& view, Real x1, Real y1, Real z1, Real x2, Real y2,
            Real z2);
void MoveTo3D(const TDrawingJob& job, TView3D& view, Real x, Real y, Real z);
void LineTo3D(const TDrawingJob& job, TView3D& view, Real x, Real y, Real z);
void Text3D(const TDrawingJob& job, const TView3D& view, const std::string& text, Real x, Real y,
            Real z);
// A circle in the plane of constant x around (y, z); n = 0 gives 72 segments.
void Circle3D(const TDrawingJob& job, TView3D& view, int n, Real x, Real y, Real z, Real r);
// The mesh of a cone frustum on the x axis: both circles and the generators.
void Frustum3D(const TDrawingJob& job, TView3D& view, int n, Real r1, Real r2, Real x1, Real x2);

// The view's angles (angles not all 0 replace the stored ones), the
// projection, the diagram window around the rounded ranges and, on the
// screen and the plot file, title, axes, ticks and grid. ranges: xmin,
// xmax, ymin, ymax, zmin, zmax.
TView3D Draw3DFrame(const TDrawingJob& job, const std::string& title,
                    const std::array<Real, 3>& angles, const std::array<Real, 6>& ranges);

// The 3D view of the shaft on a device (0 asks). On the screen the angles
// are asked the first time of the session only (when the configuration
// asks for them at all); later views keep the last angles, which a drag
// turns. A file output asks each time, pre-filled with the last angles.
void DrawShaft3D(const TDrawingJob& job, int device);

// Turns the view as a camera turned about the screen's vertical by yaw
// and about its horizontal by pitch (radians). An axis that comes to
// point at the viewer is suppressed. False, angles kept, when the turned
// view would have no width or height.
bool TurnView3D(TView3DSession& session, std::array<Real, 3>& angles, Real yaw, Real pitch);

// A mouse drag over the screen's 3D view: turns it and draws it again.
// False when the screen does not show the 3D view.
bool TurnScreenView3D(const TDrawingJob& job, Real yaw, Real pitch);

}  // namespace zod9
