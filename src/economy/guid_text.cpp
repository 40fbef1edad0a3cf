/*
 * Keeps an editable list of help texts that starts as the defaults from HelpTexts and travels to
 * and from a JSON file through Fields. Update polls the two keys, export first, so pressing both
 * in one frame reads back what was just written.
 */
#include "economy/guid_text.h"

#include <filesystem>
#include <system_error>

#include <SDL_keycode.h>

#include "economy/guide_pages.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"

std::string GuidText::FilePath() { return engine::files::AssetPath("/Data/GuidData.json"); }

void GuidText::OnCreate() { guidText = HelpTexts(); }

void GuidText::Update() {
  if (engine::Input::GetKeyDown(SDLK_o)) Export();
  if (engine::Input::GetKeyDown(SDLK_i)) Import();
}

bool GuidText::Export() const {
  const std::string path = FilePath();
  std::error_code ignored;  // a folder that cannot be made shows up as the write's own error
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return engine::json::WriteFile(path, *this);
}

bool GuidText::Import() {
  const std::string path = FilePath();
  // Checked before reading so that a missing file returns false without reaching ReadFile.
  if (!engine::files::Exists(path)) return false;
  if (!engine::json::ReadFile(path, *this)) return false;
  if (guidText.size() > 1) engine::log::Info("{0}", guidText[1]);
  return true;
}
