/*
 * Checks and builds addresses for openers, and supplies the behaviour they share. Web addresses
 * are judged purely as text, with no lookup or decoding, while file addresses depend on what is on
 * disk. Refusals go to the log in a bounded, printable form. Access to the installed opener and
 * its replacement both go through one InstalledService instantiation, so they must keep the same
 * template arguments.
 */
#include "engine/platform/UrlOpener.h"

#include <fmt/format.h>

#include <utility>

#include "engine/platform/HeadlessUrlOpener.h"
#include "engine/platform/InstalledService.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsUriCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  constexpr std::string_view ALLOWED = "-._~:/?#[]@!$&'()*+,;=";
  return ALLOWED.find(c) != std::string_view::npos;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case or its capitals
// never match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) noexcept {
  if (url.size() > MAX_LENGTH) return false;
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // A host must follow: "http:///x", "http://?x" and "http://" name none.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    return false;
  }
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%') {
      if (i + 2 >= url.size() || !IsHexDigit(url[i + 1]) || !IsHexDigit(url[i + 2])) return false;
      i += 2;
    } else if (!IsUriCharacter(url[i])) {
      return false;
    }
  }
  return true;
}

std::string UrlOpener::FileAddress(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return {};
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error) return {};
  std::string address = "file://";
  for (const char c : absolute.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/").find(c) != std::string_view::npos;
    // The cast keeps bytes above 0x7f from formatting as negative numbers where char is signed; a
    // space becomes %20 and byte 0xC3 becomes %C3.
    address += plain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
  }
  return address;
}

bool UrlOpener::OpenFile(const std::filesystem::path& file) {
  Log::Warning("Not opening \"{}\": this platform opens no local files", file.string());
  return false;
}

void UrlOpener::LogRefused(std::string_view url) {
  constexpr std::size_t SHOWN = 200;
  std::string shown;
  // The cap counts input bytes, so 200 escaped ones give 800 characters. A newline is shown as
  // \x0a, which keeps the entry on one line.
  for (const char c : url.substr(0, SHOWN)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else {
      shown += fmt::format("\\x{:02x}", byte);
    }
  }
  if (url.size() > SHOWN) shown += "...";
  Log::Warning("Not opening \"{}\": only plain http and https addresses are opened", shown);
}

UrlOpener& UrlOpener::Current() {
  return InstalledService<UrlOpener, HeadlessUrlOpener>::Current();
}

UrlOpener* UrlOpener::Install(UrlOpener* opener) {
  return InstalledService<UrlOpener, HeadlessUrlOpener>::Install(opener);
}

}  // namespace engine
