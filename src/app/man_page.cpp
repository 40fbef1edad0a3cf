/*
 * Turns the programs' option tables into manual pages in roff, the markup that man reads.
 * ProgramManPage builds the tables, fills a ManPage with them and passes it to ManPageText, which
 * appends one section after another to a single string. The helpers each add a block to that
 * string, and option names, help and descriptions go through RoffText on the way in. A ManPage
 * holds plain pointers to its tables, so these have to live until ManPageText has returned.
 */
#include "app/man_page.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/options.h"
#include "app/version.h"

namespace {

// The lambda takes an unsigned char because std::toupper is undefined for the negative values a
// plain char can hold.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The synopsis lines without their "usage: " and the spaces that line them up under it.
std::vector<std::string> SynopsisLines(const std::string& synopsis) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With `<=` the piece after the last newline is still looked at; setting start to end + 1 then
  // steps past the size and ends the loop, also for an empty synopsis.
  while (start <= synopsis.size()) {
    std::size_t end = synopsis.find('\n', start);
    if (end == std::string::npos) end = synopsis.size();
    std::string line = synopsis.substr(start, end - start);
    // Six characters go, so "usage: vellmora [options]" still begins with a space here; the trim
    // below removes it together with the indentation of the following lines, and drops blank
    // lines.
    if (line.starts_with("usage:")) line.erase(0, 6);
    if (const std::size_t text = line.find_first_not_of(' '); text != std::string::npos)
      lines.push_back(line.substr(text));
    start = end + 1;
  }
  return lines;
}

// Each option becomes a .TP paragraph: the line after the macro is the tag, here the bold name
// with its italic value word, and the lines after that are the indented body. The parser's
// standard options are not rows of the table, so they are appended from their own list.
void Options(std::string& out, const cli::OptionTable& table) {
  for (const cli::Option& o : table.options()) {
    out += ".TP\n\\fB" + RoffText(o.name) + "\\fR";
    if (!o.words.empty()) out += " \\fI" + RoffText(o.words) + "\\fR";
    out += "\n" + RoffText(cli::HelpWithDefault(o)) + "\n";
    // What the parser refuses anything else with, in its own words.
    if (!o.value.needs.empty()) out += ".br\nTakes " + RoffText(o.value.needs) + ".\n";
  }
  for (const cli::StandardOption& s : cli::kStandardOptions) {
    out += ".TP\n\\fB" + RoffText(s.name) + "\\fR";
    if (!s.alias.empty()) out += ", \\fB" + RoffText(s.alias) + "\\fR";
    out += "\n" + RoffText(s.help) + "\n";
  }
}

// Between .nf and .fi roff does not refill text, so each usage line stays a line of its own.
void Synopsis(std::string& out, const cli::OptionTable& table) {
  out += ".nf\n";
  for (const std::string& line : SynopsisLines(table.synopsis())) out += RoffText(line) + "\n";
  out += ".fi\n";
}

// An empty list leaves out the heading too, so the page never shows an empty section.
void Pairs(std::string& out, const char* heading, const std::vector<std::pair<std::string, std::string>>& pairs) {
  if (pairs.empty()) return;
  out += std::string(".SH ") + heading + "\n";
  for (const auto& [name, what] : pairs) out += ".TP\n\\fB" + RoffText(name) + "\\fR\n" + RoffText(what) + "\n";
}

}  // namespace

// Works in one pass with three flags and assumes that the result starts a line, so a leading '.'
// or quote gets the zero-width \& in front and is printed instead of read as a request.
// "--dump-state" becomes "\-\-dump\-state", while "per-user" stays as it is because its word does
// not begin with a minus.
std::string RoffText(std::string_view text) {
  std::string out;
  bool lineStart = true, wordStart = true, optionWord = false;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    // Minus signs in option names ("--dump-state"), so that they can be searched for and copied; hyphens in
    // words ("per-user") stay hyphens.
    if (wordStart) optionWord = c == '-';
    if (c == '\\')
      out += "\\e";
    else if (c == '-' && optionWord)
      out += "\\-";
    else
      out += c;
    // Both flags describe the character just handled and are read for the next one. Brackets and
    // '|' count as word starts so that an option in "[--seed S]" or "a|-b" is recognised.
    lineStart = c == '\n';
    wordStart = c == ' ' || c == '\n' || c == '(' || c == '[' || c == '|';
  }
  return out;
}

