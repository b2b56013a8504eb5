// The command lines of the programs. Each program lists its options in one table of Option
// rows; read_command_line applies the options it finds and collects the other words, the
// operands, such as file names. A refused command line comes back as an OptionRefusal, which
// each program turns into a message of its own.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zux {

// What an option takes after it: nothing, a text that is not empty, or a whole number in its
// range.
enum OptionTakes { TAKES_NOTHING, TAKES_TEXT, TAKES_NUMBER };

// The value given to an option: its text, and for TAKES_NUMBER the number read from it.
struct OptionValue {
  const char* text = "";
  int number = 0;
};

// One row of a program's option table. A value is the next word, or follows "=" in the same
// word ("--width=80"); after a name or letter of two characters it may also follow straight on
// ("-j8"). `apply` records the option, with its value, in the program's request.
template <class Request>
struct Option {
  std::string_view name;         // "--width", or "-o" where there is no long name
  std::string_view letter = "";  // the short form, "-j", or "" for none
  int takes = TAKES_NOTHING;
  int low = 0;  // the lowest and highest number a TAKES_NUMBER option accepts
  int high = 0;
  void (*apply)(Request&, const OptionValue&) = nullptr;
};

// Why read_command_line refused a command line; NOT_REFUSED when it took it.
enum OptionRefused { NOT_REFUSED, UNKNOWN_OPTION, TAKES_NO_VALUE, NEEDS_A_VALUE, BAD_VALUE };

// The first wrong word of a command line, and why it is wrong.
struct OptionRefusal {
  int reason = NOT_REFUSED;
  std::string given = "";  // the option as given: its name, or the whole word if it is unknown
  std::size_t option = 0;  // its row in the option table; not set for UNKNOWN_OPTION
  std::string value = "";  // the value refused, for BAD_VALUE
};

// Returns whether `value.text` is a value of the kind `takes` asks for: any text that is not
// empty for TAKES_TEXT, and for TAKES_NUMBER a whole number from `low` to `high`, which is
// read into `value.number`.
bool read_value(int takes, int low, int high, OptionValue& value);

// The row of `table` whose name or letter is `name`, or nullptr.
template <class Request>
const Option<Request>* find_option(std::span<const Option<Request>> table, std::string_view name) {
  for (const Option<Request>& option : table) {
    if (name == option.name || (!option.letter.empty() && name == option.letter)) return &option;
  }
  return nullptr;
}

// Reads the option at argv[i] and its value, which may be the next word (`i` then moves on to
// it), and applies it to `request`; returns the refusal, NOT_REFUSED when it was applied.
template <class Request>
OptionRefusal read_option(std::span<const Option<Request>> table, int argc, const char* const* argv,
                          int& i, Request& request) {
  std::string_view word = argv[i];
  std::size_t equals = word.find('=');
  std::string_view given = word.substr(0, equals);
  const Option<Request>* option = find_option(table, given);
  bool attached = !option && word[1] != '-' && word.size() > 2;  // "-j8"
  if (attached) option = find_option(table, given = word.substr(0, 2));
  if (!option || (attached && option->takes == TAKES_NOTHING)) {
    return {.reason = UNKNOWN_OPTION, .given = std::string(word)};
  }
  std::string name(given);
  std::size_t row = static_cast<std::size_t>(option - table.data());
  // A value is always the end of its word, so it ends with the word's NUL.
  std::string_view text = "";
  if (attached) {
    text = word.substr(2);
  } else if (equals != std::string_view::npos) {
    if (option->takes == TAKES_NOTHING) {
      return {.reason = TAKES_NO_VALUE, .given = name, .option = row};
    }
    text = word.substr(equals + 1);
  } else if (option->takes != TAKES_NOTHING) {
    if (i + 1 >= argc) return {.reason = NEEDS_A_VALUE, .given = name, .option = row};
    text = argv[++i];
  }
  OptionValue value{text.data()};
  if (!read_value(option->takes, option->low, option->high, value)) {
    return {.reason = BAD_VALUE, .given = name, .option = row, .value = std::string(text)};
  }
  option->apply(request, value);
  return {};
}

// Reads the options of argv[1..argc) into `request` and the other words into `operands`, in
// order. "-" (standard input or output) is an operand, and so is every word after "--".
template <class Request>
OptionRefusal read_command_line(int argc, const char* const* argv,
                                std::type_identity_t<std::span<const Option<Request>>> table,
                                Request& request, std::vector<std::string>& operands) {
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (options_end || word == "-" || word.empty() || word[0] != '-') {
      operands.emplace_back(word);
    } else if (word == "--") {
      options_end = true;
    } else if (OptionRefusal refusal = read_option(table, argc, argv, i, request); refusal.reason) {
      return refusal;
    }
  }
  return {};
}

}  // namespace zux
