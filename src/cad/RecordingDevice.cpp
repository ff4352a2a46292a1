#include "cad/RecordingDevice.h"

#include "cad/CadState.h"

namespace zod9 {

void TRecordingDevice::Add(const char* op, std::initializer_list<Real> numbers,
                           const std::string& text) {
  log_->push_back({op, state_.CurLayerName, numbers, text});
}

void TRecordingDevice::Limits(const TCadLimits& l) {
  Add("LIMITS", {l.xmin, l.ymin, l.xmax, l.ymax});
}

void TRecordingDevice::Text(const std::string& text, Real x, Real y) {
  // Height, width factor and angle of the current style come with the text.
  Add("TEXT", {x, y, state_.TextHeight, state_.TextWidthFactor, state_.TextAngle}, text);
}

}  // namespace zod9