std::string ManPageText(const ManPage& page) {
  std::string out = ".\\\" The manual page of " + page.program + ", made from its option tables at build time.\n";
  // The arguments of .TH are split at spaces, hence the quotes around the date, the program with
  // its version, and the manual's name.
  out += ".TH " + Upper(page.program) + " " + page.section + " \"" + page.date + "\" \"" + page.program + " " +
         page.version + "\" \"Games\"\n.nh\n";  // file and option names stay whole
  out += ".SH NAME\n" + RoffText(page.program) + " \\- " + RoffText(page.summary) + "\n";
  // The first command fills the standard sections. A page without commands still gets its name and
  // the closing lists.
  if (!page.commands.empty()) {
    const cli::OptionTable& own = *page.commands.front().table;
    out += ".SH SYNOPSIS\n";
    Synopsis(out, own);
    out += ".SH DESCRIPTION\n" + RoffText(own.about()) + "\n.SH OPTIONS\n";
    Options(out, own);
  }
  // Starts at 1 because the front command is already written. Each later one gets a section under
  // its own title, quoted so that the heading stays one argument; its table pointer must be set.
  for (std::size_t i = 1; i < page.commands.size(); ++i) {
    const cli::OptionTable& table = *page.commands[i].table;
    out += ".SH \"" + RoffText(page.commands[i].title) + "\"\n";
    Synopsis(out, table);
    out += ".PP\n" + RoffText(table.about()) + "\n.PP\nIts options:\n";
    Options(out, table);
  }
  Pairs(out, "ENVIRONMENT", page.environment);
  Pairs(out, "FILES", page.files);
  if (!page.seeAlso.empty()) {
    out += ".SH \"SEE ALSO\"\n";
    for (std::size_t i = 0; i < page.seeAlso.size(); ++i)
      out += RoffText(page.seeAlso[i]) + (i + 1 < page.seeAlso.size() ? ",\n" : "\n");
  }
  return out;
}

namespace {

const std::pair<std::string, std::string> kAssetsVariable = {
    "VELLMORA_ASSETS",
    "the folder of the game's read-only data files, instead of the one installed with it (share/vellmora beside "
    "the folder of the programs)"};
const std::pair<std::string, std::string> kAdVariable = {"VELLMORA_AD_FAILURE",
                                                         "the default of --ad-failure (none when not set)"};
const std::pair<std::string, std::string> kLoginVariable = {"VELLMORA_LOGIN_FAILURE",
                                                            "the default of --login-failure (none when not set)"};
const std::vector<std::pair<std::string, std::string>> kFiles = {
    {"~/.local/share/vellmora/vellmora/",
     "the per-user data folder (under $XDG_DATA_HOME when set): the saves playerData.json, playerFloorData.json, "
     "playerDeathData.json and playerPrivacyData.json, settings.json, and vellmora.lock, held by the game that "
     "runs on the folder (a second one stops); removing the game leaves it in place"},
    {"/usr/share/vellmora/", "the game's read-only data files (under the prefix the game was installed to)"},
};

// Fills in what both programs share and leaves the section at its default; the caller adds
// commands, environment and cross references.
ManPage Page(std::string program, std::string summary) {
  ManPage page;
  page.program = std::move(program);
  page.summary = std::move(summary);
  page.date = VELLMORA_RELEASE_DATE;
  page.version = VersionNumber();
  page.files = kFiles;
  return page;
}

}  // namespace

// The option structs exist only because the table functions bind rows to their fields. Nothing is
// parsed into them, so the defaults on the page are the structs' initial values.
std::string ProgramManPage(std::string_view program) {
  if (program == "vellmora") {
    GameOptions game;
    const cli::OptionTable table = GameOptionTable(game);
    ManPage page = Page("vellmora", "a top-down 2D action roguelike with Chinese texts");
    page.commands = {{"", &table}};
    page.environment = {kAssetsVariable,
                        kAdVariable,
                        kLoginVariable,
                        {"SDL_RENDER_DRIVER", "picks the renderer by hand, for example opengl or software"}};
    page.seeAlso = {"vellmora-sim(6)"};
    return ManPageText(page);
  }
  if (program == "vellmora-sim") {
    SimOptions sim;
    PlayOptions play;
    DumpOptions dump;
    const cli::OptionTable simTable = SimOptionTable(sim), playTable = PlayOptionTable(play),
                           dumpTable = DumpOptionTable(dump);
    ManPage page = Page("vellmora-sim", "runs Vellmora headless: scenes, replays, the autoplay bot, dungeon dumps");
    page.commands = {{"", &simTable}, {"THE PLAY COMMAND", &playTable}, {"THE DUNGEON COMMAND", &dumpTable}};
    page.environment = {kAssetsVariable,
                        kAdVariable,
                        kLoginVariable,
                        {"VELLMORA_SIM_LOG", "when set, the whole log goes to standard error"}};
    page.seeAlso = {"vellmora(6)"};
    return ManPageText(page);
  }
  // An unknown program gives an empty string, which a real page never is.
  return {};
}
