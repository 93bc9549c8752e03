/*
 * Turns catalogue JSON, from a file or from text, into lists of asset and scene entries. Both
 * public readers hand their parsed JSON to FromJson, which gives up on a document of the wrong
 * overall shape but drops a bad entry on its own and goes on. For each entry a short-lived
 * EntryReader checks the fields in turn and logs the first problem it meets. One set of guids
 * spans both lists, and assets are read first, so a scene that repeats an asset's guid is the one
 * left out.
 */
#include "engine/assets/CatalogueFile.h"

#include <fmt/format.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>

#include "engine/assets/DataPathGuard.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// 4 MiB (4,194,304 bytes), given to the file reader and the text reader alike.
constexpr std::size_t MAX_CATALOGUE_BYTES = 4u << 20;

// Checks fields of one entry and reports the first problem, naming the file and the entry.
class EntryReader {
 public:
  // The entry's name is built up front so that every message can use it: index 3 of "assets" with
  // key "door" reads "assets[3] (key 'door')". Without a string key only the index part remains.
  // The file name and the entry are held by view and reference, so both must outlive the reader.
  EntryReader(std::string_view file, std::string_view list, std::size_t index,
              const nlohmann::json& entry)
      : file_(file), entry_(entry), name_(fmt::format("{}[{}]", list, index)) {
    if (entry.is_object()) {
      const auto key = entry.find("key");
      if (key != entry.end() && key->is_string())
        name_ += fmt::format(" (key '{}')", key->get<std::string>());
    }
  }

  // Asked before the field checks: on a non-object those would report a missing field and hide the
  // real problem.
  [[nodiscard]] bool IsObject() {
    if (entry_.is_object()) return true;
    return Refuse("not an object");
  }

  // A required non-empty string field.
  [[nodiscard]] std::optional<std::string> Text(const char* field) {
    const auto it = entry_.find(field);
    if (it == entry_.end()) return Missing(field, "missing field");
    if (!it->is_string()) return Missing(field, "not a string");
    std::string value = it->get<std::string>();
    if (value.empty()) return Missing(field, "empty");
    return value;
  }

  // An absent list is valid and gives an empty vector; nullopt means the problem is already
  // logged. One bad label refuses the whole entry, so ["a", ""] does not come back as ["a"].
  [[nodiscard]] std::optional<std::vector<std::string>> Labels() {
    const auto it = entry_.find("labels");
    if (it == entry_.end()) return std::vector<std::string>{};
    if (!it->is_array()) return Missing<std::vector<std::string>>("labels", "not a list");
    std::vector<std::string> labels;
    for (const auto& label : *it) {
      if (!label.is_string() || label.get<std::string>().empty())
        return Missing<std::vector<std::string>>("labels",
                                                 "every label must be a non-empty string");
      labels.push_back(label.get<std::string>());
    }
    return labels;
  }

  // Called once an entry has passed all its checks, so a refused entry logs its error without
  // extra warnings.
  void WarnUnknownFields(std::initializer_list<std::string_view> known) const {
    for (const auto& [field, value] : entry_.items()) {
      bool isKnown = false;
      for (std::string_view k : known) isKnown = isKnown || field == k;
      if (!isKnown) Log::Warning("{}: {}: unknown field '{}' ignored", file_, name_, field);
    }
  }

  // The constant false lets a check log and fail in one statement. It does not remove anything
  // itself: the caller has to skip the entry.
  bool Refuse(std::string_view problem) const {
    Log::Error("{}: {}: {}; entry left out", file_, name_, problem);
    return false;
  }

 private:
  // T is the type inside the caller's optional; Labels has to name it because it cannot be deduced
  // from the arguments.
  template <class T = std::string>
  std::optional<T> Missing(const char* field, std::string_view problem) const {
    Refuse(fmt::format("field '{}': {}", field, problem));
    return std::nullopt;
  }

  std::string_view file_;
  const nlohmann::json& entry_;
  std::string name_;
};

}  // namespace

JsonResult<CatalogueFile> CatalogueFile::Read(const std::filesystem::path& dataRoot,
                                              const std::filesystem::path& file) {
  return FromJson(dataRoot, JsonReader::ReadFile(file, MAX_CATALOGUE_BYTES), file.string());
}

