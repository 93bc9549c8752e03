#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Opens a web address in the user's browser. Only plain http and https addresses are opened
// (see IsWebAddress); anything else is refused with a warning in the log and false.
class UrlOpener {
 public:
  static constexpr std::size_t MAX_LENGTH = 2048;

  virtual ~UrlOpener() = default;

  // True when the address was accepted and handed on.
  virtual bool Open(std::string_view url) = 0;
  // Opens a file the game ships (a page of its data) with what the system opens such files
  // with. Only an existing regular file is opened; an opener of a platform without local files
  // refuses it with a warning in the log and false. Addresses from outside never come here:
  // Open refuses file:// addresses.
  virtual bool OpenFile(const std::filesystem::path& file);

  // An http:// or https:// address (scheme in any case) with a host, at most MAX_LENGTH long,
  // made only of the characters a URI may hold unescaped (RFC 3986: letters, digits,
  // -._~:/?#[]@!$&'()*+,;= and %XX escapes). Spaces, quotes, backslashes, backquotes, control
  // characters and raw non-ASCII bytes are refused.
  [[nodiscard]] static bool IsWebAddress(std::string_view url) noexcept;
  // The file:// address of an existing regular file (its absolute path, percent-encoded but
  // for letters, digits, -._~ and /); empty for anything else.
  [[nodiscard]] static std::string FileAddress(const std::filesystem::path& file);

  // The installed opener, else a built-in headless one that opens nothing. `Install` does not
  // take ownership; it returns the previously installed opener (nullptr: none).
  [[nodiscard]] static UrlOpener& Current();
  static UrlOpener* Install(UrlOpener* opener);

 protected:
  // Logs the refusal, showing the address with unprintable bytes escaped.
  static void LogRefused(std::string_view url);
};

}  // namespace engine
