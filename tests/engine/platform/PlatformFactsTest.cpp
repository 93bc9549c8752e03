/*
 * Checks the process-wide platform facts and replaceable services: product name, frame rate,
 * screen sleep, quality level, device facts, haptics and scoped installation. The settings tests
 * follow one pattern: read the default, set a good value, try a bad one that must change nothing,
 * then call Restart() and expect the default again. The service tests check which object Current()
 * returns while ScopedService objects come and go.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessHaptics.h"
#include "engine/platform/HeadlessUrlOpener.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/ScopedService.h"
#include "engine/platform/SettingsStore.h"
#include "support/EngineTest.h"

namespace {

using engine::Application;
using engine::Device;
using engine::HapticPreset;
using engine::QualitySettings;

// These empty fixtures only give each suite its own name while sharing EngineTest's setup and
// Restart().
class ApplicationTest : public EngineTest {};
class QualitySettingsTest : public EngineTest {};
class DeviceTest : public EngineTest {};
class ScopedServiceTest : public EngineTest {};

TEST_F(ApplicationTest, ProductNameIsSettableButNeverEmpty) {
  EXPECT_EQ(Application::ProductName(), "vorn");
  Application::SetProductName("Parking");
  Application::SetProductName("");
  EXPECT_EQ(Application::ProductName(), "Parking");
  Restart();
  EXPECT_EQ(Application::ProductName(), "vorn");
}

TEST_F(ApplicationTest, FrameRateAndScreenSleepAreSettingsThatIgnoreNonsense) {
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  Application::SetTargetFrameRate(30);
  // Zero is ignored rather than clamped, so the 30 set just before remains.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  EXPECT_FALSE(Application::ScreenNeverSleeps());
  Application::SetScreenNeverSleeps(true);
  EXPECT_TRUE(Application::ScreenNeverSleeps());
  Restart();
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_FALSE(Application::ScreenNeverSleeps());
}

TEST_F(QualitySettingsTest, LevelsAreFoundByNameAndAnUnknownLevelKeepsTheCurrentOne) {
  EXPECT_EQ(QualitySettings::LevelName(), "High");
  EXPECT_EQ(QualitySettings::IndexOf("Low"), 0);
  EXPECT_EQ(QualitySettings::IndexOf("Ultra"), -1);
  EXPECT_TRUE(QualitySettings::SetLevel(QualitySettings::IndexOf("Medium")));
  // IndexOf gives -1 for an unknown name, and SetLevel refuses it by returning false. The two
  // calls can therefore be chained without a check between them.
  EXPECT_FALSE(QualitySettings::SetLevel(QualitySettings::IndexOf("Ultra")));
  EXPECT_EQ(QualitySettings::LevelName(), "Medium");
  Restart();
  EXPECT_EQ(QualitySettings::Level(), 2);
}

TEST_F(DeviceTest, FactsAreRealOrDefaultUntilSetAndIgnoreNonsense) {
  // The standard lets hardware_concurrency() return 0 when the count is unknown, and the device is
  // then expected to report 1.
  const int real = static_cast<int>(std::thread::hardware_concurrency());
  EXPECT_EQ(Device::ProcessorCount(), real > 0 ? real : 1);
  EXPECT_EQ(Device::ScreenWidth(), 1080);
  EXPECT_EQ(Device::ScreenHeight(), 1920);

  Device::SetProcessorCount(1);
  Device::SetProcessorCount(0);
  Device::SetScreenSize(540, 960);
  // One bad dimension rejects the whole pair. If the valid half were taken, the height would
  // become 500 here, or the width on the next line, instead of staying 540 by 960.
  Device::SetScreenSize(0, 500);
  Device::SetScreenSize(500, -1);
  EXPECT_EQ(Device::ProcessorCount(), 1);
  EXPECT_EQ(Device::ScreenWidth(), 540);
  EXPECT_EQ(Device::ScreenHeight(), 960);

  Restart();
  EXPECT_EQ(Device::ProcessorCount(), real > 0 ? real : 1);
  EXPECT_EQ(Device::ScreenWidth(), 1080);
}

TEST(HeadlessHaptics, RecordsWhatPlayedAndPlaysNothingWhenUnsupported) {
  engine::HeadlessHaptics haptics;
  EXPECT_TRUE(haptics.IsSupported());
  haptics.Play(HapticPreset::MediumImpact);
  haptics.Play(HapticPreset::Success);
  // The extra parentheses stop the preprocessor from splitting the braced list at its comma into
  // separate macro arguments.
  EXPECT_EQ(haptics.Played(), (std::vector{HapticPreset::MediumImpact, HapticPreset::Success}));

  haptics.SetSupported(false);
  // Playing while unsupported is not recorded, so the count stays at the two earlier presets.
  haptics.Play(HapticPreset::Failure);
  EXPECT_FALSE(haptics.IsSupported());
  EXPECT_EQ(haptics.Played().size(), 2u);
  haptics.Clear();
  EXPECT_TRUE(haptics.Played().empty());
}

TEST_F(ScopedServiceTest, InstallsForItsScopeAndRestoresThePreviousService) {
  engine::HapticsService& fallback = engine::HapticsService::Current();
  // Both services are declared outside the scopes, so they outlive the ScopedService objects that
  // install them and can still be inspected afterwards.
  engine::HeadlessHaptics outer;
  engine::HeadlessHaptics inner;
  {
    engine::ScopedService<engine::HapticsService> useOuter(outer);
    EXPECT_EQ(&engine::HapticsService::Current(), &outer);
    {
      engine::ScopedService<engine::HapticsService> useInner(inner);
      engine::HapticsService::Current().Play(HapticPreset::Selection);
    }
    EXPECT_EQ(&engine::HapticsService::Current(), &outer);
  }
  // Compares addresses, because the very same object must return, not merely an equal one.
  EXPECT_EQ(&engine::HapticsService::Current(), &fallback);
  EXPECT_EQ(inner.Played(), std::vector{HapticPreset::Selection});
  EXPECT_TRUE(outer.Played().empty());
}

TEST_F(ScopedServiceTest, DefaultsNeverReachTheDesktop) {
  // Code under test that opens a web address or uses settings without installing anything must
  // not launch a browser or need a data folder.
  EXPECT_NE(dynamic_cast<engine::HeadlessUrlOpener*>(&engine::UrlOpener::Current()), nullptr);
  engine::SettingsStore::Current().SetInt("ScopedService.Default", 5);
  EXPECT_EQ(engine::SettingsStore::Current().GetInt("ScopedService.Default"), 5);
}

}  // namespace
