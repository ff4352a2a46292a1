#include "config/Configuration.h"

#include "base/Paths.h"
#include "config/Settings.h"

namespace zod9 {

void InitialiseLocations(TSettings& s) {
  s.StartDir = CurrentDirectory();
  s.ProgramDir = ProgramDirectory();
  s.ConfigDir = s.StartDir;
  const std::string shipped = s.ProgramDir + "data/";
  if (s.PltDir.empty()) s.PltDir = shipped;
  if (s.DbfDir.empty()) s.DbfDir = shipped;
  if (s.TempDir.empty()) s.TempDir = TemporaryDirectory();
  if (s.DataDir.empty()) s.DataDir = s.StartDir;
}

}  // namespace zod9
