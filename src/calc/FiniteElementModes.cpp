/*
 * Finds the lowest bending natural frequencies and the first torsional frequency of the shaft by
 * finite elements. ShaftLine collects break points at section ends, loads, masses and supports,
 * together with the masses and supports themselves. MeshOf places a node at every break and splits
 * the intervals between them. SolveBending and SolveTorsion assemble sparse stiffness and mass
 * matrices without the fixed degrees of freedom and pass them to LowestPairs.
 * SolveFiniteElementModes repeats this on meshes with halved element length until the frequencies
 * settle, and keeps the results of the last mesh solved.
 */
#include "calc/FiniteElementModes.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <algorithm>
#include <cmath>


namespace zod9 {

namespace {

using SpMat = Eigen::SparseMatrix<double>;
using Triplets = std::vector<Eigen::Triplet<double>>;

constexpr double kTwoPi = 2 * 3.14159265358979323846;
// The mesh starts at this many elements over the shaft and is halved until
// the frequencies change by less than kConverged between two meshes; with
// cubic elements the remaining error is then far below that.
constexpr int kStartElements = 24;
// With up to six halvings after the start mesh, the finest mesh has elements no longer than 1/1536
// of the shaft length.
constexpr int kRefinements = 6;
// A relative change, measured against the coarser mesh's frequency.
constexpr double kConverged = 1e-4;

struct TNodeMass {
  double x = 0;  // mm
  double m = 0;  // kg
  double J = 0;  // polar, kg·m²
};

struct TSpring {
  double x = 0;  // mm
  double c = 0;  // N/m; 0 = rigid
};

// What the mesh is built from, in the shaft's units (mm).
struct TShaftLine {
  // Not owned: the model must outlive the line and every mesh solved from it.
  const TShaftModel* model = nullptr;
  double x0 = 0, x1 = 0;
  std::vector<double> breaks;  // section ends, loads, masses, supports
  std::vector<TNodeMass> masses;
  std::vector<TSpring> supports;  // transverse supports
  // Set for support kind 1: a single clamp at xClamp takes the place of the point supports.
  bool clamped = false;
  double xClamp = 0;
};

// A negative massCount takes every added mass; otherwise at most that many of the first masses are
// used.
TShaftLine ShaftLine(const TShaftModel& m, int massCount) {
  TShaftLine line;
  line.model = &m;
  line.x0 = static_cast<double>(m.Section(1).x0);
  line.x1 = line.x0 + static_cast<double>(m.TotalLength);
  auto add = [&line](Real x) { line.breaks.push_back(static_cast<double>(x)); };
  for (int i = 1; i <= m.SectionCount; ++i) add(m.Section(i).x0);
  // The far end of the shaft is a break too, so the last interval reaches the shaft's end.
  add(m.Section(1).x0 + m.TotalLength);
  for (const TPointForce& p : m.PointForces) add(p.x);
  for (const TLineLoad& q : m.LineLoads) {
    add(q.x1);
    add(q.x2);
  }
  for (const TBendingMomentLoad& b : m.BendingMoments) add(b.x);
  for (const TTorqueLoad& t : m.Torques) add(t.x);
  for (const TAxialForceLoad& a : m.AxialForces) add(a.x);
  for (const TGearLoad& g : m.GearLoads) add(g.x);
  const int masses = massCount < 0 ? m.AddedMasses.count : std::min(massCount, m.AddedMasses.count);
  for (int i = 1; i <= masses; ++i) {
    const TAddedMass& a = m.AddedMasses[i];
    add(a.x);
    line.masses.push_back(
        {static_cast<double>(a.x), static_cast<double>(a.m), static_cast<double>(a.J)});
  }
  const TSupportSet& s = m.Supports;
  if (s.Kind == 1) {
    line.clamped = true;
    line.xClamp = static_cast<double>(s.xClamp);
    add(s.xClamp);
  } else {
    // Kinds 4 to 6 read kind − 1 supports, and every other kind reads two, taken in order from A.
    const int count = s.Kind >= 4 && s.Kind <= 6 ? s.Kind - 1 : 2;
    const Real xs[] = {s.xA, s.xB, s.xC, s.xD, s.xE};
    const Real cs[] = {s.cA, s.cB, s.cC, s.cD, s.cE};
    for (int k = 0; k < count; ++k) {
      // N/mm -> N/m; a rate that is not positive cannot stand for a spring.
      const bool spring = m.Settings.RespectStiffness && cs[k] > 0;
      // For example, 12 N/mm becomes a 12000 N/m spring. Without RespectStiffness every support is
      // rigid.
      line.supports.push_back(
          {static_cast<double>(xs[k]), spring ? static_cast<double>(cs[k]) * 1000 : 0});
      add(xs[k]);
    }
  }
  return line;
}

struct TMesh {
  std::vector<double> x;  // node positions, mm
  // Nearest node on the sorted positions. A point before the first node gives node 0, and one past
  // the last gives the last node. A point exactly halfway goes to the right-hand node. Example:
  // with nodes 0, 10, 20, at = 5 gives node 1 and at = 4 gives node 0.
  int Node(double at) const {
    const auto it = std::lower_bound(x.begin(), x.end(), at);
    if (it == x.end()) return static_cast<int>(x.size()) - 1;
    if (it != x.begin() && at - *(it - 1) < *it - at) return static_cast<int>(it - x.begin()) - 1;
    return static_cast<int>(it - x.begin());
  }
};

// Nodes at every break inside the shaft, each interval cut into equal
// elements no longer than hmax.
TMesh MeshOf(const TShaftLine& line, double hmax) {
  std::vector<double> b;
  // Breaks outside the shaft are moved to its ends, so a load beyond an end places its node at
  // that end.
  for (double x : line.breaks) b.push_back(std::clamp(x, line.x0, line.x1));
  std::sort(b.begin(), b.end());
  // A break within a billionth of the length of the previous kept break is merged into it.
  const double tiny = 1e-9 * (line.x1 - line.x0);
  TMesh mesh;
  for (double x : b) {
    if (mesh.x.empty() || x - mesh.x.back() > tiny) mesh.x.push_back(x);
  }
  std::vector<double> nodes{mesh.x.front()};
  for (size_t i = 1; i < mesh.x.size(); ++i) {
    const double a = mesh.x[i - 1], len = mesh.x[i] - a;
    // The 1e-9 stops an interval that is an exact multiple of hmax from gaining an extra part
    // through rounding. Example: with hmax = 25, an interval of 50 mm gives 2 elements, and one of
    // 51 mm gives 3 elements of 17 mm.
    const int parts = std::max(1, static_cast<int>(std::ceil(len / hmax - 1e-9)));
    for (int k = 1; k < parts; ++k) nodes.push_back(a + len * k / parts);
    nodes.push_back(mesh.x[i]);
  }
  mesh.x = nodes;
  return mesh;
}

// Section of an element at its middle: area and second moment in m², m⁴.
struct TElementSection {
  double A = 0, I = 0;
};

// Diameters are read in mm at the element's middle and converted to metres. Because section ends
// are breaks, every element lies within a single section.
TElementSection SectionAtMiddle(const TShaftModel& m, double a, double b) {
  const Real xm = (static_cast<Real>(a) + static_cast<Real>(b)) / 2;
  const double de = static_cast<double>(DiameterOutAt(m, xm)) * 1e-3;
  const double di = static_cast<double>(DiameterInAt(m, xm)) * 1e-3;
  const double pi = kTwoPi / 2;
  return {pi / 4 * (de * de - di * di), pi / 64 * (de * de * de * de - di * di * di * di)};
}

// Free degrees of freedom: index or -1 for a fixed one.
struct TDofs {
  std::vector<int> index;
  int count = 0;
  // Call this after marking the fixed entries with −1. Free entries get consecutive indices from 0
  // in order, so any non-negative placeholder marks a free one.
  void Number() {
    count = 0;
    for (int& i : index) i = i < 0 ? -1 : count++;
  }
};

// Scatters a row-major size×size element matrix into triplets, skipping the rows and columns of
// fixed degrees of freedom. Eigen's setFromTriplets later sums entries that land on the same
// position.
void Add(Triplets& t, const TDofs& dofs, const int* global, const double* element, int size) {
  for (int r = 0; r < size; ++r) {
    const int gr = dofs.index[static_cast<size_t>(global[r])];
    if (gr < 0) continue;
    for (int c = 0; c < size; ++c) {
      const int gc = dofs.index[static_cast<size_t>(global[c])];
      if (gc >= 0) t.emplace_back(gr, gc, element[r * size + c]);
    }
  }
}

struct TEigenPairs {
  Eigen::VectorXd values;   // ω², ascending
  Eigen::MatrixXd vectors;  // columns, mass-normalised
};

// The lowest count eigenpairs of K·x = λ·M·x by subspace iteration on the
// shifted K + σ·M (positive definite also when K has rigid-body modes).
bool LowestPairs(const SpMat& K, const SpMat& M, int count, TEigenPairs& out) {
  const int n = static_cast<int>(K.rows());
  if (n == 0) return false;
  count = std::min(count, n);
  // The shift is a billionth of the ratio of the two diagonal sums. It makes A positive definite
  // even when rigid-body modes exist, and it is subtracted from the eigenvalues again afterwards.
  const double sigma = 1e-9 * K.diagonal().sum() / M.diagonal().sum();
  const SpMat A = K + sigma * M;
  // Up to 48 free degrees of freedom, a dense generalized solver returns all the pairs directly.
  if (n <= 48) {
    const Eigen::MatrixXd Ad(A), Md(M);
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> es(Ad, Md);
    if (es.info() != Eigen::Success) return false;
    out.values = es.eigenvalues().head(count).array() - sigma;
    out.vectors = es.eigenvectors().leftCols(count);
    return true;
  }
  const Eigen::SimplicialLDLT<SpMat> ldlt(A);
  if (ldlt.info() != Eigen::Success) return false;
  // The subspace has twice the wanted number of columns, but at least count + 8 and at most n. For
  // example, count = 6 gives 14 columns.
  const int q = std::min(n, std::max(2 * count, count + 8));
  // Start vectors: the mass diagonal, unit vectors where mass is large
  // against stiffness, and a fixed pseudo-random one.
  Eigen::MatrixXd X = Eigen::MatrixXd::Zero(n, q);
  X.col(0) = M.diagonal();
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  const Eigen::VectorXd md = M.diagonal(), ad = A.diagonal();
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return md(a) / ad(a) > md(b) / ad(b); });
  // Columns 1 to q − 2 each get a unit vector at the degrees of freedom with the largest
  // mass-to-stiffness ratio, taken largest first.
  for (int k = 1; k < q - 1; ++k) X(order[static_cast<size_t>(k - 1)], k) = 1;
  // The fixed seed makes the start vectors, and so the result, repeat from run to run. The values
  // lie in [−0.5, 0.5).
  unsigned state = 12345;
  for (int i = 0; i < n; ++i) {
    state = state * 1103515245u + 12345u;
    X(i, q - 1) = static_cast<double>((state >> 16) & 0x7fff) / 32768.0 - 0.5;
  }
  Eigen::VectorXd previous = Eigen::VectorXd::Zero(count);
  for (int iteration = 0; iteration < 300; ++iteration) {
    const Eigen::MatrixXd Y = M * X;
    // One inverse iteration step: solves A·Xb = M·X with the single factorisation made above.
    const Eigen::MatrixXd Xb = ldlt.solve(Y);
    Eigen::MatrixXd Kr = Xb.transpose() * Y;
    Eigen::MatrixXd Mr = Xb.transpose() * (M * Xb);
    // Symmetrised to remove rounding, because the self-adjoint solver expects exactly symmetric
    // matrices.
    Kr = (Kr + Kr.transpose()).eval() / 2;
    Mr = (Mr + Mr.transpose()).eval() / 2;
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> es(Kr, Mr);
    if (es.info() != Eigen::Success) return false;
    // Rayleigh–Ritz step: the reduced eigenvectors rotate Xb into the next basis, and the reduced
    // eigenvalues come out in ascending order.
    X = Xb * es.eigenvectors();
    const Eigen::VectorXd values = es.eigenvalues().head(count);
    // The eigenvalues settle with the square of the vectors' error: 1e-9
    // is far below the mesh's error, and within reach also where degrees
    // of freedom carry next to no mass.
    if (iteration > 0 && ((values - previous).array().abs() <= 1e-9 * values.array().abs()).all()) {
      out.values = values.array() - sigma;
      out.vectors = X.leftCols(count);
      return true;
    }
    previous = values;
  }
  // If the iteration has not settled after 300 steps, it returns false and the caller abandons the
  // solve.
  return false;
}

