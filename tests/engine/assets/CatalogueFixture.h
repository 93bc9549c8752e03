#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/AssetCatalogue.h"
#include "engine/loop/FrameLoop.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

// A fresh engine and an empty data folder; files and the catalogue are written per test.
class CatalogueFixture : public EngineTest {
 protected:
  [[nodiscard]] const std::filesystem::path& Root() const { return folder.Path(); }

  void Write(const std::filesystem::path& relative, std::string_view contents) const {
    const std::filesystem::path path = Root() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
  }

  // Writes the catalogue file and opens it.
  bool OpenCatalogue(std::string_view json) const {
    Write(engine::AssetCatalogue::DEFAULT_FILE, json);
    return engine::AssetCatalogue::Open(Root());
  }

  static void Frame() { engine::FrameLoop::Step(1.0f / 60.0f); }

  // Steps frames until the handle is done; false if it is still running after `maxFrames`.
  static bool Finish(const engine::LoadHandle& handle, int maxFrames = 10) {
    return engine::FrameLoop::RunUntil([&] { return handle.IsDone(); }, maxFrames);
  }

 private:
  vorn::test::TempDataFolder folder;
};
