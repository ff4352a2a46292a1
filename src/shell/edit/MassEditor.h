#pragma once
// The list editor of the attached masses and the mass dialog, which derives
// m and J from the dimensions or De and b from m and J.

#include <memory>

#include "model/ShaftModel.h"

namespace zod9 {

struct Workspace;
struct TEntryForm;

void EditMasses(Workspace& ws);
bool EditMassRecord(Workspace& ws, int i);
// The mass dialog on mass i as a form with its state.
std::unique_ptr<TEntryForm> MassForm(Workspace& ws, int i);

// m [kg] and J [kg·m²] of a ring De x Di x b [mm] of density rho [kg/dm³].
struct TMassInertia {
  Real m = 0;
  Real J = 0;
};
TMassInertia MassFromDimensions(Real De, Real Di, Real b, Real rho);
// De and b [mm] of the ring with bore Di that has mass m and inertia J;
// false when there is none (De would not exceed Di, or m or rho not positive).
bool DimensionsFromMass(Real m, Real J, Real Di, Real rho, Real& De, Real& b);

}  // namespace zod9
