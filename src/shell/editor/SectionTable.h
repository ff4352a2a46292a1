#pragma once
// The shaft's sections as one table, for the Sections node of the model
// editor: a row per section with its length, diameters and transition
// radius, and below them an empty row in which a typed value appends a
// section. A typed cell is stored through the section's own form, so that
// its range, its refusal and its rules (a cylinder stays a cylinder when
// one diameter is typed, the later sections keep their lengths) are those
// of the section dialog.

#include <array>
#include <string>
#include <vector>

namespace zod9 {

struct Workspace;

enum class TSectionColumn { Length, De0, Den, Di0, Din, Rn };
inline constexpr int kSectionColumns = 6;

struct TSectionTable {
  // "l", "De0", ...: the columns' symbols, all in the configured length unit.
  std::array<std::string, kSectionColumns> symbols;
  std::string unit;
  // The sections' values as their forms show them (display text).
  std::vector<std::array<std::string, kSectionColumns>> rows;
  // There is room for one more section: the empty row is offered.
  bool canAppend = false;
};

TSectionTable SectionTable(Workspace& ws);

// The edit's name for the undo history ("Gradin d'arbre 3 De0"); row n+1
// names the section it appends.
std::string SectionCellActionName(Workspace& ws, int row, TSectionColumn column);

// Stores the typed text of a cell: rows 1..n are the sections, row n+1
// appends a section after the last one (as Insert on the list does) and
// gives it the value. Returns "" when stored, else why it was refused
// (display text, the range in the configured units); a refusal leaves the
// model as it was.
std::string CommitSectionCell(Workspace& ws, int row, TSectionColumn column,
                              const std::string& text);

}  // namespace zod9
