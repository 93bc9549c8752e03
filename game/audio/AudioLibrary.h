#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/platform/JsonReader.h"
#include "game/audio/Music.h"
#include "game/audio/Sound.h"

namespace vorn {

// The authored sound and music records (data/audio.json). Every clip is a synthesiser preset
// named by "clip"; there are no sample files.
//   {"sounds": [{"type": "ButtonClick", "name": "click", "clip": "Click", "volume": 0.75,
//                "pitch": 1}],
//    "music":  [{"type": "Music1", "name": "theme", "clip": "Lullaby", "loop": true}]}
// "volume", "pitch" and "loop" are optional (0.75, 1, false).
struct AudioLibrary {
  static constexpr std::string_view FILE_NAME = "audio.json";

  std::vector<SoundPtr> sounds;
  std::vector<MusicPtr> music;

  // A file with a problem is refused whole, with a message naming the file, the field and the
  // problem.
  [[nodiscard]] static engine::JsonResult<AudioLibrary> ReadText(std::string_view text,
                                                                 std::string_view sourceName);
  [[nodiscard]] static engine::JsonResult<AudioLibrary> ReadFile(const std::filesystem::path& path);
};

}  // namespace vorn
