/*
 * Builds the drawing state from member defaults; destruction removes its own block directory.
 */
#include "cad/CadState.h"

#include "cad/BlockReader.h"
#include "cad/CadOutputFile.h"
#include "cad/DrawingDevice.h"

namespace zod9 {

TCadState::TCadState() = default;
TCadState::~TCadState() {
  RemoveOwnBlockDirectory(blockDirectory);
}

}  // namespace zod9
