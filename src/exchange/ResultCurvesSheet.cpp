/*
 * Fills a sheet with result curves. Row 1 holds the translated column headings, and each later row
 * holds the values at one position from ResultTablePositions, read from the station StationOf
 * finds for it. The headings and the value array run in the same column order, so a column added
 * to one must be added to the other.
 */
#include "exchange/ResultCurvesSheet.h"

#include <array>

#include "base/CodePage.h"
#include "base/MathConstants.h"
#include "base/TextConversion.h"
#include "base/Translation.h"
#include "calc/StationGrid.h"
#include "report/ResultTables.h"

namespace zod9 {

namespace {

constexpr std::array<const char*, kResultCurveColumns> kHeadings = {
    "x [mm]",        "Fxy [N]",       "Fxz [N]",     "Mbxy Nm",       "Mbxz Nm",
    "wxy [mm]",      "wxz [mm]",      "w'xy deg",    "w'xz deg",      "Sig.bxy N/mm²",
    "Sig.bxz N/mm²", "Sig.z N/mm²",   "tau N/mm²",   "Sig.vxy N/mm²", "Sig.vxz N/mm²",
    "Torsion deg",   " T [Nm]",       "Sig.b N/mm²", "phi Sig.b °",   "Sig.v N/mm²",
    "phi Sig.v",     "Sigma zdWK",    "Sigma bWK",   "tau tWK",       "Safety stat",
    "Safety dyn"};

constexpr Real kDegPerRad = 180 / kPi;

}  // namespace

TSheet ResultCurvesSheet(const TSettings& settings, const TShaftModel& model,
                         const TShaftResults& results, int points) {
  TSheet sheet;
  for (int c = 1; c <= kResultCurveColumns; ++c)
    sheet.SetText(1, c, ToDisplayText(settings, Oem(Tr(kHeadings[static_cast<size_t>(c - 1)]))));
  int row = 2;
  for (Real x : ResultTablePositions(model, points)) {
    const TStationResult& st = results.Station(StationOf(results.Geometry, x));
    // Moments and torque are scaled by 0.001 to match their Nm headings, and slopes are turned
    // from radians to degrees with 180/π.
    const std::array<Real, kResultCurveColumns> values = {
        x,         st.Qxy,    st.Qxz,    st.Mxy * 0.001L,          st.Mxz * 0.001L,
        st.Wxy,    st.Wxz,    st.SlopeXy * kDegPerRad, st.SlopeXz * kDegPerRad, st.SigBxy,
        st.SigBxz, st.SigZ,   st.Tau,    st.SigVxy,                st.SigVxz,
        st.Twist,  st.T * 0.001L, st.SigB, st.PhiSigB,           st.SigV,
        st.PhiSigV, st.SigZdWK, st.SigBWK, st.TauTWK,            st.SF,
        st.SD};
    for (int c = 1; c <= kResultCurveColumns; ++c)
      sheet.SetNumber(row, c, static_cast<double>(values[static_cast<size_t>(c - 1)]));
    ++row;
  }
  return sheet;
}

}  // namespace zod9
