#include "game/save/SaveRecordCodecs.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace vorn {

namespace {

// Built on first use, so registrations from static initialisers in any order find it.
std::map<std::string, SaveRecordCodecs::Codec, std::less<>>& Codecs() {
  static std::map<std::string, SaveRecordCodecs::Codec, std::less<>> codecs;
  return codecs;
}

}  // namespace

void SaveRecordCodecs::Add(std::string_view kind, Codec codec) {
  Codecs().insert_or_assign(std::string(kind), codec);
}

void SaveRecordCodecs::ThrowSharedKind(std::string_view kind) {
  throw std::logic_error("two save record types share the kind \"" + std::string(kind) + "\"");
}

const SaveRecordCodecs::Codec* SaveRecordCodecs::Find(std::string_view kind) {
  auto found = Codecs().find(kind);
  return found == Codecs().end() ? nullptr : &found->second;
}

}  // namespace vorn
