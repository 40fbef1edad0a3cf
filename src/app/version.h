#pragma once
// The version every program prints, made in one place: the project's version from CMakeLists.txt and, when the
// build was made from a git checkout, the commit it was made from.
#include <string>

/// "0.1.0", or "0.1.0 (commit 1a6a269c3f)" from git ("-dirty" after it when the tree had uncommitted changes).
std::string VersionText();
/// The project's version alone, "0.1.0" (MAJOR.MINOR.PATCH).
std::string VersionNumber();