// λ is ω² in 1/s² (stiffness in N/m, mass in kg), and f = ω/2π in Hz. A λ that is not positive
// gives 0.
double Frequency(double lambda) {
  return lambda > 0 ? std::sqrt(lambda) / kTwoPi : 0;
}

// Bending in one plane: w and θ at every node.
bool SolveBending(const TShaftLine& line, const TMesh& mesh, std::vector<TBendingMode>& modes) {
  const TShaftModel& m = *line.model;
  const int nodes = static_cast<int>(mesh.x.size());
  TDofs dofs;
  dofs.index.assign(static_cast<size_t>(2 * nodes), 0);
  for (const TSpring& s : line.supports) {
    // Only rigid supports (c == 0) are fixed here. Springs stay free and receive their rate
    // further down.
    if (s.c == 0) dofs.index[static_cast<size_t>(2 * mesh.Node(s.x))] = -1;
  }
  if (line.clamped) {
    const int node = mesh.Node(line.xClamp);
    dofs.index[static_cast<size_t>(2 * node)] = dofs.index[static_cast<size_t>(2 * node + 1)] = -1;
  }
  dofs.Number();
  Triplets kt, mt;
  const double E = static_cast<double>(m.Material.E) * 1e6;
  const double rho = static_cast<double>(m.Material.rho) * 1e3;
  for (int e = 0; e + 1 < nodes; ++e) {
    const double a = mesh.x[static_cast<size_t>(e)], b = mesh.x[static_cast<size_t>(e + 1)];
    const double L = (b - a) * 1e-3;
    const TElementSection s = SectionAtMiddle(m, a, b);
    const double k = E * s.I / (L * L * L), L2 = L * L;
    const double ke[16] = {12 * k,     6 * L * k,  -12 * k, 6 * L * k,  6 * L * k, 4 * L2 * k,
                           -6 * L * k, 2 * L2 * k, -12 * k, -6 * L * k, 12 * k,    -6 * L * k,
                           6 * L * k,  2 * L2 * k, -6 * L * k, 4 * L2 * k};
    const double c = rho * s.A * L / 420;
    const double me[16] = {156 * c,    22 * L * c,  54 * c,      -13 * L * c, 22 * L * c, 4 * L2 * c,
                           13 * L * c, -3 * L2 * c, 54 * c,      13 * L * c,  156 * c,    -22 * L * c,
                           -13 * L * c, -3 * L2 * c, -22 * L * c, 4 * L2 * c};
    const int global[4] = {2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3};
    Add(kt, dofs, global, ke, 4);
    Add(mt, dofs, global, me, 4);
  }
  for (const TSpring& s : line.supports) {
    const int dof = dofs.index[static_cast<size_t>(2 * mesh.Node(s.x))];
    // A spring whose node is already fixed, by the clamp or by a rigid support on the same node,
    // adds nothing.
    if (s.c > 0 && dof >= 0) kt.emplace_back(dof, dof, s.c);
  }
  for (const TNodeMass& mass : line.masses) {
    const int node = mesh.Node(mass.x);
    const int w = dofs.index[static_cast<size_t>(2 * node)];
    const int t = dofs.index[static_cast<size_t>(2 * node + 1)];
    if (w >= 0) mt.emplace_back(w, w, mass.m);
    // A thin disc's inertia about a diameter is half its polar inertia.
    if (t >= 0) mt.emplace_back(t, t, mass.J / 2);
  }
  SpMat K(dofs.count, dofs.count), M(dofs.count, dofs.count);
  K.setFromTriplets(kt.begin(), kt.end());
  M.setFromTriplets(mt.begin(), mt.end());
  TEigenPairs pairs;
  if (!LowestPairs(K, M, kFiniteElementModes, pairs)) return false;
  modes.clear();
  // There are at most kFiniteElementModes pairs, and fewer when there are fewer free degrees of
  // freedom.
  for (int k = 0; k < pairs.values.size(); ++k) {
    TBendingMode mode;
    mode.f = Frequency(pairs.values(k));
    double largest = -1;
    // xMax is the node with the largest |w| in the mode. Fixed nodes count as 0, and a tie keeps
    // the first node.
    for (int node = 0; node < nodes; ++node) {
      const int w = dofs.index[static_cast<size_t>(2 * node)];
      const double v = w < 0 ? 0 : std::fabs(pairs.vectors(w, k));
      if (v > largest) {
        largest = v;
        mode.xMax = mesh.x[static_cast<size_t>(node)];
      }
    }
    modes.push_back(mode);
  }
  return true;
}

