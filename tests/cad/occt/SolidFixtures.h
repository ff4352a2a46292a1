#pragma once
// Solids made with OpenCASCADE for the STEP and IGES import: a closed
// profile in the half plane (z along the axis, r across it) turned about
// the z axis, a keyway cut from it, and the files written as a CAD system
// would write them.

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <cmath>
#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <string>
#include <vector>

namespace zod9::test {

// A profile drawn point by point: straight pieces and arcs given by their
// centre (less than a half circle each).
class TSolidProfileDrawing {
 public:
  TSolidProfileDrawing(double z, double r) : z_(z), r_(r), startZ_(z), startR_(r) {}

  TSolidProfileDrawing& LineTo(double z, double r) {
    wire_.Add(BRepBuilderAPI_MakeEdge(At(z_, r_), At(z, r)).Edge());
    z_ = z;
    r_ = r;
    return *this;
  }
  TSolidProfileDrawing& ArcTo(double z, double r, double cz, double cr) {
    const double radius = std::hypot(z_ - cz, r_ - cr);
    double mz = (z_ + z) / 2 - cz, mr = (r_ + r) / 2 - cr;
    const double l = std::hypot(mz, mr);
    mz = cz + radius * mz / l;
    mr = cr + radius * mr / l;
    wire_.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(At(z_, r_), At(mz, mr), At(z, r)).Value())
                  .Edge());
    z_ = z;
    r_ = r;
    return *this;
  }
  // Closes the profile and turns it once about the z axis.
  TopoDS_Shape Turned() {
    if (z_ != startZ_ || r_ != startR_) LineTo(startZ_, startR_);
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire_.Wire(), true).Face();
    return BRepPrimAPI_MakeRevol(face, gp::OZ(), 2 * M_PI).Shape();
  }

 private:
  static gp_Pnt At(double z, double r) { return gp_Pnt(r, 0, z); }

  BRepBuilderAPI_MakeWire wire_;
  double z_, r_, startZ_, startR_;
};

// A shaft of 230 mm: a 2 mm chamfer, D40 with an R2 fillet into the D50
// shoulder at 60, a cone D50 to D45 from 120 to 150, a face down to D30
// with an R2 fillet, a blind D10 bore from the end back to 180, and a cone
// D30 to D20 from 200 to the end.
inline TopoDS_Shape TurnedShaft() {
  TSolidProfileDrawing p(0, 0);
  p.LineTo(0, 18)
      .LineTo(2, 20)
      .LineTo(58, 20)
      .ArcTo(60, 22, 58, 22)
      .LineTo(60, 25)
      .LineTo(120, 25)
      .LineTo(150, 22.5)
      .LineTo(150, 17)
      .ArcTo(152, 15, 152, 17)
      .LineTo(200, 15)
      .LineTo(230, 10)
      .LineTo(230, 5)
      .LineTo(180, 5)
      .LineTo(180, 0);
  return p.Turned();
}

// The same with a feather key slot 14 wide and 5.5 deep in the D50 from
// z = 70 to 110, square ended.
inline TopoDS_Shape ShaftWithKeyway() {
  const TopoDS_Shape slot = BRepPrimAPI_MakeBox(gp_Pnt(19.5, -7, 70), gp_Pnt(40, 7, 110)).Shape();
  return BRepAlgoAPI_Cut(TurnedShaft(), slot).Shape();
}

inline TopoDS_Shape Box() {
  return BRepPrimAPI_MakeBox(100, 40, 30).Shape();
}

// Two plain cylinders beside each other in one file.
inline TopoDS_Shape TwoShafts() {
  TopoDS_Compound both;
  BRep_Builder builder;
  builder.MakeCompound(both);
  builder.Add(both,
              TSolidProfileDrawing(0, 0).LineTo(0, 10).LineTo(100, 10).LineTo(100, 0).Turned());
  builder.Add(both,
              TSolidProfileDrawing(150, 0).LineTo(150, 10).LineTo(250, 10).LineTo(250, 0).Turned());
  return both;
}

// A lone face: a surface model with no solid.
inline TopoDS_Shape LoneFace() {
  BRepBuilderAPI_MakeWire w;
  w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)).Edge());
  w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0)).Edge());
  w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(10, 10, 0), gp_Pnt(0, 0, 0)).Edge());
  return BRepBuilderAPI_MakeFace(w.Wire()).Face();
}

inline void QuietKernel() {
  Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
}

inline bool WriteStep(const TopoDS_Shape& shape, const std::string& path) {
  QuietKernel();
  STEPControl_Writer writer;
  Interface_Static::SetCVal("write.step.schema", "AP214IS");
  if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone) return false;
  return writer.Write(path.c_str()) == IFSelect_RetDone;
}

// IGES as solids (the B-rep entities) or as loose trimmed surfaces.
inline bool WriteIges(const TopoDS_Shape& shape, const std::string& path, bool brep = true) {
  QuietKernel();
  IGESControl_Controller::Init();
  IGESControl_Writer writer("MM", brep ? 1 : 0);
  if (!writer.AddShape(shape)) return false;
  writer.ComputeModel();
  return writer.Write(path.c_str());
}

}  // namespace zod9::test
