#pragma once
// VELLMORA_ASSERT(condition, message): a precondition that only a programming fault can break (a handle used
// after its target is gone, a component used before it has an object). Checked in Debug and sanitizer builds,
// where a broken one prints the condition, the message and the place on standard error and aborts; release
// builds (NDEBUG) neither check nor evaluate it. Faults that data or a player can cause are logged and handled
// instead, never asserted.

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line) noexcept;
}  // namespace engine::detail

#ifndef NDEBUG
#define VELLMORA_ASSERT(condition, message) \
  ((condition) ? void(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define VELLMORA_ASSERT(condition, message) void(0)
#endif
