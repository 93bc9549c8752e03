#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Builds a JSON value from parser events, refusing input nested deeper than a limit. nlohmann's
// own tree builder has no such limit, and code that walks or copies a value recurses once per
// level, so a small file of brackets would overflow the stack; the binary readers also recurse
// per level and stop as soon as an event is refused. A key repeated within one object is refused
// too, naming the key: which of the two values was meant cannot be told.
class JsonTreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit JsonTreeBuilder(std::size_t maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t& /*text*/) override { return Put(value); }
  bool string(string_t& value) override { return Put(std::move(value)); }
  bool binary(binary_t& value) override { return Put(nlohmann::json::binary(std::move(value))); }
  bool start_object(std::size_t /*elements*/) override { return Open(nlohmann::json::object()); }
  bool key(string_t& value) override;
  bool end_object() override { return Close(); }
  bool start_array(std::size_t /*elements*/) override { return Open(nlohmann::json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& error) override;

  // The value, once the parse succeeded.
  [[nodiscard]] nlohmann::json& Result() noexcept { return root_; }
  // Why the parse stopped: nlohmann's message, the depth limit or a repeated key.
  [[nodiscard]] const std::string& Error() const noexcept { return error_; }

 private:
  nlohmann::json* Insert(nlohmann::json value);
  bool Put(nlohmann::json value) {
    Insert(std::move(value));
    return true;
  }
  bool Open(nlohmann::json container);
  bool Close() {
    open_.pop_back();
    return true;
  }

  std::size_t maxDepth_;
  nlohmann::json root_;
  // The containers being filled, outermost first; each stays put while its children are added.
  std::vector<nlohmann::json*> open_;
  std::string pendingKey_;
  std::string error_;
};

}  // namespace engine
