/*
 * Drives typed loads of template assets through the asset catalogue and the frame loop, checking
 * that each ends in the wanted component or in a logged failure. SetUp writes the records to a
 * temporary data folder, opens the catalogue on it and then registers one template per component
 * type. A load starts from a guid, is polled by stepping frames and is read only once it is done.
 * Release comes last, and a frame is stepped before the built object is expected to be gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetCatalogue.h"
#include "engine/loop/FrameLoop.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/content/ComponentReference.h"
#include "game/content/ContentSystem.h"
#include "support/GameTest.h"
#include "support/TempDataFolder.h"

namespace vorn {
namespace {

// Two empty, unrelated types, so an object built with one cannot pass for an object carrying the
// other.
class Marker final : public engine::Component {};
class Other final : public engine::Component {};

constexpr const char* CATALOGUE = R"({
  "assets": [
    {"guid": "m", "key": "objects/marker", "type": "template", "path": "objects/marker.json"},
    {"guid": "o", "key": "objects/other", "type": "template", "path": "objects/other.json"},
    {"guid": "x", "key": "objects/unknown", "type": "template", "path": "objects/unknown.json"},
    {"guid": "b", "key": "objects/bad", "type": "template", "path": "objects/bad.json"}
  ]
})";

class ComponentReferenceTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Write("catalogue.json", CATALOGUE);
    Write("objects/marker.json", R"({"template": "Marker"})");
    Write("objects/other.json", R"({"template": "Other"})");
    Write("objects/unknown.json", R"({"template": "Nothing"})");
    Write("objects/bad.json", R"([1, 2])");
    ASSERT_TRUE(engine::AssetCatalogue::Open(data.Path()));
    // Templates exist for Marker and Other only, so the record naming Nothing parses but matches
    // no template.
    Vorn::GetSystem<ContentSystem>()->catalogueTemplates = {
        engine::Template::Of<Marker>(
            "Marker",
            [](engine::GameObject& root) -> Marker& { return root.AddComponent<Marker>(); }),
        engine::Template::Of<Other>("Other", [](engine::GameObject& root) -> Other& {
          return root.AddComponent<Other>();
        })};
  }
  // An ofstream does not create folders, so the parent path is made first. The temporary stream
  // closes at the end of its statement, so the text is on disk before the catalogue is opened.
  void Write(const std::string& relative, const std::string& text) const {
    const auto path = data.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  template <class T>
  static void Finish(const ComponentLoad<T>& load) {
    // A fatal assertion returns from this helper only: after a timeout of 30 frames the caller's
    // own checks still run.
    ASSERT_TRUE(engine::FrameLoop::RunUntil([&] { return load.IsDone(); }, 30, 1.0f / 60));
  }

  test::TempDataFolder data;
};

TEST_F(ComponentReferenceTest, ALoadBuildsTheNamedObjectAndCompletesWithItsComponent) {
  ComponentReference<Marker> reference("m");
  const ComponentLoad<Marker> load = reference.LoadAssetAsync();
  EXPECT_FALSE(load.IsDone());
  Finish(load);
  ASSERT_EQ(load.Status(), engine::LoadStatus::Succeeded);
  Marker* marker = load.Result();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(ComponentReference<Marker>::ValidateAsset(&marker->GetGameObject()));
  EXPECT_FALSE(ComponentReference<Other>::ValidateAsset(&marker->GetGameObject()));
  EXPECT_FALSE(ComponentReference<Marker>::ValidateAsset("objects/marker.json"));

  // Taken before the release, because the raw marker pointer cannot be asked whether its object
  // still exists, while a Ref then tests false.
  const engine::Ref<engine::GameObject> object(marker->GetGameObject());
  ComponentReference<Marker>::ReleaseInstance(load);
  engine::FrameLoop::Step(1.0f / 60);
  EXPECT_FALSE(object) << "the built object goes with its release";
  EXPECT_FALSE(load.CatalogueHandle().IsValid());
}

TEST_F(ComponentReferenceTest, AnAssetThatNamesNoFittingObjectFailsTheLoad) {
  struct Case {
    const char* guid;
    const char* error;
  };
  // Each guid fails at a different point: "o" names a registered template of the wrong component,
  // "x" an unregistered one, "b" holds an array instead of an object, and "missing" is not in the
  // catalogue yet reports the same error as "b".
  for (const Case& c : {Case{"o", "names Other, which is no template of an object with a"},
                        Case{"x", "names Nothing"}, Case{"b", "is no {\"template\": NAME} record"},
                        Case{"missing", "is no {\"template\": NAME} record"}}) {
    SCOPED_TRACE(c.guid);
    engine::LogCapture log;
    ComponentReference<Marker> reference(c.guid);
    const ComponentLoad<Marker> load = reference.LoadAssetAsync();
    Finish(load);
    EXPECT_EQ(load.Status(), engine::LoadStatus::Failed);
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
  }
  // Lets a frame pass so that objects due for destruction are gone before the search.
  engine::FrameLoop::Step(1.0f / 60);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<Other>(), nullptr)
      << "an object without the component is not left behind";
}

}  // namespace
}  // namespace vorn
