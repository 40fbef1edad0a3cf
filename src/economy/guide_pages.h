#pragma once
// The guide's pages and the help texts: what the guide character says, page by page, and the help list that the
// developers export to and import from "/Data/GuidData.json".
#include <array>
#include <string>
#include <vector>

/// The ten pages the guide character shows, in order.
const std::array<std::string, 10>& GuidePages();
/// The nine default help texts.
const std::vector<std::string>& HelpTexts();

/// A guide page as a keyboard player reads it: the key that does what the page's on-screen icon does follows the
/// icon, as the player has set it ("点击<sprite=\"Help\" index=0>（H键）…"). With `keyboard` false (a phone), and
/// for the page whose button no key presses, the page stands as it is.
std::string GuidePageWithKeys(std::size_t index, const std::string& page, bool keyboard);
/// True where the player has a keyboard to hand (every platform but Android and iOS).
bool KeyboardPlatform();
