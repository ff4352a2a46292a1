/*
 * Copies the current record of a bearing catalogue table into a TRollingBearing, following a
 * column layout chosen by bearing type 1..8. Each case reads the required dimensions and load
 * ratings, maps further columns onto numbered catalogue values through Values, clears the values
 * the type lacks through Zero, and reads the price and extra text. The result is whatever the row
 * reports through Fault at the end.
 */
#include "db/BearingRow.h"

#include <initializer_list>
#include <utility>

#include "db/FieldValues.h"
#include "db/TableAccess.h"

namespace zod9 {

namespace {

// Column -> catalogue value pairs of one table.
using TColumns = std::initializer_list<std::pair<int, int>>;

// Each pair is (table column, catalogue value index). For example, {5, 2} puts the number in
// column 5 into catalogue value 2.
void Values(TCatalogueRow& row, TRollingBearing& b, TColumns columns) {
  for (const auto& [column, value] : columns) b.CatalogueValue(value) = row.Number(column);
}

// Values that a type has no column for are set to zero, so that numbers left by an earlier bearing
// do not carry over.
void Zero(TRollingBearing& b, std::initializer_list<int> values) {
  for (int v : values) b.CatalogueValue(v) = 0;
}

}  // namespace

std::string BearingTable(int type) {
  static const char* const tables[] = {"rikula", "pekula", "nadelhul", "nalaoi",
                                       "zyrola", "kerola", "perola",   "schrkula"};
  // The index is type - 1: type 1 gives "rikula" and type 8 gives "schrkula". Any other type gives
  // an empty name.
  return type >= 1 && type <= 8 ? tables[type - 1] : "";
}

std::string TakeBearingRow(const TOpenTable& table, int type, TRollingBearing& b) {
  // Designation width per type. Type 7 reads 14 characters, but the substr below keeps only 12.
  static const size_t designationLength[] = {10, 10, 10, 10, 12, 10, 14, 10};
  // An unknown type returns an empty text, the same as success, and leaves b untouched.
  if (type < 1 || type > 8) return {};
  TCatalogueRow row(table, BearingTable(type));
  b.BearingType = static_cast<Code>(type);
  b.CatalogueCode = CurrentRecordNumber(table);
  b.Designation = row.Text(1, designationLength[type - 1]).substr(0, 12);
  b.d = row.Required(2);
  b.D = row.Required(3);
  // The C and C0 column numbers differ between types, hence the parameters.
  auto ratings = [&](int c, int c0) {
    b.C = row.Required(c);
    b.C0 = row.Required(c0);
  };
  // The extra text is always the column after the price, up to 20 characters.
  auto priceText = [&](int price) {
    b.Price = row.Number(price);
    b.ExtraText = row.Text(price + 1, 20);
  };
  switch (type) {
    case 1:
      b.B = row.Required(4);
      ratings(6, 7);
      Values(row, b, {{5, 2}, {8, 3}, {9, 4}, {10, 6}, {11, 7}, {12, 8}, {13, 9}});
      priceText(14);
      Zero(b, {1, 15, 16, 17, 18});
      b.X = b.Y = 0;
      break;
    case 2:
    // Types 2 and 7 share one column layout.
    case 7:
      b.B = row.Required(4);
      ratings(5, 6);
      Values(row, b,
             {{7, 3},
              {8, 4},
              {9, 19},
              {10, 6},
              {11, 7},
              {12, 2},
              {13, 8},
              {14, 9},
              {15, 11},
              {16, 15},
              {17, 16},
              {18, 17},
              {19, 18},
              {20, 14}});
      priceText(21);
      Zero(b, {1});
      b.X = b.Y = 0;
      break;
    case 3:
      b.B = row.Required(4);
      ratings(7, 8);
      Values(row, b, {{5, 1}, {6, 2}, {9, 4}, {10, 5}});
      // The grease speed of a drawn cup is three quarters of its oil speed.
      b.CatalogueValue(3) = 0.75L * row.Number(9);
      priceText(13);
      Zero(b, {15, 16, 17, 18});
      b.X = b.Y = 0;
      break;
    case 4:
      b.B = row.Required(4);
      ratings(6, 7);
      Values(row, b, {{5, 2}, {8, 3}, {9, 4}, {12, 11}});
      priceText(13);
      Zero(b, {1, 15, 16, 17, 18});
      b.X = b.Y = 0;
      break;
    case 5:
      b.B = row.Required(4);
      ratings(5, 6);
      Values(row, b, {{7, 3}, {8, 4}, {10, 6}, {11, 7}, {12, 16}, {13, 2}, {14, 11}, {25, 9}});
      priceText(20);
      Zero(b, {1, 15, 17, 18});
      b.X = b.Y = 0;
      break;
    case 6:
      // Type 6 takes B from column 11, and column 4 goes to catalogue value 10. Column 12 fills
      // both value 1 and value 13.
      b.B = row.Required(11);
      ratings(5, 6);
      Values(row, b,
             {{4, 10},
              {7, 3},
              {8, 4},
              {9, 19},
              {10, 6},
              {12, 1},
              {12, 13},
              {13, 2},
              {14, 11},
              {15, 12},
              {18, 8},
              {20, 9},
              {26, 15},
              {28, 18},
              {29, 14}});
      // Only type 6 reads Y from the table. Type 8 leaves b's Y as it was, and the other types set
      // it to 0.
      b.Y = row.Number(27);
      priceText(30);
      Zero(b, {16, 17});
      b.X = 0;
      break;
    case 8:
      b.B = row.Required(4);
      ratings(5, 6);
      Values(row, b,
             {{8, 3},
              {9, 4},
              {10, 19},
              {11, 6},
              {12, 7},
              {13, 2},
              {14, 11},
              {15, 13},
              {16, 8},
              {17, 9}});
      priceText(19);
      b.X = 0;
      // Type 8 gets catalogue value 14 as the fixed number 40, not from a column.
      b.CatalogueValue(14) = 40;
      Zero(b, {16, 17});
      break;
  }
  return row.Fault();
}

}  // namespace zod9
