#pragma once
// The guide's pages and the help texts: what the guide character says, page by page, and the help list that the
// developers export to and import from "/Data/GuidData.json".
#include <array>
#include <string>
#include <vector>

/// The ten pages the guide character shows, in order, in the language in use.
std::array<std::string, 10> GuidePages();
/// The nine default help texts, in the language in use.
std::vector<std::string> HelpTexts();
