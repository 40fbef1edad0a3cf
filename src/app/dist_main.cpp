// vellmora-dist: makes the files an install carries that our code draws or writes, at build time: the icon at each
// size the desktop asks for, and the manual pages from the programs' option tables. Not installed itself.
//   vellmora-dist icon SIZE FILE.png
//   vellmora-dist man PROGRAM FILE
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "app/icon_art.h"
#include "app/man_page.h"
#include "content/content.h"

namespace {

constexpr const char* kProgram = "vellmora-dist";

int Usage() {
  std::fprintf(stderr,
               "usage: %s icon SIZE FILE.png   (the icon, SIZE x SIZE pixels, 1 to 1024)\n"
               "       %s man PROGRAM FILE     (the manual page of vellmora or vellmora-sim)\n",
               kProgram, kProgram);
  return 2;
}

int Icon(std::string_view sizeWord, const std::string& file) {
  int size = 0;
  const auto [end, ec] = std::from_chars(sizeWord.data(), sizeWord.data() + sizeWord.size(), size);
  if (ec != std::errc() || end != sizeWord.data() + sizeWord.size() || size < 1 || size > 1024) return Usage();
  if (!PaintIcon(size).SavePng(file)) {
    std::fprintf(stderr, "%s: cannot write the icon to %s\n", kProgram, file.c_str());
    return 1;
  }
  return 0;
}

int Man(std::string_view program, const std::string& file) {
  const std::string page = ProgramManPage(program);
  if (page.empty()) {
    std::fprintf(stderr, "%s: no manual page for '%.*s' (vellmora or vellmora-sim)\n", kProgram,
                 static_cast<int>(program.size()), program.data());
    return 2;
  }
  std::ofstream out(file, std::ios::binary);
  out << page;
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write the manual page to %s\n", kProgram, file.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  content::RegisterAll();  // the manual pages list the scenes there are
  if (argc != 4) return Usage();
  const std::string_view command = argv[1];
  if (command == "icon") return Icon(argv[2], argv[3]);
  if (command == "man") return Man(argv[2], argv[3]);
  return Usage();
}
