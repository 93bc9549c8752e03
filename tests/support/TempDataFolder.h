#pragma once
#include "engine/platform/TemporaryDataFolder.h"

namespace vorn::test {

// A fresh data folder for one test, removed afterwards.
using TempDataFolder = engine::TemporaryDataFolder;

}  // namespace vorn::test
