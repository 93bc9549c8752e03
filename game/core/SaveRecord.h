#pragma once
#include <memory>
#include <string_view>

namespace vorn {

// A saved value with a structure of its own (a score table, a state history). The save data keeps
// its own copy per key; how each kind is written to disk is the save side's business, found by
// `Kind`, a stable name that must not change once files carry it.
class SaveRecord {
 public:
  virtual ~SaveRecord() = default;

  [[nodiscard]] virtual std::string_view Kind() const noexcept = 0;
  [[nodiscard]] virtual std::unique_ptr<SaveRecord> Clone() const = 0;
  // Takes the value of `other`; false, and no change, when `other` is another kind.
  virtual bool Assign(const SaveRecord& other) = 0;

 protected:
  SaveRecord() = default;
  SaveRecord(const SaveRecord&) = default;
  SaveRecord& operator=(const SaveRecord&) = default;
};

// The usual implementation for a copyable record: `struct SavedScores : SaveRecordOf<SavedScores>
// { static constexpr std::string_view KIND = "SavedScores"; ... }`.
template <class Derived>
class SaveRecordOf : public SaveRecord {
 public:
  [[nodiscard]] std::string_view Kind() const noexcept override { return Derived::KIND; }

  [[nodiscard]] std::unique_ptr<SaveRecord> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

  bool Assign(const SaveRecord& other) override {
    const auto* same = dynamic_cast<const Derived*>(&other);
    if (same == nullptr) return false;
    static_cast<Derived&>(*this) = *same;
    return true;
  }
};

}  // namespace vorn
