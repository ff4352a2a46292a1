#pragma once
// An independent reference for the beam statics: the Euler–Bernoulli beam
// of the model's sections, loaded in one plane, its bending moment summed
// load by load and its slope and deflection integrated by adaptive Simpson
// over the exact second moment of area I(x). Nothing of the program's
// statics is used.

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "model/ShaftModel.h"

namespace zod9::test {

class TReferenceBeam {
 public:
  struct Force {
    long double x, f;
  };
  struct Line {
    long double x1, x2, q;
  };
  struct Moment {
    long double x, m;
  };

  TReferenceBeam(const TShaftModel& model, long double e) : e_(e) {
    for (int k = 1; k <= model.SectionCount; ++k) {
      const TShaftSection& s = model.Sections[k];
      sections_.push_back({s.x0, model.Sections[k + 1].x0, s.De0, s.Den, s.Di0, s.Din});
    }
  }

  std::vector<Force> forces;
  std::vector<Line> lines;
  std::vector<Moment> moments;

  // Loads of the model projected on a plane: cos (plane x-y) or sin (x-z)
  // of the direction.
  void AddModelLoads(const TShaftModel& model, bool xz) {
    const auto part = [&](long double degrees) {
      const long double a = degrees * 3.14159265358979323846264338327950288L / 180;
      return xz ? std::sin(a) : std::cos(a);
    };
    for (const TPointForce& f : model.PointForces) forces.push_back({f.x, f.F * part(f.w)});
    for (const TLineLoad& q : model.LineLoads) lines.push_back({q.x1, q.x2, q.q * part(q.w)});
    for (const TBendingMomentLoad& m : model.BendingMoments) {
      moments.push_back({m.x, m.Mb * part(m.w)});
    }
  }

  // Reactions of two supports from the equilibrium of forces and moments.
  void AddTwoSupports(long double xa, long double xb) {
    long double sumF = 0, sumM = 0;  // moments about xa
    for (const Force& f : forces) {
      sumF += f.f;
      sumM += f.f * (f.x - xa);
    }
    for (const Line& l : lines) {
      const long double r = l.q * (l.x2 - l.x1);
      sumF += r;
      sumM += r * ((l.x1 + l.x2) / 2 - xa);
    }
    for (const Moment& m : moments) sumM += m.m;
    const long double rb = -sumM / (xb - xa);
    forces.push_back({xa, -sumF - rb});
    forces.push_back({xb, rb});
  }

  // Bending moment at x with the sign the program uses (a force F at a
  // gives F·(x − a), a moment load subtracts), moment loads counted up to
  // `upTo`: at x itself for the value just right of x.
  long double M(long double x) const { return M(x, x); }
  long double M(long double x, long double upTo) const {
    long double m = 0;
    for (const Force& f : forces) {
      if (f.x < x) m += f.f * (x - f.x);
    }
    for (const Line& l : lines) {
      const long double lo = std::min(l.x1, l.x2), hi = std::max(l.x1, l.x2);
      const long double q = l.x2 >= l.x1 ? l.q : -l.q;
      if (x <= lo) continue;
      const long double end = std::min(x, hi);
      const long double r = q * (end - lo);
      m += r * (x - (lo + end) / 2);
    }
    for (const Moment& mo : moments) {
      if (mo.x <= upTo) m -= mo.m;
    }
    return m;
  }

  long double I(long double x) const {
    for (const auto& s : sections_) {
      if (x <= s.x2 || &s == &sections_.back()) {
        const long double t = (x - s.x1) / (s.x2 - s.x1);
        const long double de = s.de1 + t * (s.de2 - s.de1);
        const long double di = s.di1 + t * (s.di2 - s.di1);
        return 3.14159265358979323846264338327950288L / 64 *
               (de * de * de * de - di * di * di * di);
      }
    }
    return 0;
  }

