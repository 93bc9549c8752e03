/*
 * Implements tokens tied to a component's lifetime and the test that tells cancellation from other
 * errors.
 */
#include "engine/routine/Cancellation.h"

namespace engine {

CancellationToken CancellationToken::OnDestroy(Component& component) {
  CancellationToken token;
  token.owner_ = Ref<Component>(component);
  // Lets an empty owner_ mean destroyed here, unlike in a default token.
  token.tied_ = true;
  return token;
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCancelled();
}

CancellationSource::CancellationSource() : state_(std::make_shared<bool>(false)) {}

bool IsCancellation(const std::exception_ptr& error) noexcept {
  // Rethrowing a null exception_ptr is undefined, so it is answered first.
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const OperationCancelled&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace engine
