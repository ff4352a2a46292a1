#pragma once
// The screen cannot keep blocks in memory: each block definition is written
// as DXF entity records into a block file "$" + name + ".dx$" and read back
// at every insert, transformed by the insert's position, rotation and
// scales. The files this run writes live in a directory of its own, so two
// running copies never share them and the clean-up deletes nothing else;
// the user's logo blocks are read from the temporary directory.

#include <string>

#include "base/NumberFormat.h"

namespace zod9 {

struct TCadTarget;

struct TSettings;

// Deepest nesting of inserts the screen expands.
inline constexpr int kMaxBlockLevel = 4;

// A block name becomes part of a file name: no separators, no "..", not empty.
bool BlockNameValid(const std::string& name);
// The run's own block directory with separator, made on first use; empty
// when it cannot be made.
std::string OwnBlockDirectory(const TCadTarget& tg);
// The file of a block this run defines; empty for an invalid name or
// without a directory.
std::string OwnBlockFilePath(const TCadTarget& tg, const std::string& name);
// The block file an insert reads: the run's own, else the user's file in
// the temporary directory (logos); empty when there is none.
std::string FindBlockFile(const TCadTarget& tg, const std::string& name);
// Removes the run's block directory with its files.
void RemoveOwnBlockDirectory(const std::string& directory);

// Layer number of a layer name read from a block file: the number of a
// drawing layer with that name, else the name read as a number, else 0.
int BlockLayerNumber(const TSettings& s, const std::string& name);

// Draws the block file's entities under the insert transformation composed
// with the one in force; inserts inside are expanded recursively up to
// four levels. Layer and text style are those of before when it returns.
void ExpandBlock(const TCadTarget& tg, const std::string& name, Real x, Real y, Real rotation,
                 Real xScale, Real yScale);

}  // namespace zod9