JsonResult<CatalogueFile> CatalogueFile::ReadText(const std::filesystem::path& dataRoot,
                                                  std::string_view text,
                                                  const std::string& sourceName) {
  return FromJson(dataRoot, JsonReader::ReadText(text, sourceName, MAX_CATALOGUE_BYTES),
                  sourceName);
}

JsonResult<CatalogueFile> CatalogueFile::FromJson(const std::filesystem::path& dataRoot,
                                                  const JsonResult<nlohmann::json>& json,
                                                  const std::string& fileName) {
  // A failed read or parse keeps its own message.
  if (!json) return {std::nullopt, json.error};
  const nlohmann::json& root = *json.value;
  if (!root.is_object()) return {std::nullopt, fmt::format("{}: not a JSON object", fileName)};
  // Both lists are checked before any entry is read, so a mistyped "scenes" fails the file before
  // the assets are gone through.
  for (const char* list : {"assets", "scenes"}) {
    const auto it = root.find(list);
    if (it != root.end() && !it->is_array())
      return {std::nullopt, fmt::format("{}: field '{}': not a list", fileName, list)};
  }
  for (const auto& [field, value] : root.items())
    if (field != "assets" && field != "scenes")
      Log::Warning("{}: unknown field '{}' ignored", fileName, field);

  CatalogueFile out;
  std::set<std::string> guids;
  // Success claims the guid, so this has to be an entry's last check. Claiming it earlier would
  // let an entry refused for its path block a later, good entry with the same guid.
  const auto takeGuid = [&](EntryReader& reader, const std::string& guid) {
    if (guids.insert(guid).second) return true;
    return reader.Refuse(fmt::format("guid '{}' is already used", guid));
  };

  // Stands in for an absent list. It lives outside the lambda because the lambda returns a
  // reference that the loops go on using.
  const nlohmann::json noEntries = nlohmann::json::array();
  const auto entries = [&](const char* list) -> const nlohmann::json& {
    const auto it = root.find(list);
    return it == root.end() ? noEntries : *it;
  };

  const nlohmann::json& assets = entries("assets");
  for (std::size_t i = 0; i < assets.size(); ++i) {
    EntryReader reader(fileName, "assets", i, assets[i]);
    if (!reader.IsObject()) continue;
    const auto guid = reader.Text("guid");
    if (!guid) continue;
    const auto key = reader.Text("key");
    if (!key) continue;
    const auto type = reader.Text("type");
    if (!type) continue;
    const auto path = reader.Text("path");
    if (!path) continue;
    auto labels = reader.Labels();
    if (!labels) continue;
    // Resolve serves as a test here: the stored entry keeps the relative path as written, not the
    // resolved one.
    const DataPathGuard::Outcome resolved = DataPathGuard::Resolve(dataRoot, *path);
    if (!resolved.path) {
      reader.Refuse(fmt::format("path '{}' refused: {}", *path, resolved.reason));
      continue;
    }
    if (!takeGuid(reader, *guid)) continue;
    reader.WarnUnknownFields({"guid", "key", "type", "path", "labels"});
    out.assets.push_back({*guid, *key, *type, *path, std::move(*labels)});
  }

  std::set<std::string> sceneKeys;
  const nlohmann::json& scenes = entries("scenes");
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    EntryReader reader(fileName, "scenes", i, scenes[i]);
    if (!reader.IsObject()) continue;
    const auto guid = reader.Text("guid");
    if (!guid) continue;
    const auto key = reader.Text("key");
    if (!key) continue;
    const auto scene = reader.Text("scene");
    if (!scene) continue;
    // Tested before the guid is claimed, so a scene refused for its key leaves its guid free.
    // Asset keys have no such test: several assets may share one.
    if (sceneKeys.contains(*key)) {
      reader.Refuse("scene key is already used");
      continue;
    }
    if (!takeGuid(reader, *guid)) continue;
    sceneKeys.insert(*key);
    reader.WarnUnknownFields({"guid", "key", "scene"});
    out.scenes.push_back({*guid, *key, *scene});
  }
  // Still a success when every entry was left out; the lists are then empty.
  return {std::move(out), {}};
}

}  // namespace engine
