#pragma once
// Exception boundary around every engine callback into game code.
#include <exception>
#include <string_view>

#include "engine/object/component.h"
#include "engine/base/log.h"

namespace engine {

/// Logs "<stage> of <Type> on '<object>' threw: <what>" as an error.
void ReportException(const Component& c, std::string_view stage, std::string_view what);

/// Runs fn; an exception is logged with the component and object, and the caller goes on.
template <class Fn>
void Guarded(const Component& c, std::string_view stage, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportException(c, stage, e.what());
  } catch (...) {
    ReportException(c, stage, "unknown exception");
  }
}

}  // namespace engine
