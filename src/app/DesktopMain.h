#pragma once
// The interactive phase: the application object, the main window and its
// event loop. Only a normal start gets here; the unattended modes never
// create an application object.

#include <memory>
#include <string>
#include <vector>

#include "shell/PrintAllDiagrams.h"
#include "shell/StartUp.h"

namespace zod9 {

struct Workspace;
class QtUi;
class Thh;
class TFkorvgra;
class TModelEditor;
class TResultsDock;

// The program with its window: the workspace on the Qt Ui, the drawing
// window inside the main window.
class TDesktop {
 public:
  explicit TDesktop(QtUi& ui);
  ~TDesktop();
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

  // The start sequence with the command line; the window is not shown yet.
  TStartResult Start(const std::vector<std::string>& params);

  Workspace& Ws() { return *ws_; }
  Thh& Window() { return *window_; }
  TFkorvgra& Drawing() { return *drawing_; }
  TModelEditor& Editor() { return *editor_; }

 private:
  QtUi& ui_;
  std::unique_ptr<Workspace> ws_;
  TFkorvgra* drawing_ = nullptr;  // owned by the window
  std::unique_ptr<Thh> window_;
  TModelEditor* editor_ = nullptr;   // owned by the window
  TResultsDock* results_ = nullptr;  // owned by the window
  TPrintAllTicks printAllTicks_{};   // the boxes of the last "Print Diagram" OK
};

// Runs the start sequence with the desktop window and returns the exit code.
int RunDesktop(int& argc, char** argv, const std::vector<std::string>& params);

}  // namespace zod9