// Torsion: the twist at every node; only a clamp holds it. The rigid
// rotation of a shaft on bearings is no vibration and is skipped.
bool SolveTorsion(const TShaftLine& line, const TMesh& mesh, double& f) {
  // Uses linear two-node elements with stiffness G·Ip/L and consistent mass ρ·Ip·L/6, where Ip is
  // twice the diametral second moment. Masses add their polar J. Without a clamp the lowest pair
  // is the rigid rotation, so two pairs are sought. f stays 0 when neither pair lies above the
  // threshold.
  const TShaftModel& m = *line.model;
  const int nodes = static_cast<int>(mesh.x.size());
  TDofs dofs;
  dofs.index.assign(static_cast<size_t>(nodes), 0);
  if (line.clamped) dofs.index[static_cast<size_t>(mesh.Node(line.xClamp))] = -1;
  dofs.Number();
  Triplets kt, mt;
  const double G = static_cast<double>(m.Material.G) * 1e6;
  const double rho = static_cast<double>(m.Material.rho) * 1e3;
  for (int e = 0; e + 1 < nodes; ++e) {
    const double a = mesh.x[static_cast<size_t>(e)], b = mesh.x[static_cast<size_t>(e + 1)];
    const double L = (b - a) * 1e-3;
    const double Ip = 2 * SectionAtMiddle(m, a, b).I;
    const double k = G * Ip / L, c = rho * Ip * L / 6;
    const double ke[4] = {k, -k, -k, k};
    const double me[4] = {2 * c, c, c, 2 * c};
    const int global[2] = {e, e + 1};
    Add(kt, dofs, global, ke, 2);
    Add(mt, dofs, global, me, 2);
  }
  for (const TNodeMass& mass : line.masses) {
    const int dof = dofs.index[static_cast<size_t>(mesh.Node(mass.x))];
    if (dof >= 0) mt.emplace_back(dof, dof, mass.J);
  }
  SpMat K(dofs.count, dofs.count), M(dofs.count, dofs.count);
  K.setFromTriplets(kt.begin(), kt.end());
  M.setFromTriplets(mt.begin(), mt.end());
  TEigenPairs pairs;
  if (!LowestPairs(K, M, 2, pairs)) return false;
  // λ of a rigid rotation is zero up to the rounding of the shift.
  const double rigid = 1e-7 * 1e-9 * K.diagonal().sum() / M.diagonal().sum();
  f = 0;
  for (int k = 0; k < pairs.values.size(); ++k) {
    if (pairs.values(k) > rigid) {
      f = Frequency(pairs.values(k));
      break;
    }
  }
  return true;
}

