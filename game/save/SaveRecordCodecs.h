#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/core/SaveRecord.h"
#include "game/save/SaveValue.h"

namespace vorn {

// How the save system turns a system's record field into its stored form and back: one codec
// per record kind, made from the record type's to_json and from_json. A record type registers
// once, before its owner first initialises, most simply next to its definition:
//   inline const bool SAVED_SCORES_CODEC = SaveRecordCodecs::Register<SavedScores>();
class SaveRecordCodecs {
 public:
  struct Codec {
    nlohmann::json (*toJson)(const SaveRecord& record);
    void (*fromJson)(const nlohmann::json& fields, SaveRecord& record);  // throws json errors
  };

  template <SavedRecord T>
  requires std::derived_from<T, SaveRecord>
  static bool Register() {
    Add(T::KIND, Codec{[](const SaveRecord& record) -> nlohmann::json {
                         return Same<T>(const_cast<SaveRecord&>(record));
                       },
                       [](const nlohmann::json& fields, SaveRecord& record) {
                         Same<T>(record) = fields.get<T>();
                       }});
    return true;
  }

  // Null for a kind nobody registered. The codec expects a record whose Kind() is `kind`.
  [[nodiscard]] static const Codec* Find(std::string_view kind);

 private:
  static void Add(std::string_view kind, Codec codec);
  [[noreturn]] static void ThrowSharedKind(std::string_view kind);

  // Two record types that claim one kind are a configuration error.
  template <typename T>
  static T& Same(SaveRecord& record) {
    T* same = dynamic_cast<T*>(&record);
    if (same == nullptr) ThrowSharedKind(T::KIND);
    return *same;
  }
};

}  // namespace vorn
