// The window tests run on Qt's offscreen platform unless told otherwise, so
// they need no display; its screen is as small as the smallest the windows
// are made for.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", ZOD9_GUI_TEST_PLATFORM, 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
