#include "app/DesktopMain.h"

#include <QApplication>
#include <iostream>

namespace zod9 {

int RunDesktop(int& argc, char** argv, const std::vector<std::string>& params) {
  (void)params;
  QApplication app(argc, argv);
  std::cerr << "zod9: the desktop window is not built yet\n";
  return 1;
}

}  // namespace zod9
