#pragma once
// Manual pages made from the programs' option tables: the synopsis, the description and every option with its help
// and default come from the same rows that --help prints, so the page and the program cannot disagree.
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"

struct ManPage {
  /// One of the program's command lines: the first is the program's own; later ones are sub-commands
  /// ("vellmora-sim play") with a section of their own.
  struct Command {
    std::string title;  // the section's heading, for sub-commands ("THE PLAY COMMAND")
    const cli::OptionTable* table = nullptr;
  };
  std::string program;  // "vellmora"
  std::string summary;  // what follows the name in the NAME section
  std::string section = "6";
  std::string date;     // "2027-01-04"
  std::string version;  // "0.1.0"
  std::vector<Command> commands;
  std::vector<std::pair<std::string, std::string>> environment;  // variable, what it does
  std::vector<std::pair<std::string, std::string>> files;        // path, what it holds
  std::vector<std::string> seeAlso;                              // "vellmora-sim(6)"
};

/// The page in roff with the man(7) macros.
std::string ManPageText(const ManPage& page);

/// Text made safe for a roff text line: backslashes, the minus signs of options ("--frames", "-h"), and a
/// control character ('.' or '\'') at the start of a line.
std::string RoffText(std::string_view text);

/// The pages of vellmora ("vellmora") and vellmora-sim ("vellmora-sim"); empty for any other name.
std::string ProgramManPage(std::string_view program);
