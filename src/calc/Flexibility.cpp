#include "calc/Flexibility.h"

#include <algorithm>
#include <cmath>

#include "base/MathConstants.h"

namespace zod9 {

namespace {

// Gauss–Legendre with eight points: exact for u^j/I on a cylinder (degree
// up to 15) and, on a cone cut so that its diameters change by at most
// ±10 % about their means, off by less than 20^-16 of the integral (the
// nearest zero of I lies at least 10 half-lengths away).
constexpr int kGaussPoints = 8;
constexpr Real kConeVariation = 0.1L;
constexpr int kMostConeParts = 4096;

struct TGaussRule {
  std::array<Real, kGaussPoints> t{}, w{};
};

const TGaussRule& Gauss() {
  static const TGaussRule rule = [] {
    TGaussRule g;
    const int n = kGaussPoints;
    for (int i = 0; i < n; ++i) {
      Real t = std::cos(kPi * (i + 0.75L) / (n + 0.5L));
      Real derivative = 1;
      for (int step = 0; step < 100; ++step) {
        // Legendre P_n(t) and its derivative by the three-term recurrence.
        Real p0 = 1, p1 = t;
        for (int k = 2; k <= n; ++k) {
          const Real p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        derivative = n * (t * p1 - p0) / (t * t - 1);
        const Real next = t - p1 / derivative;
        const bool done = std::fabs(next - t) <= 1e-19L;
        t = next;
        if (done) break;
      }
      g.t[static_cast<size_t>(i)] = t;
      g.w[static_cast<size_t>(i)] = 2 / ((1 - t * t) * derivative * derivative);
    }
    return g;
  }();
  return rule;
}

Real Inertia(Real de, Real di) {
  const Real de2 = de * de, di2 = di * di;
  return kPi / 64 * (de2 * de2 - di2 * di2);
}

Real Along(Real v1, Real v2, Real t) {
  return v1 == v2 ? v1 : v1 + t * (v2 - v1);
}

// Relative change of a linear quantity over a part: half its change over
// its mean.
Real Variation(Real a, Real b) {
  const Real mean = (a + b) / 2;
  if (a == b) return 0;
  return mean > 0 ? std::fabs(b - a) / 2 / mean : kMostConeParts;
}

// ∫ from p to q within one piece, added to m.
void AddPiece(TMoments& m, const TFlexPiece& s, Real x0, Real p, Real q) {
  if (!(q > p)) return;
  const Real span = s.x2 - s.x1;
  const auto tAt = [&](Real x) { return span > 0 ? (x - s.x1) / span : 0; };
  int parts = 1;
  if (s.de1 != s.de2 || s.di1 != s.di2) {
    const Real tp = tAt(p), tq = tAt(q);
    const Real dep = Along(s.de1, s.de2, tp), deq = Along(s.de1, s.de2, tq);
    const Real dip = Along(s.di1, s.di2, tp), diq = Along(s.di1, s.di2, tq);
    // The zeros of De⁴ − Di⁴ = (De − Di)(De + Di)(De² + Di²).
    const Real change =
        std::max({Variation(dep - dip, deq - diq), Variation(dep + dip, deq + diq),
                  Variation(std::hypot(dep, dip), std::hypot(deq, diq)),
                  std::hypot(deq - dep, diq - dip) / 2 /
                      std::max(std::hypot((dep + deq) / 2, (dip + diq) / 2), Real(1e-300))});
    parts = static_cast<int>(
        std::clamp(std::ceil(change / kConeVariation), Real(1), Real(kMostConeParts)));
  }
  const TGaussRule& g = Gauss();
  const Real h = (q - p) / parts;
  for (int part = 0; part < parts; ++part) {
    const Real a = p + part * h;
    const Real half = h / 2;
    const Real mid = a + half;
    for (int k = 0; k < kGaussPoints; ++k) {
      const Real x = mid + half * g.t[static_cast<size_t>(k)];
      const Real t = tAt(x);
      const Real weight = half * g.w[static_cast<size_t>(k)] /
                          Inertia(Along(s.de1, s.de2, t), Along(s.di1, s.di2, t));
      const Real u = x - x0;
      m[0] += weight;
      m[1] += weight * u;
      m[2] += weight * u * u;
      m[3] += weight * u * u * u;
    }
  }
}

}  // namespace

TMoments operator-(const TMoments& a, const TMoments& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2], a[3] - b[3]};
}

