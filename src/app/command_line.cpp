/*
 * Parses a command line against a table of options and prints the help from the same rows. Helpers
 * such as Int, Size and Choice build a Value that refers to the caller's field and keeps its text
 * at that moment, so fields need their defaults first and must outlive the table's use. Parse
 * looks for help and version, then reads options from left to right, writing each field as it
 * goes, and checks the rules between options last. Report turns the result into output and an exit
 * code.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "app/version.h"

namespace cli {
namespace {

// Whole numbers: digits with an optional minus sign, nothing else, and within the range of long long.
bool ReadInt(std::string_view word, long long min, long long max, long long& out) {
  long long v = 0;
  // from_chars takes no leading space or plus sign and stops at the first character that does not
  // fit, so 12x leaves end short of the word and is refused. The caller's value is written after
  // all checks have passed.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || v < min || v > max) return false;
  out = v;
  return true;
}

std::string Range(long long min, long long max) { return fmt::format("from {} to {}", min, max); }

std::string Shown(double v) { return fmt::format("{}", v); }

}  // namespace

Value Int(int& out, long long min, long long max) {
  return {"a whole number " + Range(min, max),
          [&out, min, max](std::span<const std::string_view> w) {
            long long v = 0;
            if (!ReadInt(w[0], min, max, v)) return false;
            // The range was checked on the wide value, so the cast loses nothing as long as min
            // and max themselves fit an int.
            out = static_cast<int>(v);
            return true;
          },
          std::to_string(out)};
}

Value Int(std::int64_t& out, std::int64_t min, std::int64_t max) {
  return {"a whole number " + Range(min, max),
          [&out, min, max](std::span<const std::string_view> w) {
            long long v = 0;
            if (!ReadInt(w[0], min, max, v)) return false;
            out = v;
            return true;
          },
          std::to_string(out)};
}

Value Number(float& out, double min, double max) {
  return {fmt::format("a number from {} to {}", min, max),
          [&out, min, max](std::span<const std::string_view> w) {
            double v = 0;
            const auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), v);
            // The text nan parses as a number but fails both comparisons. The negated range test
            // refuses it, where v < min || v > max would let it through.
            if (ec != std::errc() || end != w[0].data() + w[0].size() || !(v >= min && v <= max)) return false;
            out = static_cast<float>(v);
            return true;
          },
          Shown(out)};
}

Value IntPair(int& first, int& second, long long min, long long max, std::string needs) {
  return {std::move(needs) + ", each " + Range(min, max),
          [&first, &second, min, max](std::span<const std::string_view> w) {
            long long a = 0, b = 0;
            // Both words are read before either field is written, so "800 abc" leaves the pair
            // untouched. The option's words must name two values, or w[1] would lie past the span.
            if (!ReadInt(w[0], min, max, a) || !ReadInt(w[1], min, max, b)) return false;
            first = static_cast<int>(a);
            second = static_cast<int>(b);
            return true;
          },
          fmt::format("{} {}", first, second)};
}

Value Size(int& width, int& height, int min, int max) {
  return {"WIDTHxHEIGHT, each " + Range(min, max),
          [&width, &height, min, max](std::span<const std::string_view> w) {
            const std::size_t x = w[0].find('x');
            long long a = 0, b = 0;
            // Splits at the first x: 800x600 gives 800 and 600. 800x600x2 leaves 600x2 and 800x
            // leaves an empty half, and ReadInt refuses both.
            if (x == std::string_view::npos || !ReadInt(w[0].substr(0, x), min, max, a) ||
                !ReadInt(w[0].substr(x + 1), min, max, b))
              return false;
            width = static_cast<int>(a);
            height = static_cast<int>(b);
            return true;
          },
          fmt::format("{}x{}", width, height)};
}

Value Text(std::string& out, std::string needs) {
  return {std::move(needs),
          [&out](std::span<const std::string_view> w) {
            if (w[0].empty()) return false;
            out = std::string(w[0]);
            return true;
          },
          out};
}

Value Path(std::string& out, std::string needs) {
  return {std::move(needs),
          [&out](std::span<const std::string_view> w) {
            if (w[0].empty()) return false;
            std::error_code ec;
            const auto full = std::filesystem::absolute(std::filesystem::path(w[0]), ec);
            if (ec) return false;
            // Folds . and .. by text alone, so the file need not exist yet.
            out = full.lexically_normal().string();
            return true;
          },
          out};
}

Value Choice(std::string& out, std::vector<std::string> choices) {
  std::string needs;
  // Three choices read as "a, b or c". This text must be built before the list is moved into the
  // lambda below.
  for (std::size_t i = 0; i < choices.size(); ++i)
    needs += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  return {std::move(needs),
          [&out, choices = std::move(choices)](std::span<const std::string_view> w) {
            if (std::find(choices.begin(), choices.end(), w[0]) == choices.end()) return false;
            out = std::string(w[0]);
            return true;
          },
          out};
}

Value Flag(bool& out, bool to) {
  return {"", [&out, to](std::span<const std::string_view>) { return out = to, true; }, ""};
}

OptionTable::OptionTable(std::string synopsis, std::string about)
    : synopsis_(std::move(synopsis)), about_(std::move(about)) {}

OptionTable& OptionTable::Add(Option option) {
  options_.push_back(std::move(option));
  return *this;
}

OptionTable& OptionTable::Require(std::string name) {
  required_.push_back(std::move(name));
  return *this;
}

OptionTable& OptionTable::RequireOneOf(std::string first, std::string second) {
  oneOf_.emplace_back(std::move(first), std::move(second));
  return *this;
}

OptionTable& OptionTable::Requires(std::string name, std::string other) {
  requires_.emplace_back(std::move(name), std::move(other));
  return *this;
}

// The pointer refers into options_, so a later Add may invalidate it.
const Option* OptionTable::Find(std::string_view name) const {
  for (const Option& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

namespace {
// Counts runs of non-space characters: "W H" gives 2, an empty string 0. Parse takes that many
// arguments as the option's value, so the words text steers the parsing as well as the usage.
std::size_t WordCount(std::string_view words) {
  std::size_t n = 0;
  bool inWord = false;
  for (char c : words) {
    if (c != ' ' && !inWord) ++n;
    inWord = c != ' ';
  }
  return n;
}
}  // namespace

Parsed OptionTable::Parse(std::span<const std::string_view> args) const {
  Parsed out;
  // Runs before any field is written and looks at every argument, even one meant as an option's
  // value, so an otherwise bad line still gets its help. The whole line is searched for help
  // first, so it wins over version.
  for (const Outcome asked : {Outcome::Help, Outcome::Version}) {
    const StandardOption& standard = kStandardOptions[asked == Outcome::Help ? 0 : 1];
    for (std::string_view a : args)
      if (a == standard.name || (!standard.alias.empty() && a == standard.alias)) {
        out.outcome = asked;
        return out;
      }
  }
  const auto bad = [&out](std::string why) {
    out.outcome = Outcome::Bad;
    out.error = std::move(why);
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Option* o = Find(args[i]);
    if (!o) {
      if (args[i].starts_with("-")) return bad(fmt::format("unknown option {}", args[i]));
      return bad(fmt::format("unexpected word '{}' (options start with --)", args[i]));
    }
    const std::size_t n = WordCount(o->words);
    // With 3 arguments, an option at i = 2 that takes 1 word gives 2 + 1 >= 3: its value is
    // missing. Value words are not looked up as options, so -5 can follow an option as its value.
    if (i + n >= args.size() && n > 0) return bad(fmt::format("{} needs {}", o->name, o->value.needs));
    const auto words = args.subspan(i + 1, n);
    if (!o->value.set(words)) {
      std::string given;
      for (std::string_view w : words) given += (given.empty() ? "" : " ") + std::string(w);
      return bad(fmt::format("{} needs {}, not '{}'", o->name, o->value.needs, given));
    }
    out.given.insert(o->name);
    i += n;
  }
  // These rules need the whole line read, and the first one broken is reported. By now the fields
  // have been written, so a caller must check the outcome before using them.
  for (const std::string& r : required_)
    if (!out.given.contains(r)) return bad(fmt::format("{} is required", r));
  for (const auto& [first, second] : oneOf_) {
    if (!out.given.contains(first) && !out.given.contains(second))
      return bad(fmt::format("{} or {} is required", first, second));
    if (out.given.contains(first) && out.given.contains(second))
      return bad(fmt::format("{} and {} do not go together", first, second));
  }
  for (const auto& [name, other] : requires_)
    if (out.given.contains(name) && !out.given.contains(other))
      return bad(fmt::format("{} needs {} on the same line", name, other));
  return out;
}

Parsed OptionTable::Parse(int argc, const char* const* argv) const {
  std::vector<std::string_view> args(argv, argv + std::max(argc, 0));
  return Parse(args);
}

std::string OptionTable::Usage() const {
  std::string out = synopsis_ + "\n\n" + about_ + "\n\noptions:\n";
  std::size_t width = 0;
  for (const Option& o : options_) width = std::max(width, o.name.size() + 1 + o.words.size());
  for (const Option& o : options_) {
    std::string head = o.name + (o.words.empty() ? "" : " " + o.words);
    head.resize(width, ' ');
    out += "  " + head + "  " + HelpWithDefault(o) + "\n";
  }
  for (const StandardOption& s : kStandardOptions) {
    std::string head(s.name);
    // The width comes from the table's own options and may be narrower than a standard name; max
    // keeps resize from cutting that name short.
    head.resize(std::max(width, head.size()), ' ');
    out += "  " + head + "  " + std::string(s.help) + "\n";
  }
  return out;
}

std::string HelpWithDefault(const Option& option) {
  if (option.value.shown.empty()) return option.help;
  return option.help + " (default " + option.value.shown + ")";
}

int Report(const Parsed& parsed, const OptionTable& table, std::string_view program) {
  switch (parsed.outcome) {
    case Outcome::Help: std::fputs(table.Usage().c_str(), stdout); return 0;
    case Outcome::Version:
      std::printf("%.*s %s\n", static_cast<int>(program.size()), program.data(), VersionText().c_str());
      return 0;
    case Outcome::Bad:
      std::fprintf(stderr, "%.*s: %s\n(%.*s --help lists the options)\n", static_cast<int>(program.size()),
                   program.data(), parsed.error.c_str(), static_cast<int>(program.size()), program.data());
      return 2;
    case Outcome::Run: break;
  }
  // Lies apart from the exit codes 0 and 2, so a caller can tell going on from a finished run.
  return -1;
}

}  // namespace cli
