/*
 * Turns a script's text into a flat list of commands, checked in full before the first one runs.
 * ParseScript wraps each line that isn't blank or a comment in a Line, which splits it into a
 * command word and arguments. AddCommand then picks the command by its word and checks the
 * arguments with the helpers above it. Bad input ends in Line::Fail, whose ScriptError carries the
 * line number, so the first mistake stops the parse and no partial list is returned.
 */
#include "runner/script.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "platform/dinput.h"
#include "platform/faults.h"

namespace {

// No \n here, as getline has already taken it off.
constexpr const char *whitespace = " \t\r\v\f";

std::string Trim(const std::string &text) {
  size_t first = text.find_first_not_of(whitespace);
  if (first == std::string::npos)
    return "";
  return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

// One line's command word and arguments.
class Line {
public:
  // Keeps the arguments in two forms: "shot my  file.png" has the rest "my  file.png", with both
  // spaces, and the arguments "my" and "file.png". The text must not be blank, or the command word
  // stays empty.
  Line(int number, const std::string &text) : number_(number) {
    std::istringstream words(text);
    words >> command_;
    std::getline(words, rest_);
    rest_ = Trim(rest_);
    std::istringstream arguments(rest_);
    for (std::string word; arguments >> word;)
      arguments_.push_back(word);
  }

  const std::string &command() const { return command_; }

  // Marked noreturn so that callers such as KeyCode can go on to use the value they have just
  // checked.
  [[noreturn]] void Fail(const std::string &message) const { throw ScriptError(number_, message); }

  // Wants the exact count. Call it before Argument or Number, which index the list without a check
  // of their own.
  void ExpectArguments(size_t count) const {
    if (arguments_.size() < count)
      Fail(command_ + ": missing argument");
    if (arguments_.size() > count)
      Fail(command_ + ": too many arguments");
  }

  const std::string &Argument(size_t index) const { return arguments_[index]; }

  // Everything after the command word, spaces inside included: a file name.
  const std::string &Rest() const {
    if (rest_.empty())
      Fail(command_ + ": missing argument");
    return rest_;
  }

  uint32_t Number(size_t index, uint32_t maximum) const {
    const std::string &word = arguments_[index];
    // Read into 64 bits so that 4294967296 is seen as too large instead of wrapping to 0. A minus
    // sign is refused too, as from_chars takes none for an unsigned type.
    uint64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value > maximum)
      Fail(command_ + ": bad number \"" + word + "\" (0 to " + std::to_string(maximum) + ")");
    return static_cast<uint32_t>(value);
  }

  // Fills in only the op and the line number; the caller sets the fields its op needs.
  ScriptCommand Make(ScriptOp op) const {
    ScriptCommand command;
    command.op = op;
    command.line = number_;
    return command;
  }

private:
  int number_;
  std::string command_;
  std::string rest_;
  std::vector<std::string> arguments_;
};

constexpr uint32_t kMaxNumber = 0xFFFFFFFF;
// The runner packs each coordinate into 16 bits of a mouse message, so a larger one would be cut
// off.
constexpr uint32_t kMaxCoordinate = 0xFFFF;
constexpr uint32_t kMaxAudioMs = 600000; // ten minutes

uint8_t KeyCode(const Line &line) {
  static const std::map<std::string, uint8_t> keys = {{"enter", DIK_RETURN},
                                                      {"tab", DIK_TAB},
                                                      {"escape", DIK_ESCAPE},
                                                      {"kpenter", DIK_NUMPADENTER}};
  line.ExpectArguments(1);
  auto found = keys.find(line.Argument(0));
  // The message repeats the map's names by hand, so a new key has to be added in both places.
  if (found == keys.end())
    line.Fail(line.command() + ": unknown key \"" + line.Argument(0) +
              "\" (enter, tab, escape or kpenter)");
  return found->second;
}

std::string FaultName(const Line &line) {
  line.ExpectArguments(1);
  const auto &names = FaultNames();
  // Checked while parsing, so a misspelt name is reported with its line before the program starts.
  if (std::find(names.begin(), names.end(), line.Argument(0)) == names.end())
    line.Fail(line.command() + ": unknown operation \"" + line.Argument(0) + "\"");
  return line.Argument(0);
}

// The maximum is inclusive: activate passes 1 and so takes just 0 or 1.
ScriptCommand WithNumber(const Line &line, ScriptOp op, uint32_t maximum) {
  line.ExpectArguments(1);
  ScriptCommand command = line.Make(op);
  command.number = line.Number(0, maximum);
  return command;
}

ScriptCommand Plain(const Line &line, ScriptOp op) {
  // "click 10 20" is refused here, since the position has to come from an earlier move.
  line.ExpectArguments(0);
  return line.Make(op);
}

void AddKey(const Line &line, ScriptOp op, std::vector<ScriptCommand> &commands) {
  ScriptCommand command = line.Make(op);
  command.key = KeyCode(line);
  commands.push_back(command);
}

// Words must match exactly, lower case included. One script line can add more than one command, as
// press does.
void AddCommand(const Line &line, std::vector<ScriptCommand> &commands) {
  const std::string &word = line.command();
  if (word == "move") {
    line.ExpectArguments(2);
    ScriptCommand command = line.Make(ScriptOp::Move);
    command.number = line.Number(0, kMaxCoordinate);
    command.y = line.Number(1, kMaxCoordinate);
    commands.push_back(command);
  } else if (word == "click") {
    commands.push_back(Plain(line, ScriptOp::Click));
  } else if (word == "rclick") {
    commands.push_back(Plain(line, ScriptOp::RightClick));
  } else if (word == "down") {
    AddKey(line, ScriptOp::KeyDown, commands);
  } else if (word == "up") {
    AddKey(line, ScriptOp::KeyUp, commands);
  } else if (word == "press") {
    // Press becomes down, one frame and up. Without the frame between them, both key changes would
    // happen within one idle call and the game would never run with the key held.
    AddKey(line, ScriptOp::KeyDown, commands);
    ScriptCommand frame = line.Make(ScriptOp::Frames);
    frame.number = 1;
    commands.push_back(frame);
    AddKey(line, ScriptOp::KeyUp, commands);
  } else if (word == "frames") {
    commands.push_back(WithNumber(line, ScriptOp::Frames, kMaxNumber));
  } else if (word == "wait") {
    commands.push_back(WithNumber(line, ScriptOp::Wait, kMaxNumber));
  } else if (word == "settle") {
    commands.push_back(Plain(line, ScriptOp::Settle));
  } else if (word == "tick") {
    commands.push_back(WithNumber(line, ScriptOp::Tick, kMaxNumber));
  } else if (word == "clock") {
    commands.push_back(WithNumber(line, ScriptOp::Clock, kMaxNumber));
  } else if (word == "answer") {
    line.ExpectArguments(1);
    // Checked before the command is made, because the flag below would turn every word other than
    // ok into a cancel.
    if (line.Argument(0) != "ok" && line.Argument(0) != "cancel")
      line.Fail("answer: \"" + line.Argument(0) + "\" is neither ok nor cancel");
    ScriptCommand command = line.Make(ScriptOp::Answer);
    command.ok = line.Argument(0) == "ok";
    commands.push_back(command);
  } else if (word == "activate") {
    commands.push_back(WithNumber(line, ScriptOp::Activate, 1));
  } else if (word == "close") {
    commands.push_back(Plain(line, ScriptOp::Close));
  } else if (word == "shot" || word == "shotback") {
    ScriptCommand command = line.Make(word == "shot" ? ScriptOp::Shot : ScriptOp::ShotBack);
    // Takes the whole rest of the line, so a file name may contain spaces and needs no quotes.
    command.name = line.Rest();
    commands.push_back(command);
  } else if (word == "state") {
    commands.push_back(Plain(line, ScriptOp::State));
  } else if (word == "resources") {
    commands.push_back(Plain(line, ScriptOp::Resources));
  } else if (word == "audio") {
    commands.push_back(WithNumber(line, ScriptOp::Audio, kMaxAudioMs));
  } else if (word == "fail" || word == "heal") {
    ScriptCommand command = line.Make(word == "fail" ? ScriptOp::Fail : ScriptOp::Heal);
    command.name = FaultName(line);
    commands.push_back(command);
  } else {
    line.Fail("unknown command \"" + word + "\"");
  }
}

} // namespace

std::vector<ScriptCommand> ParseScript(std::istream &in) {
  std::vector<ScriptCommand> commands;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    // Counted before blank and comment lines are skipped, so errors name the line as an editor
    // shows it.
    ++number;
    text = Trim(text);
    // A # opens a comment only as the line's first visible character; "click # here" fails with
    // too many arguments.
    if (text.empty() || text.front() == '#')
      continue;
    AddCommand(Line(number, text), commands);
  }
  return commands;
}
