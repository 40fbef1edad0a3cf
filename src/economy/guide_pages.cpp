#include "economy/guide_pages.h"

#include <string>

#include "engine/texts.h"

std::array<std::string, 10> GuidePages() {
  std::array<std::string, 10> pages;
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i] = engine::Tr("guide.page" + std::to_string(i + 1));
  return pages;
}

std::vector<std::string> HelpTexts() {
  std::vector<std::string> texts;
  for (int i = 1; i <= 9; ++i) texts.push_back(engine::Tr("help.text" + std::to_string(i)));
  return texts;
}
