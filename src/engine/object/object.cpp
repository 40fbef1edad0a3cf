/*
 * Sends allocation and release of liveness records through the same pool, with their size.
 */
#include "engine/object/object.h"

#include "engine/base/block_pool.h"

namespace engine {

void* Liveness::operator new(std::size_t size) { return PoolOf<Liveness>().Allocate(size); }
void Liveness::operator delete(void* p, std::size_t size) noexcept { PoolOf<Liveness>().Free(p, size); }

}  // namespace engine