bool PrepareFlexibility(TFlexibility& f, const TShaftModel& model, const std::vector<Real>& X,
                        int& badSection) {
  badSection = 0;
  f.pieces.clear();
  f.interval.clear();
  f.prefix.clear();
  f.X = X;
  f.n = static_cast<int>(X.size()) - 1;
  const int sections = std::clamp(static_cast<int>(model.SectionCount), 0, kMaxSections);
  if (sections == 0 || f.n < 1) return false;
  f.x0 = X.front();
  f.length = X.back() - X.front();
  for (int k = 1; k <= sections; ++k) {
    const TShaftSection& s = model.Sections[k];
    TFlexPiece piece{s.x0, model.Sections[k + 1].x0, s.De0, s.Den, s.Di0, s.Din};
    if (!(Inertia(piece.de1, piece.di1) > 0) || !(Inertia(piece.de2, piece.di2) > 0) ||
        piece.de1 <= 0 || piece.de2 <= 0 || piece.de1 <= std::fabs(piece.di1) ||
        piece.de2 <= std::fabs(piece.di2)) {
      badSection = k;
      return false;
    }
    f.pieces.push_back(piece);
  }
  // The first piece reaches back and the last one on, so that rounding at
  // the shaft's ends finds a section.
  f.pieces.front().x1 = std::min(f.pieces.front().x1, f.x0);
  f.pieces.back().x2 = std::max(f.pieces.back().x2, X.back());
  const size_t count = X.size();
  f.interval.assign(count, TMoments{});
  f.prefix.assign(count, TMoments{});
  for (size_t i = 1; i < count; ++i) {
    f.interval[i] = FlexMoments(f, X[i - 1], X[i]);
    for (size_t j = 0; j < 4; ++j) f.prefix[i][j] = f.prefix[i - 1][j] + f.interval[i][j];
  }
  return true;
}

TMoments FlexMoments(const TFlexibility& f, Real a, Real b) {
  TMoments m{};
  if (!(b > a) || f.pieces.empty()) return m;
  // The first piece that ends beyond a.
  auto it = std::upper_bound(f.pieces.begin(), f.pieces.end(), a,
                             [](Real x, const TFlexPiece& s) { return x < s.x2; });
  if (it == f.pieces.end()) it = f.pieces.end() - 1;
  for (; it != f.pieces.end() && it->x1 < b; ++it) {
    const Real p = it == f.pieces.begin() ? a : std::max(a, it->x1);
    const Real q = it + 1 == f.pieces.end() ? b : std::min(b, it->x2);
    AddPiece(m, *it, f.x0, p, q);
  }
  return m;
}

TMoments FlexPrefix(const TFlexibility& f, Real x) {
  if (f.n < 1 || !(x > f.x0)) return TMoments{};
  const std::vector<Real>& X = f.X;
  const Real exact = (x - f.x0) * f.n / f.length;
  int i = std::isfinite(exact) ? static_cast<int>(std::clamp(std::floor(exact), Real(0), Real(f.n)))
                               : f.n;
  while (i > 0 && X[static_cast<size_t>(i)] > x) --i;
  while (i < f.n && X[static_cast<size_t>(i) + 1] <= x) ++i;
  TMoments m = f.prefix[static_cast<size_t>(i)];
  const TMoments rest = FlexMoments(f, X[static_cast<size_t>(i)], x);
  for (size_t j = 0; j < 4; ++j) m[j] += rest[j];
  return m;
}

}  // namespace zod9
