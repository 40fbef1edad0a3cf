#pragma once
// Start-up steps of the command-line programs: a step that fails says why in one line on standard error, whether
// the log is shown on the console or not.
#include <functional>
#include <string>
#include <string_view>

/// Runs `step` with the console quiet. On failure prints "program: what: <the first error it logged>" on stderr
/// (and leaves that error in `why` when given) and returns false; on success whatever it logged goes to the
/// console as it would have.
bool StartupStep(std::string_view program, std::string_view what, const std::function<bool()>& step,
                 std::string* why = nullptr);
