// The manual pages: made from the option tables, so every option --help lists is on the page with the same help,
// and written as roff that shows the text as it stands.
#include "app/man_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

TEST(ManPage, RoffTextShowsTheTextAsItStands) {
  struct Case {
    std::string text, roff;
  };
  const std::vector<Case> cases = {
      {"--frames N", "\\-\\-frames N"},
      {"the per-user folder", "the per-user folder"},
      {"(-h) or [--seed S]", "(\\-h) or [\\-\\-seed S]"},
      {"[--dump-state FILE] needs-a-name", "[\\-\\-dump\\-state FILE] needs-a-name"},
      {"C:\\saves", "C:\\esaves"},
      {".json files", "\\&.json files"},
      {"first line\n'quoted' second", "first line\n\\&'quoted' second"},
      {"a . and a ' inside", "a . and a ' inside"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
}

// Each page against the tables its program reads: the page cannot leave out or reword an option.
TEST(ManPage, EveryOptionOfEveryCommandIsOnItsProgramsPage) {
  GameOptions game;
  SimOptions sim;
  PlayOptions play;
  DumpOptions dump;
  struct Page {
    std::string program;
    std::vector<cli::OptionTable> tables;
  };
  const std::vector<Page> pages = {
      {"vellmora", {GameOptionTable(game)}},
      {"vellmora-sim", {SimOptionTable(sim), PlayOptionTable(play), DumpOptionTable(dump)}},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.program);
    const std::string page = ProgramManPage(p.program);
    ASSERT_TRUE(page.starts_with(".\\\""));
    EXPECT_NE(page.find(".SH NAME\n" + RoffText(p.program) + " \\- "), std::string::npos);
    for (const cli::OptionTable& table : p.tables) {
      EXPECT_NE(page.find(RoffText(table.about())), std::string::npos) << table.about();
      for (const cli::Option& o : table.options()) {
        const std::string entry = ".TP\n\\fB" + RoffText(o.name) + "\\fR" +
                                  (o.words.empty() ? "" : " \\fI" + RoffText(o.words) + "\\fR") + "\n" +
                                  RoffText(cli::HelpWithDefault(o)) + "\n";
        EXPECT_NE(page.find(entry), std::string::npos) << o.name << " missing from\n" << page;
      }
    }
    for (const cli::StandardOption& s : cli::kStandardOptions)
      EXPECT_NE(page.find("\\fB" + RoffText(s.name) + "\\fR"), std::string::npos) << s.name;
  }
  EXPECT_EQ(ProgramManPage("vellmora-dist"), "");
}

}  // namespace
