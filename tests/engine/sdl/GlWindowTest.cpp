/*
 * Opens real hidden windows and checks their sizes, their OpenGL ES context and that closing one
 * leaves another usable.
 */
#include "engine/sdl/GlWindow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

using GetString = const unsigned char* (*)(unsigned);
constexpr unsigned GL_VERSION_NAME = 0x1F02;

// Tests run with SDL's offscreen video driver: a real GLES context with no display.
TEST(GlWindowTest, HiddenWindowHasAGles3ContextOfTheAskedSize) {
  std::string error;
  auto window = GlWindow::Open({.size = {270, 480}, .hidden = true}, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_EQ(window->WindowSize(), (PixelSize{270, 480}));
  EXPECT_EQ(window->DrawableSize(), (PixelSize{270, 480}));

  // GL functions are looked up at run time through the window, so the test links to none of them
  // directly.
  auto getString = reinterpret_cast<GetString>(window->ProcAddress("glGetString"));
  ASSERT_NE(getString, nullptr);
  const char* version = reinterpret_cast<const char*>(getString(GL_VERSION_NAME));
  ASSERT_NE(version, nullptr);
  // Comparing 11 characters fixes the major version and leaves the minor one open.
  EXPECT_EQ(std::strncmp(version, "OpenGL ES 3", 11), 0) << version;
  window->Swap();
}

TEST(GlWindowTest, TwoWindowsCoexistAndCloseIndependently) {
  std::string error;
  auto first = GlWindow::Open({.hidden = true}, error);
  ASSERT_NE(first, nullptr) << error;
  {
    auto second = GlWindow::Open({.size = {100, 100}, .hidden = true}, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_NE(first->Id(), second->Id());
  }
  // The second window may have taken over as current, so the first must claim its context again
  // after that one closes.
  first->MakeCurrent();
  // No size was given for this window, so this is the default.
  EXPECT_EQ(first->DrawableSize(), (PixelSize{540, 960}));
}

}  // namespace
}  // namespace engine
