#pragma once
// Command lines read from a table of options: each row names an option, its value words, one line of help and
// where its value goes. The same table prints the usage, so what the usage says is what the parser takes.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

/// How an option's value words become a field.
struct Value {
  /// What the option takes, for messages: "a whole number from 0 to 100".
  std::string needs;
  /// Stores the words; false when they do not fit (the field is then left as it was).
  std::function<bool(std::span<const std::string_view> words)> set;
  /// The field's value before parsing, shown as the default in the usage ("" shows none).
  std::string shown;
};

/// A whole number from `min` to `max`, nothing before or after it.
Value Int(int& out, long long min, long long max);
Value Int(std::int64_t& out, std::int64_t min, std::int64_t max);
/// A decimal number (fractions allowed) from `min` to `max`.
Value Number(float& out, double min, double max);
/// Two whole numbers given as two words ("W H"), each from `min` to `max`.
Value IntPair(int& first, int& second, long long min, long long max, std::string needs);
/// "WIDTHxHEIGHT", each from `min` to `max`.
Value Size(int& width, int& height, int min, int max);
/// Any non-empty word.
Value Text(std::string& out, std::string needs);
/// A file or folder given on the command line: relative to the current folder, stored as an absolute path.
Value Path(std::string& out, std::string needs);
/// One of `choices`.
Value Choice(std::string& out, std::vector<std::string> choices);
/// A switch without value words: sets `out` to `to`.
Value Flag(bool& out, bool to = true);

struct Option {
  std::string name;   // "--frames"
  std::string words;  // the value words as the usage shows them, one per value ("N", "W H"); "" for a switch
  std::string help;   // one line
  Value value;
};

/// The options every table answers without listing them, anywhere on the line: the usage and the version.
struct StandardOption {
  std::string_view name;   // "--help"
  std::string_view alias;  // "-h", or ""
  std::string_view help;
};
inline constexpr std::array<StandardOption, 2> kStandardOptions{{
    {"--help", "-h", "prints the options and exits"},
    {"--version", "", "prints the version and exits"},
}};

/// An option's help line as the usage and the manual page show it: the help, then the default if it has one.
std::string HelpWithDefault(const Option& option);

enum class Outcome { Run, Help, Version, Bad };

struct Parsed {
  Outcome outcome = Outcome::Run;
  std::string error;            // why the line was refused (Bad)
  std::set<std::string> given;  // the options that were on the line
};

class OptionTable {
 public:
  /// `synopsis`: the usage lines above the options ("usage: vellmora [options]"); `about`: a line on what it does.
  OptionTable(std::string synopsis, std::string about);

  OptionTable& Add(Option option);
  /// The line is refused unless `name` is on it.
  OptionTable& Require(std::string name);
  /// `name` is refused unless `other` is on the line too.
  OptionTable& Requires(std::string name, std::string other);
  /// The line is refused unless exactly one of `first` and `second` is on it.
  OptionTable& RequireOneOf(std::string first, std::string second);

  /// Reads the words after the command's name. "--help" or "-h" anywhere asks for the usage, else "--version"
  /// anywhere for the version. Later copies of an option replace earlier ones.
  Parsed Parse(std::span<const std::string_view> args) const;
  Parsed Parse(int argc, const char* const* argv) const;
  /// The synopsis, the about line and one line per option with its default.
  std::string Usage() const;

  // What the usage is made of, for the manual pages.
  const std::string& synopsis() const { return synopsis_; }
  const std::string& about() const { return about_; }
  const std::vector<Option>& options() const { return options_; }

 private:
  const Option* Find(std::string_view name) const;

  std::string synopsis_, about_;
  std::vector<Option> options_;
  std::vector<std::string> required_;
  std::vector<std::pair<std::string, std::string>> requires_;
  std::vector<std::pair<std::string, std::string>> oneOf_;
};

/// Prints the outcome the usual way: Help -> the usage on stdout, 0; Version -> "program <version>" on stdout, 0;
/// Bad -> "program: why" and where to find the usage on stderr, 2; Run -> -1 (go on).
int Report(const Parsed& parsed, const OptionTable& table, std::string_view program);

}  // namespace cli