  // Slope and deflection at the sorted positions xs, with both 0 at x0.
  // Each piece between two breakpoints (loads, section ends, positions) is
  // smooth; adaptive Simpson to 1e-15 of its scale.
  void Particular(long double x0, const std::vector<long double>& xs,
                  std::vector<long double>& slope, std::vector<long double>& w) const {
    std::vector<long double> points = xs;
    for (const Force& f : forces) points.push_back(f.x);
    for (const Line& l : lines) {
      points.push_back(l.x1);
      points.push_back(l.x2);
    }
    for (const Moment& m : moments) points.push_back(m.x);
    for (const auto& s : sections_) points.push_back(s.x1);
    points.push_back(x0);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    slope.assign(xs.size(), 0);
    w.assign(xs.size(), 0);
    // The absolute tolerance of a piece: its share of 1e-14 of the largest
    // |M/(E·I)| sampled along the beam, so that noise where M nearly vanishes
    // is not chased.
    long double scale = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
      for (long double t : {0.0L, 0.5L, 1.0L}) {
        const long double x = points[k] + t * (points[k + 1] - points[k]);
        scale = std::max(scale, std::fabs(M(x, points[k]) / (e_ * I(x))));
      }
    }
    const long double span = points.back() - points.front();
    long double th = 0, de = 0, at = x0;
    size_t next = 0;
    while (next < xs.size() && xs[next] <= x0) ++next;
    for (long double p : points) {
      if (p <= at) continue;
      if (next >= xs.size()) break;
      const long double a = at, b = p;
      // Within the piece no load changes the moment stepwise.
      const auto f = [&](long double s) { return M(s, a) / (e_ * I(s)); };
      const long double tolerance = 1e-14L * scale * (b - a);
      de += th * (b - a) +
            Simpson([&](long double s) { return (b - s) * f(s); }, a, b, tolerance * span);
      th += Simpson(f, a, b, tolerance);
      at = b;
      while (next < xs.size() && xs[next] <= at) {
        slope[next] = th;
        w[next] = de;
        ++next;
      }
    }
  }

  // Deflection at xs with rigid supports at xa and xb (0 there).
  std::vector<long double> Deflection(long double x0, const std::vector<long double>& xs,
                                      long double xa, long double xb,
                                      std::vector<long double>* slopes = nullptr) const {
    std::vector<long double> all = xs;
    all.push_back(xa);
    all.push_back(xb);
    std::vector<size_t> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t i, size_t j) { return all[i] < all[j]; });
    std::vector<long double> sorted;
    for (size_t i : order) sorted.push_back(all[i]);
    std::vector<long double> th, de;
    Particular(x0, sorted, th, de);
    std::vector<long double> thAt(all.size()), wAt(all.size());
    for (size_t k = 0; k < order.size(); ++k) {
      thAt[order[k]] = th[k];
      wAt[order[k]] = de[k];
    }
    const long double wa = wAt[xs.size()], wb = wAt[xs.size() + 1];
    const long double c = -(wb - wa) / (xb - xa);
    std::vector<long double> w(xs.size());
    if (slopes) slopes->resize(xs.size());
    for (size_t k = 0; k < xs.size(); ++k) {
      w[k] = wAt[k] - wa + c * (xs[k] - xa);
      if (slopes) (*slopes)[k] = thAt[k] + c;
    }
    return w;
  }

 private:
  struct Section {
    long double x1, x2, de1, de2, di1, di2;
  };

  static long double Simpson(const std::function<long double(long double)>& f, long double a,
                             long double b, long double tolerance) {
    const long double fa = f(a), fb = f(b), fm = f((a + b) / 2);
    const long double whole = (b - a) / 6 * (fa + 4 * fm + fb);
    return Adapt(f, a, b, fa, fm, fb, whole, tolerance, 30);
  }
  static long double Adapt(const std::function<long double(long double)>& f, long double a,
                           long double b, long double fa, long double fm, long double fb,
                           long double whole, long double tolerance, int depth) {
    const long double m = (a + b) / 2;
    const long double flm = f((a + m) / 2), frm = f((m + b) / 2);
    const long double left = (m - a) / 6 * (fa + 4 * flm + fm);
    const long double right = (b - m) / 6 * (fm + 4 * frm + fb);
    const long double diff = left + right - whole;
    if (depth <= 0 || std::fabs(diff) <= 15 * tolerance) return left + right + diff / 15;
    return Adapt(f, a, m, fa, flm, fm, left, tolerance / 2, depth - 1) +
           Adapt(f, m, b, fm, frm, fb, right, tolerance / 2, depth - 1);
  }

  long double e_;
  std::vector<Section> sections_;
};

}  // namespace zod9::test
