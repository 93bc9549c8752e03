#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace vorn {

// A list whose first and last elements are neighbours.
template <typename T>
class CircularList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  [[nodiscard]] int Count() const noexcept { return static_cast<int>(this->size()); }

  // The element before index i: the last one for index 0. Throws std::out_of_range for an index
  // outside the list.
  [[nodiscard]] const T& GetBack(int i) const {
    CheckIndex(i);
    return (*this)[static_cast<std::size_t>(i == 0 ? Count() - 1 : i - 1)];
  }
  // The element after index i: the first one for the last index.
  [[nodiscard]] const T& GetFront(int i) const {
    CheckIndex(i);
    return (*this)[static_cast<std::size_t>(i + 1 == Count() ? 0 : i + 1)];
  }

 private:
  void CheckIndex(int i) const {
    if (i < 0 || i >= Count()) throw std::out_of_range("CircularList: index outside the list");
  }
};

}  // namespace vorn
