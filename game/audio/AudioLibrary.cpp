/*
 * Turns JSON text or a file into sound and music records, or into one message about the first
 * problem. Both entry points pass the reader's result to Check, which runs Parse over the root
 * object. The helpers below it validate one field at a time and throw a Refusal when a value is
 * wrong. Check catches that and returns no library, so a half-read one never reaches the caller.
 */
#include "game/audio/AudioLibrary.h"

#include <memory>
#include <string>

#include "engine/audio/SynthPresets.h"

namespace vorn {
namespace {

using nlohmann::json;

// Internal to this file: thrown by the helpers and turned into a message in Check. `field` is the
// path within the document, empty for the root.
struct Refusal {
  std::string field;
  std::string problem;
};

[[noreturn]] void Refuse(std::string field, std::string problem) {
  throw Refusal{std::move(field), std::move(problem)};
}

// A required text. `field` is the path of the enclosing object, so key "clip" in "sounds[2]" is
// reported as "sounds[2].clip".
std::string Text(const json& object, const std::string& key, const std::string& field) {
  // The presence test must come first, because indexing a const JSON object with an absent key is
  // not allowed.
  if (!object.contains(key)) Refuse(field + "." + key, "missing");
  const json& value = object[key];
  if (!value.is_string() || value.get<std::string>().empty())
    Refuse(field + "." + key, "must be a text");
  return value.get<std::string>();
}

// An optional number: absent gives the fallback, while a wrong type or range is refused rather
// than clamped. Both bounds are allowed, so volume 1 passes and 1.5 does not.
float Number(const json& object, const std::string& key, const std::string& field, float fallback,
             float min, float max) {
  if (!object.contains(key)) return fallback;
  const json& value = object[key];
  if (!value.is_number()) Refuse(field + "." + key, "must be a number");
  // The range is tested in double precision, before narrowing to float could round the value.
  const double n = value.get<double>();
  if (n < min || n > max)
    Refuse(field + "." + key, "must be from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<float>(n);
}

engine::AudioClipPtr Clip(const json& object, const std::string& field) {
  const std::string name = Text(object, "clip", field);
  engine::AudioClipPtr clip = engine::SynthPresets::ByName(name);
  if (clip == nullptr) Refuse(field + ".clip", "no synthesiser preset is called '" + name + "'");
  return clip;
}

const json& List(const json& root, const std::string& key) {
  // Static because the function returns a reference; a missing list then reads as an empty one.
  static const json EMPTY = json::array();
  if (!root.contains(key)) return EMPTY;
  if (!root[key].is_array()) Refuse(key, "must be a list");
  return root[key];
}

// Fills the fields that sounds and music share. The name function passed in decides the enum, and
// checks run in the order written, so the first bad field is the one reported.
template <class Record, class Type>
void Common(Record& record, const json& entry, const std::string& field,
            std::optional<Type> (*typeFromName)(std::string_view) noexcept) {
  if (!entry.is_object()) Refuse(field, "must be an object");
  const std::string typeName = Text(entry, "type", field);
  const std::optional<Type> type = typeFromName(typeName);
  if (!type) Refuse(field + ".type", "unknown type '" + typeName + "'");
  record.type = *type;
  record.name = Text(entry, "name", field);
  record.clip = Clip(entry, field);
  record.volume = Number(entry, "volume", field, 0.75f, 0, 1);
  record.pitch = Number(entry, "pitch", field, 1, 0, 3);
}

AudioLibrary Parse(const json& root) {
  if (!root.is_object()) Refuse("", "must be an object");
  AudioLibrary library;
  const json& sounds = List(root, "sounds");
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    auto sound = std::make_shared<Sound>();
    Common(*sound, sounds[i], "sounds[" + std::to_string(i) + "]", &SoundTypeFromName);
    library.sounds.push_back(std::move(sound));
  }
  const json& music = List(root, "music");
  for (std::size_t i = 0; i < music.size(); ++i) {
    const std::string field = "music[" + std::to_string(i) + "]";
    auto track = std::make_shared<Music>();
    Common(*track, music[i], field, &MusicTypeFromName);
    // Only tracks have this field; when it is absent the record keeps its default of false.
    if (music[i].contains("loop")) {
      if (!music[i]["loop"].is_boolean()) Refuse(field + ".loop", "must be true or false");
      track->loop = music[i]["loop"].get<bool>();
    }
    library.music.push_back(std::move(track));
  }
  return library;
}

engine::JsonResult<AudioLibrary> Check(engine::JsonResult<json> read, std::string_view source) {
  // A reading or syntax error is passed on unchanged.
  if (!read) return {std::nullopt, std::move(read.error)};
  try {
    return {Parse(*read.value), {}};
  } catch (const Refusal& refusal) {
    // The root has no field path and gets no prefix. A missing clip in the third sound of
    // audio.json reads "audio.json: sounds[2].clip: missing".
    std::string where = refusal.field.empty() ? "" : refusal.field + ": ";
    return {std::nullopt, std::string(source) + ": " + where + refusal.problem};
  }
}

}  // namespace

engine::JsonResult<AudioLibrary> AudioLibrary::ReadText(std::string_view text,
                                                        std::string_view sourceName) {
  return Check(engine::JsonReader::ReadText(text, sourceName), sourceName);
}

engine::JsonResult<AudioLibrary> AudioLibrary::ReadFile(const std::filesystem::path& path) {
  return Check(engine::JsonReader::ReadFile(path), path.string());
}

}  // namespace vorn
