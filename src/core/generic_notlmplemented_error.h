#pragma once
// GenericNotlmplementedError<T>: reads a scene-set reference and reports it when it was never set.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/base/log.h"
#include "engine/object/object.h"

template <class T>
class GenericNotlmplementedError {
 public:
  /// `value` when set; otherwise logs the error "<full type name of T>not implented on<name>" (no spaces
  /// between the parts) and returns null.
  static T* TryGet(T* value, std::string_view name) {
    if (value) return value;
    engine::log::Error("{}not implented on{}", engine::TypeName<T>(), name);
    return nullptr;
  }
  static T* TryGet(const engine::Ref<T>& value, std::string_view name) { return TryGet(value.get(), name); }
};
