// Fuzz target for the IGES writer: the input is a program of drawing
// operations (lines, arcs, circles, solids, texts, blocks, inserts with
// any rotation and scale, header texts) with arbitrary texts, names and
// numbers. Every file written must pass the structure checker.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "cad/IgesWriter.h"
#include "support/IgesStructureCheck.h"

namespace {

using zod9::Real;

// A cursor over the fuzz bytes that hands out bytes, texts and numbers. Past the end every byte
// reads as 0, so a program cut short still finishes its last operation with zero arguments instead
// of reading outside the buffer.
class TInput {
 public:
  TInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // The length is the next byte modulo maxLength + 1, capped at the bytes left. With maxLength 80
  // and byte 200 it is 200 % 81 = 38, or 10 if only 10 bytes remain. The inner min keeps the
  // subtraction from wrapping.
  std::string Text(size_t maxLength) {
    const size_t length = std::min<size_t>(Byte() % (maxLength + 1), size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }
  Real Number() {
    // A kind byte below 32 picks one of these 14 values by modulo, so about one number in eight is
    // an edge value such as infinity, NaN, the smallest denormal or a huge magnitude.
    static const Real special[] = {0,
                                   1,
                                   -1,
                                   0.5L,
                                   1e-7L,
                                   123456.789L,
                                   -1e15L,
                                   1e15L,
                                   1e300L,
                                   -1e300L,
                                   1e4000L,
                                   std::numeric_limits<Real>::infinity(),
                                   std::numeric_limits<Real>::quiet_NaN(),
                                   std::numeric_limits<Real>::denorm_min()};
    const uint8_t kind = Byte();
    if (kind < 32) return special[kind % (sizeof special / sizeof special[0])];
    // A plain drawing coordinate: two bytes of millimetres and a fraction.
    const int whole = (Byte() << 8 | Byte()) - 32768;
    // A third byte adds a fraction in 1/256 steps: whole 1 with byte 128 gives 1.5.
    return whole + Byte() / 256.0L;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zod9;
  TInput in(data, size);
  // The first byte gives -4..35 to the writer. An empty input gives 0 % 40 - 4 = -4.
  TIgesWriter writer(in.Byte() % 40 - 4);
  std::vector<std::string> names;
  // Each remaining byte modulo 12 picks one operation, and that operation consumes its arguments.
  // The loop ends only when the input is used up.
  while (!in.Empty()) {
    switch (in.Byte() % 12) {
      case 0:
        writer.SetAttributes(in.Byte() % 9, in.Byte() % 6);
        break;
      case 1:
        writer.Line(in.Number(), in.Number(), in.Number(), in.Number());
        break;
      case 2:
        writer.Line3D(in.Number(), in.Number(), in.Number(), in.Number(), in.Number(), in.Number());
        break;
      case 3:
        writer.Arc(in.Number(), in.Number(), in.Number(), in.Number(), in.Number(), in.Number());
        break;
      case 4:
        writer.Circle(in.Number(), in.Number(), in.Number());
        break;
      case 5:
        writer.Solid({TIgesPoint{in.Number(), in.Number()},
                      {in.Number(), in.Number()},
                      {in.Number(), in.Number()},
                      {in.Number(), in.Number()}});
        break;
      case 6: {
        const std::string text = in.Text(255);
        writer.Text(text, in.Number(), in.Number(), in.Number(), in.Number(), in.Number());
        break;
      }
      case 7:
        // Names are never removed, so later inserts can name blocks that were already ended, and
        // blocks left open.
        names.push_back(in.Text(80));
        writer.BeginBlock(names.back());
        break;
      case 8:
        writer.EndBlock();
        break;
      case 9: {
        // Before any block exists, and otherwise one time in four, the insert gets an arbitrary
        // name of up to 20 bytes, so inserts of unknown blocks are exercised too.
        const std::string name =
            names.empty() || in.Byte() % 4 == 0 ? in.Text(20) : names[in.Byte() % names.size()];
        const Real scale = in.Number();
        // An odd byte gives rotation 0. Three bytes in four make the second scale equal the first
        // (uniform scale).
        writer.Insert(name, in.Number(), in.Number(), in.Byte() % 2 ? 0 : in.Number(), scale,
                      in.Byte() % 4 ? scale : in.Number());
        break;
      }
      case 10: {
        TIgesHeader header;
        header.programName = in.Text(60);
        header.programVersion = in.Text(10);
        header.fileName = in.Text(200);
        header.maxCoordinate = in.Number();
        header.timeStamp = in.Text(15);
        header.author = in.Text(100);
        header.organisation = in.Text(100);
        writer.SetHeader(header);
        break;
      }
      // Ends a block whether or not one is open, then draws a fixed line, so stray block ends are
      // followed by ordinary geometry.
      default:
        writer.EndBlock();
        writer.Line(0, 0, 1, 1);
        break;
    }
  }
  // The finished file is checked once, after the whole program has run. On failure the checker's
  // report goes to stderr before the abort, so the log shows which rule broke.
  const test::TIgesParsedFile parsed = test::CheckIgesStructure(writer.Text());
  if (!parsed.Sound()) {
    std::fprintf(stderr, "%s", parsed.Report().c_str());
    std::abort();
  }
  return 0;
}