// Every bending frequency and the torsion frequency must change by at most kConverged relative to
// the previous mesh. Example: 100.02 Hz against 100.00 Hz differs by 2e-4 and fails. A change in
// the number of modes also fails.
bool Converged(const std::vector<TBendingMode>& a, const std::vector<TBendingMode>& b, double fa,
               double fb) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const double x = static_cast<double>(a[k].f), y = static_cast<double>(b[k].f);
    if (std::fabs(x - y) > kConverged * std::fabs(y)) return false;
  }
  return std::fabs(fa - fb) <= kConverged * std::fabs(fb);
}

}  // namespace

// Returns computed = false when there are no sections, or when the length, E or ρ is not positive.
// If a later round's solve fails, the previous round's stored results are returned. Torsion is
// solved only for a positive G; otherwise it is 0.
TFiniteElementModes SolveFiniteElementModes(const TShaftModel& model, int massCount) {
  TFiniteElementModes result;
  if (model.SectionCount < 1 || model.TotalLength <= 0 || model.Material.E <= 0 ||
      model.Material.rho <= 0) {
    return result;
  }
  const TShaftLine line = ShaftLine(model, massCount);
  double h = (line.x1 - line.x0) / kStartElements;
  std::vector<TBendingMode> previous;
  double previousTorsion = 0;
  for (int round = 0; round <= kRefinements; ++round, h /= 2) {
    const TMesh mesh = MeshOf(line, h);
    std::vector<TBendingMode> modes;
    double torsion = 0;
    if (!SolveBending(line, mesh, modes)) return result;
    if (model.Material.G > 0 && !SolveTorsion(line, mesh, torsion)) return result;
    result.computed = true;
    result.elements = static_cast<int>(mesh.x.size()) - 1;
    result.bending.clear();
    for (const TBendingMode& mode : modes) result.bending.push_back(mode);
    result.torsionF = torsion;
    // The round > 0 test gives the first mesh no comparison. If no round converges, the results of
    // the finest mesh stand.
    if (round > 0 && Converged(modes, previous, torsion, previousTorsion)) break;
    previous = modes;
    previousTorsion = torsion;
  }
  return result;
}

bool FiniteElementBendingWanted(const TShaftModel& model) {
  return model.Settings.FiniteElementModes && model.Settings.BendingVibrations;
}

bool FiniteElementTorsionWanted(const TShaftModel& model) {
  // Besides the two settings, torsion also needs at least one added mass.
  return model.Settings.FiniteElementModes && model.Settings.TorsionalVibrations &&
         model.AddedMasses.count > 0;
}

TFiniteElementModes FiniteElementModesOfRun(const TShaftModel& model) {
  // When the derived mark is active, only its addedMasses count of the first masses is used;
  // otherwise −1 takes them all.
  return SolveFiniteElementModes(model,
                                 model.DerivedMark.active ? model.DerivedMark.addedMasses : -1);
}

}  // namespace zod9
