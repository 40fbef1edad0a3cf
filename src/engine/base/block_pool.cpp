/*
 * Serves small blocks, rounded up to multiples of kGrain, from larger chunks and keeps freed ones
 * in one list per size for reuse. Free must get the size given to Allocate, because that size
 * alone picks the list or operator delete.
 */
#include "engine/base/block_pool.h"

#include <new>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
void* BlockPool::Allocate(std::size_t size) { return ::operator new(size); }
void BlockPool::Free(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
void* BlockPool::Allocate(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  if (void* p = free_[cls]) {
    // A free block's first bytes hold the link to the next one.
    free_[cls] = *static_cast<void**>(p);
    return p;
  }
  const std::size_t bytes = cls * kGrain;
  if (left_ < bytes) {
    chunks_.push_back(std::make_unique<std::byte[]>(kChunk));
    next_ = chunks_.back().get();
    left_ = kChunk;
  }
  void* p = next_;
  next_ += bytes;
  left_ -= bytes;
  return p;
}

void BlockPool::Free(void* p, std::size_t size) noexcept {
  if (size > kLargest) {
    ::operator delete(p);
    return;
  }
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  *static_cast<void**>(p) = free_[cls];
  free_[cls] = p;
}
#endif

}  // namespace engine
