#include "shell/editor/ModelState.h"

#include <sstream>

#include "model/DataFileWriter.h"
#include "shell/Workspace.h"

namespace zod9 {

TModelState CaptureModel(const Workspace& ws) {
  TModelState state{ws.model, ws.documentation};
  UndoDerivedLoads(state.model);
  return state;
}

void RestoreModel(Workspace& ws, const TModelState& state) {
  ws.model = state.model;
  ws.documentation = state.documentation;
  UndoDerivedLoads(ws.model);
  ws.model.Modified = true;
}

std::string StoredForm(const Workspace& ws, const TModelState& state) {
  std::ostringstream content;
  WriteDataFile(content, state.model, state.documentation, ws.settings);
  return content.str();
}

}  // namespace zod9
