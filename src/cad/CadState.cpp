#include "cad/CadState.h"

#include "cad/CadOutputFile.h"
#include "cad/DrawingDevice.h"

namespace zod9 {

TCadState::TCadState() = default;
TCadState::~TCadState() = default;

}  // namespace zod9
