/*
 * Checks how load handles keep asset data in memory: each handle adds one to the count of each
 * asset it loaded, releasing it takes that back, and a later sweep frees the data whose count is
 * zero. The tests share a catalogue of two text files with a common label, start requests on the
 * static catalogue and step frames until the handle is done. Loads go by key, label or reference,
 * while counts and loaded state are asked for by guid. The order load, release, sweep, frame
 * matters, since a release alone frees nothing.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetReference.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/assets/CatalogueFixture.h"

namespace {

using engine::AssetCatalogue;
using engine::AssetReference;
using engine::LoadHandle;
using engine::LoadStatus;
using engine::MergeMode;

class AssetRelease : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    Write("a.txt", "first a");
    Write("b.txt", "first b");
    ASSERT_TRUE(OpenCatalogue(R"({"assets": [
        {"guid": "ga", "key": "a", "type": "text", "path": "a.txt", "labels": ["both"]},
        {"guid": "gb", "key": "b", "type": "text", "path": "b.txt", "labels": ["both"]}
    ]})"));
  }

  // A done handle may still have failed, so this checks only that the request ended. EXPECT is
  // used because ASSERT cannot return from a function that yields a value.
  static LoadHandle Loaded(const std::string& key) {
    LoadHandle handle = AssetCatalogue::LoadAssetAsync(key);
    EXPECT_TRUE(Finish(handle)) << key;
    return handle;
  }
};

TEST_F(AssetRelease, SameAssetIsSharedAndCountedPerHandle) {
  const LoadHandle one = Loaded("a");
  // One request holds both assets: "ga" is now held by `one` and `list` and counts 2, "gb" by
  // `list` alone and counts 1.
  const LoadHandle list = AssetCatalogue::LoadAssetsAsync({"both"}, MergeMode::Union);
  ASSERT_TRUE(Finish(list));
  EXPECT_EQ(one.Assets()[0], list.Assets()[0]);
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 2);
  EXPECT_EQ(AssetCatalogue::ReferenceCount("gb"), 1);

  const LoadHandle copy = one;
  // Copies share one hold, so releasing the copy takes "ga" from 2 to 1 and ends `one` as well.
  AssetCatalogue::Release(copy);
  EXPECT_FALSE(one.IsValid());  // every copy reads as released
  EXPECT_FALSE(one.IsDone());
  EXPECT_EQ(one.Status(), LoadStatus::None);
  EXPECT_EQ(one.Result(), nullptr);
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 1);

  // Releasing again, through any copy, or an empty handle changes nothing.
  AssetCatalogue::Release(one);
  AssetCatalogue::Release(copy);
  AssetCatalogue::Release(LoadHandle());
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 1);
  EXPECT_TRUE(list.IsValid());
  EXPECT_EQ(*list.Result<std::string>(), "first a");
}

TEST_F(AssetRelease, UnloadUnusedAssetsFreesOnlyWhatNobodyHolds) {
  const LoadHandle a = Loaded("a");
  const LoadHandle b = Loaded("b");
  AssetCatalogue::Release(a);
  EXPECT_TRUE(AssetCatalogue::IsLoaded("ga"));  // released data stays until the sweep

  const LoadHandle sweep = AssetCatalogue::UnloadUnusedAssets();
  EXPECT_FALSE(sweep.IsDone());
  EXPECT_TRUE(AssetCatalogue::IsLoaded("ga"));
  Frame();
  ASSERT_TRUE(sweep.IsDone());
  EXPECT_EQ(sweep.Status(), LoadStatus::Succeeded);
  EXPECT_FALSE(AssetCatalogue::IsLoaded("ga"));
  EXPECT_TRUE(AssetCatalogue::IsLoaded("gb"));
  EXPECT_EQ(AssetCatalogue::LoadedAssetCount(), 1u);
  EXPECT_EQ(*b.Result<std::string>(), "first b");

  // Freed data is read again on the next load; held data is not.
  Write("a.txt", "second a");
  Write("b.txt", "second b");
  // "ga" was freed, so its file is read again. "gb" is still held by `b`, so the old text comes
  // from memory although the file now says "second b".
  EXPECT_EQ(*Loaded("a").Result<std::string>(), "second a");
  EXPECT_EQ(*Loaded("b").Result<std::string>(), "first b");
}

TEST_F(AssetRelease, ReleasedDataStaysReadableForWhoeverKeptIt) {
  const LoadHandle a = Loaded("a");
  // The shared pointer owns the asset independently of the catalogue's count. The sweep drops the
  // catalogue's entry, but the object lives until this last pointer goes.
  const std::shared_ptr<const engine::Asset> kept = a.Assets()[0];
  AssetCatalogue::Release(a);
  const LoadHandle sweep = AssetCatalogue::UnloadUnusedAssets();
  ASSERT_TRUE(Finish(sweep));
  EXPECT_FALSE(AssetCatalogue::IsLoaded("ga"));
  EXPECT_EQ(kept->Text(), "first a");
}

TEST_F(AssetRelease, ReleasingARunningLoadStopsIt) {
  const LoadHandle handle = AssetCatalogue::LoadAssetAsync("a");
  Frame();
  AssetCatalogue::Release(handle);
  EXPECT_EQ(AssetCatalogue::RunningOperationCount(), 0u);
  // Further frames would let a load that had only lost its handle finish and store its asset; the
  // checks below show that none did.
  Frame();
  Frame();
  EXPECT_FALSE(handle.IsDone());
  EXPECT_FALSE(AssetCatalogue::IsLoaded("ga"));
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 0);
}

TEST_F(AssetRelease, ReferenceReleasesItsOwnAsset) {
  AssetReference reference("ga");
  const LoadHandle first = reference.LoadAssetAsync<std::string>();
  ASSERT_TRUE(Finish(first));
  EXPECT_TRUE(reference.IsValid());
  EXPECT_EQ(reference.OperationHandle(), first);
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 1);

  reference.ReleaseAsset();
  // The second call finds nothing to give back, so the count stops at 0 and does not go below it.
  reference.ReleaseAsset();
  EXPECT_FALSE(reference.IsValid());
  EXPECT_FALSE(first.IsValid());
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 0);

  // A released reference can load again, but under a new handle; the old one does not come back to
  // life.
  const LoadHandle second = reference.LoadAssetAsync();
  EXPECT_NE(second, first);
  ASSERT_TRUE(Finish(second));
  EXPECT_EQ(AssetCatalogue::ReferenceCount("ga"), 1);
}

TEST_F(AssetRelease, ANewRunInvalidatesEveryHandleOfThePrevious) {
  const LoadHandle done = Loaded("a");
  // Left unfinished on purpose, so that the restart meets both a completed and a pending request.
  const LoadHandle running = AssetCatalogue::LoadAssetAsync("b");
  Restart();
  for (const LoadHandle& handle : {done, running}) {
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Result(), nullptr);
    AssetCatalogue::Release(handle);  // harmless
  }
  EXPECT_FALSE(AssetCatalogue::IsOpen());
  EXPECT_EQ(AssetCatalogue::LoadedAssetCount(), 0u);
  EXPECT_EQ(AssetCatalogue::RunningOperationCount(), 0u);
}

}  // namespace
