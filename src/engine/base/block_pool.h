#pragma once
// BlockPool: small blocks carved back to back from large chunks, so that things made one after another (an
// object's parts, a scene's components) lie close together in memory (engine-internal).
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Size classes of 16 bytes up to 512; each keeps a free list and carves new blocks from 64 KiB chunks. Larger
/// blocks come from the global allocator. Main thread only, like everything that touches the scene. Under the
/// address sanitizer every block is its own allocation, so that use after free is still caught.
class BlockPool {
 public:
  static constexpr std::size_t kGrain = 16, kLargest = 512, kChunk = 64 * 1024;
  void* Allocate(std::size_t size);
  void Free(void* p, std::size_t size) noexcept;

 private:
  void* free_[kLargest / kGrain + 1] = {};
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* next_ = nullptr;
  std::size_t left_ = 0;
};

/// The pool of one kind of thing (`Kind`), made on first use and never freed: what it holds may outlive static
/// destructors.
template <class Kind>
BlockPool& PoolOf() {
  static BlockPool* pool = new BlockPool();
  return *pool;
}

}  // namespace engine
