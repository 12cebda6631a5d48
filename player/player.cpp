#include "player/player.h"

#include "runtime/text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

namespace player {

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

std::string WithoutByteOrderMark(const std::string& first_line) {
  static const std::string kMark = "\xEF\xBB\xBF";
  return first_line.compare(0, kMark.size(), kMark) == 0 ? first_line.substr(kMark.size()) : first_line;
}

std::string Visible(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t len = rt::Utf8CharAt(text, i, &cp);
    if (len > 0 && (cp == ' ' || rt::IsVisible(cp))) {
      out.append(text, i, len);
      i += len;
      continue;
    }
    // A byte-order mark, a zero-width space or a broken byte: each byte as it is stored.
    const size_t n = len == 0 ? 1 : len;
    for (size_t k = i; k < i + n; ++k) {
      const auto byte = static_cast<unsigned char>(text[k]);
      switch (byte) {
        case '\0':
          out += "\\0";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        default:
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
      }
    }
    i += n;
  }
  return out;
}

std::vector<std::string> SplitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

const char* CommandHelp() {
  return R"(Commands:
  start                       the platform's first call; answers "started" and the level switches
  press NAME | release NAME | click NAME | enter NAME | leave NAME | drag NAME
                              input on an object, at the middle of its part on the screen that
                              its crops show: delivered, no handler, blocked by NAME, no input or
                              off the screen (also: wholly outside its crops);
                              press NAME is the press by position there (a move drags what drags);
                              drag NAME carries only what takes part in a drag (else no handler,
                              nothing moves); while a press or a drag holds a drag, press, click
                              and release NAME drop what it carries where the pointer stands
                              ("dropped ITEM at X Y"), and a second drag lets any drag go so
                              first ("dropped ITEM at X Y; delivered")
  drop NAME TARGET            the dragged NAME onto TARGET; needs the drag of NAME in progress
                              (else: not dragged, or what blocked the drag; another drag's item
                              is dropped where the pointer stands); off the screen for a TARGET
                              wholly off it, and the drag goes on
  move X Y                    the pointer to X Y of the field; a drag in progress follows it; what
                              it comes over is hovered (enter, leave); a point off the screen (a
                              wide screen's margins are on it) is clamped to it, and the answer
                              says where
  press | release             where the pointer stands (a release during a drag drops there, and
                              so does a press while a press or a drag holds it; a move while
                              pressing an object that drags drags it); the answer names the
                              object reached
  type TEXT                   text into the focused text edit, as written (spaces included);
                              it replaces a text the field holds selected (key 8 empties that)
  key CODE                    a key (112..123 are F1..F12, 8 backspace, 13 Enter: no focus, or no
                              handler for an Enter the field does not take); in a cheater
                              build the panel keys 81 Q step, 83 S skip a video, 19 Pause and
                              123 F12 review mode (enter, then screenshot and leave), 107/187 plus
                              and 109/189 minus resize the review mark being dragged
  send MESSAGE [JSON]         a platform message with parameters (no subscriber: nobody listens);
                              in a cheater build Platform_AltF1 shows and hides the panel
  wait SECONDS | wait settle  advance the clock (settle: until nothing is pending); answers the
                              time advanced and the level switches that happened
  settle                      the same as "wait settle", on through level switches ("still
                              pending" when something runs for ever)
  room                        the room shown
  get NAME PROP               a property of a scene object ("rect": X Y W H on the screen, X Y 0 0
                              at the position of one without an area)
  state [PATH]                profile_state, or the subtree at a dotted path, as JSON
  save PATH JSON              set that part of profile_state and save the profiles
  profiles                    the profile list and the current profile
  inventory                   the items in the bar in order, each shown or scrolled out
  give ITEM                   an inventory item into the bar as the room that hands it out puts
                              it (no flight): given, already in the bar, no item ITEM or no
                              inventory
  task                        the global task: its number, text id and text
  texts                       the black-bar text and the dialog texts shown now
  trace                       the trace lines since the last trace command
  traced TEXT                 whether a trace line of the run holds TEXT: yes or no
  modules                     the registered module paths
  sounds [TEXT]               the sounds playing now (whose path holds TEXT), one a line:
                              PATH CHANNEL, marked looped when it loops and paused while it
                              waits paused; none when silent
  volume CHANNEL [VALUE]      a channel's volume ("sfx", "env", "soundtrack", "voice"; another
                              name is an error), set first to VALUE (0..1) when given
  screenshot [hold | answer]  the platform's screenshots: "requested N, saved N, held N"; hold
                              keeps later requests from being answered, answer saves the held
                              ones now (each sends the saved message) and answers again by itself
  objects [PREFIX]            the objects that take input now, one a line, marked "blocked by X",
                              "no handler" or "off the screen" when a click would not reach a
                              handler (looked at where the click lands)
  device calls                the phone and tablet calls since the last "device calls"
  device requests | links | urls | analytics   what the game asked for so far, as JSON
  device dialog | accept | reject   the platform's own dialog, and its two buttons
  device platform pc|mac|android|ios | tablet on|off   the device (before start: a boot on it)
  device internet on|off | rated on|off | expansion STATE   set what the services answer
  device quit                 whether the game asked to quit (on Android: the exit request)
  documents                   the files copied into the user's documents ("kind path ok|failed")
  expect COMMAND = VALUE      fail unless the command's answer equals VALUE (numbers as numbers,
                              one by one: 60 = 60.0; the first " = " outside the JSON of a send
                              splits the two); VALUE $NAME is the answer kept as NAME
  keep NAME COMMAND           run the command and keep its answer as NAME (a word)
  when [!]WORD[,WORD] COMMAND run the command only when a WORD names the device's platform (pc,
                              mac, android, ios) or the game mode the script plays in (casual,
                              advanced, hardcore, custom; --game-mode); ! runs it when none does
  help [COMMAND]              these lines, or those of one command
  quit                        stop here

A script file stops at its first failure; commands from a terminal or a pipe print each failure
and go on; a message writes out what shows nothing (\0, \t, \r, \n, and \xHH bytes, a
byte-order mark's say). Exit status: 0 at the end or at quit; 1 on a bad command, a failed
expect, an unreadable script or (with --strict) an object name no scene declares or an error in
the trace; 2 on bad options.)";
}

std::string CommandHelp(const std::string& command) {
  // An entry is a line that starts with two blanks and the lines indented to the description
  // column below it; its forms ("press NAME | release NAME") open its first line.
  constexpr size_t kDescriptionColumn = 30;
  std::istringstream in(CommandHelp());
  std::string out;
  bool in_entry = false;
  for (std::string line; std::getline(in, line);) {
    const bool entry_start = line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ';
    const bool continuation = line.size() > kDescriptionColumn &&
                              line.compare(0, kDescriptionColumn, std::string(kDescriptionColumn, ' ')) == 0;
    if (entry_start) {
      // The command words: the first word of each '|'-separated form.
      // The forms end where two blanks set the description apart.
      const size_t gap = line.find("  ", 2);
      std::istringstream forms(line.substr(0, gap));
      in_entry = false;
      for (std::string form; std::getline(forms, form, '|');) {
        const auto words = SplitWords(form);
        in_entry = in_entry || (!words.empty() && words[0] == command);
      }
    } else if (!continuation) {
      in_entry = false;
    }
    if (in_entry) out += (out.empty() ? "" : "\n") + line;
  }
  return out;
}

namespace {

// Edits (insert, delete, replace, swap of two neighbours) from a to b; past limit, limit + 1.
size_t EditDistance(const std::string& a, const std::string& b, size_t limit) {
  if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
  const size_t w = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t best = std::min(
          {d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        best = std::min(best, d[(i - 2) * w + j - 2] + 1);
      d[i * w + j] = best;
    }
  }
  return std::min(d[a.size() * w + b.size()], limit + 1);
}

}  // namespace

std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates) {
  // A third of the word may be wrong, at least one character and at most four.
  const size_t limit = std::clamp<size_t>(word.size() / 3, 1, 4);
  std::vector<std::pair<size_t, std::string>> near;
  for (const std::string& c : candidates) {
    if (c == word) continue;
    const size_t d = EditDistance(word, c, limit);
    if (d <= limit) near.emplace_back(d, c);
  }
  if (near.empty()) return "";
  std::sort(near.begin(), near.end());
  std::string text = " (did you mean ";
  for (size_t i = 0; i < near.size() && i < 3; ++i) text += (i ? ", " : "") + near[i].second;
  return text + "?)";
}

namespace {

// The items one after another with `sep` between them.
template <class Items>
std::string Join(const Items& items, const char* sep) {
  std::string text;
  bool first = true;
  for (const auto& item : items) {
    if (!first) text += sep;
    text += item;
    first = false;
  }
  return text;
}

// A whole-text number: "1", "-2.5", "1e3"; nothing left over, finite.
bool ParseNumber(const std::string& text, double* out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
  // strtod also reads hexadecimal and "inf"; an answer never holds those.
  for (char c : text)
    if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return false;
  *out = v;
  return true;
}

bool ParseInt(const std::string& text, long lo, long hi, long* out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE || v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Text that is not valid UTF-8 (typed by a script, say) must not stop an answer from printing.
std::string Dump(const rt::Value& v) { return v.dump(-1, ' ', false, rt::Value::error_handler_t::replace); }

std::string ProfileStatusName(rt::ProfileStatus s) {
  switch (s) {
    case rt::ProfileStatus::Ok:
      return "ok";
    case rt::ProfileStatus::NoProfiles:
      return "no_profiles";
    case rt::ProfileStatus::Damaged:
      return "damaged";
  }
  return "ok";
}

// A parsed command line: the command word, the words after it, the text after it trimmed, and
// that text as written (only the one separator after the command word taken off).
struct Parsed {
  std::string name;
  std::vector<std::string> args;
  std::string rest;
  std::string raw;
};

Parsed Parse(const std::string& line) {
  Parsed p;
  const size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos) return p;
  const size_t sp = line.find_first_of(" \t", b);
  p.name = line.substr(b, sp == std::string::npos ? std::string::npos : sp - b);
  if (sp != std::string::npos) {
    p.raw = line.substr(sp + 1);
    p.rest = Trim(p.raw);
  }
  p.args = SplitWords(p.rest);
  return p;
}

bool IsBlankOrComment(const std::string& line) {
  const std::string t = Trim(line);
  return t.empty() || t.front() == '#';
}

// The end of the JSON text that starts at text[b] ('{' or '['), strings skipped; npos when it
// does not close.
size_t JsonEnd(const std::string& text, size_t b) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = b; i < text.size(); ++i) {
    const char ch = text[i];
    if (in_string) {
      if (ch == '\\') ++i;
      else if (ch == '"') in_string = false;
    } else if (ch == '"') {
      in_string = true;
    } else if (ch == '{' || ch == '[') {
      ++depth;
    } else if ((ch == '}' || ch == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string::npos;
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A word of letters, digits and '_' (a state name), at most 64 long.
bool PlainWord(const std::string& w) {
  if (w.empty() || w.size() > 64) return false;
  for (unsigned char ch : w)
    if (!std::isalnum(ch) && ch != '_') return false;
  return true;
}

// Where an expect's command ends and its value begins: the first '=' with a blank before it and
// a blank or the end after it, outside the JSON parameters of a send. npos when there is none.
size_t ExpectSplit(const std::string& rest) {
  size_t from = 0;
  const Parsed c = Parse(rest);
  if (c.name == "send" && !c.args.empty()) {
    // Past the message name to the parameters, when they are JSON.
    const size_t name_at = rest.find(c.args[0], rest.find("send") + 4);
    const size_t json_at = rest.find_first_not_of(" \t", name_at + c.args[0].size());
    if (json_at != std::string::npos && (rest[json_at] == '{' || rest[json_at] == '[')) {
      const size_t end = JsonEnd(rest, json_at);
      from = end == std::string::npos ? rest.size() : end;
    }
  }
  for (size_t i = std::max<size_t>(from, 1); i < rest.size(); ++i)
    if (rest[i] == '=' && IsBlank(rest[i - 1]) && (i + 1 == rest.size() || IsBlank(rest[i + 1]))) return i;
  return std::string::npos;
}

}  // namespace

namespace {

// The words of a text and the blanks between them, in turn: word, blanks, word ... (trimmed text).
std::vector<std::string> WordsAndBlanks(const std::string& text) {
  const char* ws = " \t\r\n\v\f";
  std::vector<std::string> parts;
  for (size_t i = 0; i < text.size();) {
    const bool blank = std::strchr(ws, text[i]) != nullptr;
    const size_t end = blank ? text.find_first_not_of(ws, i) : text.find_first_of(ws, i);
    parts.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
    i = end == std::string::npos ? text.size() : end;
  }
  return parts;
}

// An answer of several numbers ("112 270 200 60") matches number by number, laid out alike.
bool NumbersMatch(const std::string& e, const std::string& a) {
  const std::vector<std::string> ep = WordsAndBlanks(e), ap = WordsAndBlanks(a);
  if (ep.size() < 3 || ep.size() != ap.size()) return false;
  for (size_t i = 0; i < ep.size(); ++i) {
    double x = 0, y = 0;
    const bool same = i % 2 == 1 ? ep[i] == ap[i] : ParseNumber(ep[i], &x) && ParseNumber(ap[i], &y) && x == y;
    if (!same) return false;
  }
  return true;
}

}  // namespace

bool AnswersMatch(const std::string& expected, const std::string& actual) {
  std::string e = Trim(expected), a = Trim(actual);
  if (e == a) return true;
  double x = 0, y = 0;
  if (ParseNumber(e, &x) && ParseNumber(a, &y)) return x == y;
  if (NumbersMatch(e, a)) return true;
  // JSON answers match regardless of spacing.
  rt::Value je = rt::Value::parse(e, nullptr, false), ja = rt::Value::parse(a, nullptr, false);
  return !je.is_discarded() && !ja.is_discarded() && je == ja;
}

// The command table. Each command checks its own arguments and answers through `answer`.
struct Commands {
  using Fn = bool (*)(Player&, const Parsed&, std::string* answer, std::string* error);
  struct Spec {
    const char* name;
    int min_args, max_args;  // -1: any number (the command reads the rest of the line)
    bool answers;            // usable under expect, and printed
    const char* usage;
    Fn fn;
  };
  static const std::vector<Spec>& Table();
  static const Spec* Find(const std::string& name) {
    for (const Spec& s : Table())
      if (name == s.name) return &s;
    return nullptr;
  }

  static bool Outcome(Player& p, const rt::Outcome& o, const std::string& name, const std::string& target,
                      std::string* answer, std::string* error) {
    switch (o.result) {
      case rt::Delivery::Delivered:
        *answer = "delivered";
        return true;
      case rt::Delivery::NoHandler:
        *answer = "no handler";
        return true;
      case rt::Delivery::Blocked:
        *answer = "blocked by " + o.receiver;
        return true;
      case rt::Delivery::NoInput:
        *answer = "no input";
        return true;
      case rt::Delivery::OffScreen:
        *answer = "off the screen";
        return true;
      case rt::Delivery::Missing:
        break;
    }
    bool name_missing = !p.runtime().scene().Exists(name);
    *error = NoObject(p, name_missing || target.empty() ? name : target);
    return false;
  }

  // "no object NAME", with the nearest names of the scene when some are near.
  static std::string NoObject(Player& p, const std::string& name) {
    return "no object " + name + DidYouMean(name, p.runtime().scene().Names());
  }

  // The object a drag under way carries; empty without one. A drag under a paused level waits for
  // it and leaves the pointer to what runs over the pause.
  static std::string Dragging(Player& p) {
    rt::Runtime& r = p.runtime();
    const std::string& name = r.input().Dragged();
    if (name.empty() || !r.scene().Exists(name) || r.scene().PausedByLevel(name)) return "";
    return name;
  }

  // The object a drag carries while the button that started it is held: by a press, or by the
  // drag command. What a game hangs on the pointer after a drop holds no button, and a press
  // then reaches what it lands on.
  static std::string Carried(Player& p) {
    const std::string name = Dragging(p);
    return !name.empty() && (p.runtime().input().Pressed() || name == p.held_drag_) ? name : "";
  }

  // One pointer holds one drag: a press or release while it carries something is that drag's
  // release where the pointer stands, a drop there onto what lies under it. Answers
  // "dropped NAME at X Y", marked when the carried object has no drop handler.
  static std::string ReleaseCarried(Player& p, const std::string& command) {
    rt::Runtime& r = p.runtime();
    const std::string name = Dragging(p);
    const rt::Vec2 at = r.input().Pointer();
    rt::Outcome o;
    r.Call([&] { o = r.input().ReleaseHere(); }, command);
    p.drag_name_.clear();
    p.held_drag_.clear();
    return "dropped " + name + " at " + Number(at.x) + " " + Number(at.y) +
           (o.result == rt::Delivery::NoHandler ? " (no handler)" : "");
  }

  // press, release, click, enter, leave: one object.
  template <rt::Outcome (rt::Input::*Method)(const std::string&)>
  static bool Pointer(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    if (!r.scene().Exists(c.args[0])) {
      *error = NoObject(p, c.args[0]);
      return false;
    }
    // A press, a click or a release while something is carried ends the drag and goes no further:
    // the button it would press is the one that holds the drag.
    const bool presses = Method == &rt::Input::Press || Method == &rt::Input::Click || Method == &rt::Input::Release;
    if (presses && !Carried(p).empty()) {
      *answer = ReleaseCarried(p, c.name + " " + c.args[0]);
      return true;
    }
    rt::Outcome o;
    r.Call([&] { o = (r.input().*Method)(c.args[0]); }, c.name + " " + c.args[0]);
    return Outcome(p, o, c.args[0], "", answer, error);
  }

  // press and release: on the object named, or without a name where the pointer stands.
  template <rt::Outcome (rt::Input::*Method)(const std::string&), rt::Outcome (rt::Input::*Here)()>
  static bool PointerOrHere(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    if (!c.args.empty()) return Pointer<Method>(p, c, answer, error);
    rt::Runtime& r = p.runtime();
    // A press while something is carried is the release that drops it.
    rt::Outcome (rt::Input::*here)() = Carried(p).empty() ? Here : &rt::Input::ReleaseHere;
    if (here == &rt::Input::ReleaseHere) p.held_drag_.clear();
    rt::Outcome o;
    r.Call([&] { o = (r.input().*here)(); }, c.name);
    if (o.result == rt::Delivery::Missing && o.receiver.empty()) {
      rt::Vec2 at = r.input().Pointer();
      *answer = "nothing at " + Number(at.x) + " " + Number(at.y);
      return true;
    }
    if (!Outcome(p, o, o.receiver, "", answer, error)) return false;
    // Where the pointer stands the object is not named by the command: the answer names it.
    if (o.result != rt::Delivery::Blocked)
      *answer += (o.result == rt::Delivery::Delivered ? " to " : " on ") + o.receiver;
    return true;
  }

  static std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  // move X Y: the pointer to a point of the field; a drag in progress follows it. A pointer stays
  // on the screen: a point off it is taken to the nearest pixel on it, and the answer says so.
  static bool Move(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    double x = 0, y = 0;
    if (!ParseNumber(c.args[0], &x) || !ParseNumber(c.args[1], &y)) {
      *error = "move takes two numbers X Y, not '" + c.args[0] + " " + c.args[1] + "'";
      return false;
    }
    rt::Runtime& r = p.runtime();
    // The screen as the game lays it out: a wide screen's margins either side of the field.
    const rt::Rect screen = r.display().ScreenRect();
    // The last pixel of a side is its end less one; a point inside a pixel stays as given.
    auto on_screen = [](double v, double from, double side) {
      return v < from ? from : v >= from + side ? from + side - 1 : v;
    };
    const rt::Vec2 to{on_screen(x, screen.x, screen.w), on_screen(y, screen.y, screen.h)};
    const bool clamped = to.x != x || to.y != y;
    rt::Outcome o;
    r.Call([&] { o = r.input().MoveTo(to); }, "move");
    if (o.receiver.empty()) {
      *answer = "moved";
    } else if (!Outcome(p, o, o.receiver, "", answer, error)) {
      return false;
    }
    if (clamped) *answer += " (clamped to the screen: " + Number(to.x) + " " + Number(to.y) + ")";
    return true;
  }

  static bool Drop(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    const std::string& name = c.args[0];
    const std::string& target = c.args[1];
    if (!r.scene().Exists(name) || !r.scene().Exists(target)) return Outcome(p, {}, name, target, answer, error);
    // A drop ends a drag: without the drag of NAME under way there is nothing to drop, and the
    // answer says what stopped the drag.
    const bool dragging =
        r.input().Dragged() == name ||
        (p.drag_name_ == name && p.drag_outcome_.result == rt::Delivery::Delivered && !r.input().Dragged().empty());
    if (!dragging) {
      if (p.drag_name_ == name && p.drag_outcome_.result != rt::Delivery::Delivered &&
          p.drag_outcome_.result != rt::Delivery::NoHandler)
        return Outcome(p, p.drag_outcome_, name, "", answer, error);
      // The drop's release still lifts the button, and drops what another drag carries.
      if (!Dragging(p).empty()) {
        *answer = ReleaseCarried(p, "drop " + name) + "; not dragged";
        return true;
      }
      r.Call([&] { r.input().Lift(); }, "drop " + name);
      *answer = "not dragged";
      return true;
    }
    // No pointer takes the drag where no screen shows: the drag goes on as it was.
    if (!r.input().OnScreen(target)) {
      *answer = "off the screen";
      return true;
    }
    p.drag_name_.clear();
    p.held_drag_.clear();
    rt::Outcome o;
    r.Call([&] { o = r.input().Drop(c.args[0], c.args[1]); }, "drop " + c.args[0]);
    return Outcome(p, o, c.args[0], c.args[1], answer, error);
  }

  // Whether a press held on name carries it off at the next move: it has a handler for a part of
  // a drag, as the pointer's own press by position tells.
  static bool Drags(const rt::Scene& scene, const std::string& name) {
    for (rt::InputEvent e : {rt::InputEvent::DragStart, rt::InputEvent::DragMove, rt::InputEvent::Drop}) {
      const rt::BoundHandler* h = scene.GetHandler(name, e);
      if (h && *h) return true;
    }
    return false;
  }

  static bool Drag(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    const std::string& name = c.args[0];
    if (!r.scene().Exists(name)) {
      *error = NoObject(p, name);
      return false;
    }
    // One pointer, one drag: the drag of another object is let go first, as its release would. The
    // object a press has carried off already (a handler handed it the drag) goes on being dragged.
    std::string released;
    const std::string dragged = r.input().Dragged();
    if (dragged != name && !Dragging(p).empty()) {
      released = ReleaseCarried(p, "drag " + name) + "; ";
    } else if (dragged != name && !dragged.empty() && r.scene().Exists(dragged)) {
      // Under a paused level the drag waits, holding what it carries: no other drag starts.
      *answer = "still dragging " + dragged;
      return true;
    }
    rt::Outcome o;
    r.Call([&] { o = r.input().DragStart(name); }, "drag " + name);
    // What takes no part of a drag stays where it lies, as under a press and a move.
    if (o.result == rt::Delivery::NoHandler && r.input().Dragged() == name && !Drags(r.scene(), name))
      r.input().StopDrag();
    p.drag_name_ = name;
    p.drag_outcome_ = o;
    p.held_drag_ = r.input().Dragged();
    if (!Outcome(p, o, name, "", answer, error)) return false;
    *answer = released + *answer;
    return true;
  }

  static std::string Sent(bool delivered) { return delivered ? "delivered" : "not delivered"; }

  static bool Start(Player& p, const Parsed&, std::string* answer, std::string*) {
    const size_t from = p.runtime().trace().Lines().size();
    p.runtime().Boot();
    *answer = "started" + p.LevelSwitchesSince(from);
    return true;
  }

  static bool Type(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    // The text as written: blanks before, inside and after it are typed too.
    if (c.raw.empty()) {
      *error = "missing argument: usage: type TEXT";
      return false;
    }
    rt::Runtime& r = p.runtime();
    bool typed = false;
    r.Call([&] { typed = r.input().Type(c.raw); }, "type");
    *answer = typed ? "delivered" : "no focus";
    return true;
  }

  static bool Key(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    long code = 0;
    if (!ParseInt(c.args[0], 0, 255, &code)) {
      *error = "key takes a key code 0..255, not '" + c.args[0] + "'";
      return false;
    }
    rt::Runtime& r = p.runtime();
    constexpr long kBackspace = 8, kEnter = 13, kF1 = 112, kF12 = 123;
    if (code == kBackspace || code == kEnter) {
      // An empty field takes a backspace all the same; an Enter needs the field's own handler.
      const bool focus = r.scene().Exists(r.input().Focused());
      bool done = false;
      r.Call([&] { done = code == kBackspace ? r.input().Backspace() : r.input().EnterKey(); }, "key");
      *answer = done ? "delivered" : focus ? "no handler" : "no focus";
      return true;
    }
    const char* message = code >= kF1 && code <= kF12 ? rt::msg::kCheatKey : rt::msg::kPanelKey;
    bool sent = r.SendPlatform(message, rt::Value{{"key", code}});
    // F12 is a function key and a panel key (review mode) at once.
    if (code == kF12) sent = r.SendPlatform(rt::msg::kPanelKey, rt::Value{{"key", code}}) || sent;
    *answer = Sent(sent);
    return true;
  }

  static constexpr int kMaxJsonDepth = 64;

  static bool Send(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    const std::string& message = c.args[0];
    std::string json = Trim(c.rest.substr(message.size()));
    rt::Value params = rt::Value::object();
    if (!json.empty()) {
      // Deep trees are copied and walked recursively by every handler; refuse them up front.
      std::string why;
      if (!rt::ParseJson(json, params, &why, kMaxJsonDepth)) {
        *error = "send: bad parameters: " + why;
        return false;
      }
      if (!params.is_object()) {
        *error = "send: the parameters are not a JSON object: " + json;
        return false;
      }
    }
    rt::Runtime& r = p.runtime();
    const bool heard = r.bus().SubscriberCount(message) > 0;
    const bool delivered = r.SendPlatform(message, params);
    *answer = delivered && !heard ? "no subscriber" : Sent(delivered);
    return true;
  }

  static bool Wait(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    if (c.args[0] == "settle") return Settle(p, c, answer, error);
    double seconds = 0;
    if (!ParseNumber(c.args[0], &seconds) || seconds < 0 || seconds > Player::kMaxWait) {
      std::ostringstream msg;
      msg << "wait takes seconds from 0 to " << Player::kMaxWait << " or 'settle', not '" << c.args[0] << "'";
      *error = msg.str();
      return false;
    }
    // Frame by frame, landing exactly on the end; one call, so one bound on its triggers.
    const size_t from = p.runtime().trace().Lines().size();
    p.runtime().Advance(seconds, Player::kFrame);
    *answer = "waited " + Number(seconds) + " s" + p.LevelSwitchesSince(from);
    return true;
  }

  // Until nothing is pending, on through level switches: a new level starts its own timers.
  static bool Settle(Player& p, const Parsed&, std::string* answer, std::string*) {
    constexpr int kMaxLevels = 16;
    rt::Runtime& r = p.runtime();
    const size_t from = r.trace().Lines().size();
    double advanced = 0;
    for (int round = 0; round < kMaxLevels; ++round) {
      const int level = r.LevelCount();
      advanced += r.Settle();
      if (r.LevelCount() == level || !r.clock().Pending()) break;
    }
    *answer = "settled after " + Number(advanced) + " s" + p.LevelSwitchesSince(from);
    // A loop that never ends (an idle animation) keeps the clock busy past the bound.
    if (r.clock().Pending()) *answer += ", still pending";
    return true;
  }

  static bool Room(Player& p, const Parsed&, std::string* answer, std::string*) {
    *answer = p.room_query_ ? p.room_query_() : "";
    return true;
  }

  // The scene answers null both for an unknown property and for these when unset; only the
  // unknown ones are an error.
  static bool Nullable(const std::string& prop) {
    static const char* const kNullable[] = {"input_rect", "crop", "text_params", "data"};
    for (const char* n : kNullable)
      if (prop == n) return true;
    return prop.rfind("data.", 0) == 0;
  }

  static bool Get(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    const rt::Scene& scene = p.runtime().scene();
    if (!scene.Exists(c.args[0])) {
      *error = NoObject(p, c.args[0]);
      return false;
    }
    const std::string& prop = c.args[1];
    if (prop == "rect") {
      // In the pointer's coordinates, so that "move" can aim inside it. An object without an area
      // is pressed at its position: a rectangle of no size there.
      rt::Rect rect = scene.WorldRect(c.args[0]);
      if (rect.Empty()) {
        const rt::Vec2 at = scene.WorldPos(c.args[0]);
        rect = {at.x, at.y, 0, 0};
      }
      *answer = Number(rect.x) + " " + Number(rect.y) + " " + Number(rect.w) + " " + Number(rect.h);
      return true;
    }
    rt::Value v = scene.GetProp(c.args[0], prop);
    if (v.is_null() && Nullable(prop)) {
      *answer = "null";
      return true;
    }
    if (v.is_null() || v.is_discarded()) {
      *error = "no property '" + c.args[1] + "' on " + c.args[0];
      return false;
    }
    *answer = v.is_string() ? v.get<std::string>() : Dump(v);
    return true;
  }

  static bool State(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    const rt::Value* v = &p.runtime().State();
    if (!c.args.empty()) {
      std::string path = c.args[0];
      if (path.front() == '.' || path.back() == '.' || path.find("..") != std::string::npos) {
        *error = "state: bad path '" + path + "'";
        return false;
      }
      std::istringstream parts(path);
      for (std::string key; v && std::getline(parts, key, '.');) {
        long index = 0;
        if (v->is_object()) {
          auto it = v->find(key);
          v = it == v->end() ? nullptr : &*it;
        } else if (v->is_array() && ParseInt(key, 0, static_cast<long>(v->size()) - 1, &index)) {
          v = &(*v)[static_cast<size_t>(index)];
        } else {
          v = nullptr;
        }
      }
    }
    *answer = v ? Dump(*v) : "nothing at " + c.args[0];
    return true;
  }

  // save PATH JSON: sets a part of profile_state at a dotted path and saves the profiles, so a
  // script can prepare the save that the next level load reads.
  static bool Save(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    const std::string& path = c.args[0];
    if (path.front() == '.' || path.back() == '.' || path.find("..") != std::string::npos) {
      *error = "save: bad path '" + path + "'";
      return false;
    }
    const std::string json = Trim(c.rest.substr(path.size()));
    rt::Value value;
    std::string why;
    if (!rt::ParseJson(json, value, &why, kMaxJsonDepth)) {
      *error = "save: bad value: " + why;
      return false;
    }
    rt::Runtime& r = p.runtime();
    if (r.profiles().Current().empty()) {
      *error = "save: there is no current profile";
      return false;
    }
    rt::Value* v = &r.State();
    std::istringstream parts(path);
    for (std::string key; std::getline(parts, key, '.');) {
      if (!v->is_object()) {
        *error = "save: '" + path + "' does not lead through tables";
        return false;
      }
      v = &(*v)[key];
    }
    *v = value;
    *answer = r.profiles().SaveAll() ? "saved" : "not saved";
    return true;
  }

  static bool Profiles(Player& p, const Parsed&, std::string* answer, std::string*) {
    rt::Profiles& pr = p.runtime().profiles();
    std::string current = pr.Current();
    *answer = "current=" + current + "; list=[" + Join(pr.List(), ",") + "]; status=" + ProfileStatusName(pr.Status());
    return true;
  }

  static bool Trace(Player& p, const Parsed&, std::string* answer, std::string*) {
    *answer = Join(p.runtime().trace().TakeNew(), "\n");
    return true;
  }

  static bool Traced(Player& p, const Parsed& c, std::string* answer, std::string*) {
    *answer = p.runtime().trace().Contains(c.rest) ? "yes" : "no";
    return true;
  }

  static bool Modules(Player& p, const Parsed&, std::string* answer, std::string*) {
    *answer = Join(p.runtime().modules().Paths(), "\n");
    return true;
  }

  static bool Sounds(Player& p, const Parsed& c, std::string* answer, std::string*) {
    std::vector<std::string> lines;
    for (const rt::Playing& s : p.runtime().sound().Active())
      if (c.args.empty() || s.path.find(c.args[0]) != std::string::npos)
        lines.push_back(s.path + " " + s.channel + (s.loop ? " looped" : "") + (s.paused ? " paused" : ""));
    *answer = lines.empty() ? "none" : Join(lines, "\n");
    return true;
  }

  // A channel's volume as the platform holds it; with a value it is set first (as the settings do).
  static bool Volume(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Sound& sound = p.runtime().sound();
    const std::vector<std::string> channels(std::begin(rt::Sound::kChannels), std::end(rt::Sound::kChannels));
    if (std::find(channels.begin(), channels.end(), c.args[0]) == channels.end()) {
      *error = "volume: no channel '" + c.args[0] + "'" + DidYouMean(c.args[0], channels) + "; the channels are " +
               Join(channels, ", ");
      return false;
    }
    if (c.args.size() > 1) {
      double v = 0;
      std::istringstream in(c.args[1]);
      if (!(in >> v) || !in.eof() || !(v >= 0 && v <= 1)) {
        *error = "volume takes a value 0..1, not '" + c.args[1] + "'";
        return false;
      }
      sound.SetVolume(c.args[0], v);
    }
    std::ostringstream out;
    out << sound.Volume(c.args[0]);
    *answer = out.str();
    return true;
  }

  static bool Screenshot(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    if (!c.args.empty()) {
      if (c.args[0] == "hold") {
        r.screenshots().hold = true;
        *answer = "holding";
        return true;
      }
      if (c.args[0] != "answer") {
        *error = "screenshot takes hold or answer, not '" + c.args[0] + "'";
        return false;
      }
      *answer = "saved " + std::to_string(r.AnswerScreenshots());
      return true;
    }
    const rt::Screenshots& s = r.screenshots();
    *answer = "requested " + std::to_string(s.requested) + ", saved " + std::to_string(s.saved.size()) + ", held " +
              std::to_string(s.held);
    return true;
  }

  // Each object that a click would not reach is marked with what stops it, looked at where the
  // click lands: the middle of its part on the screen.
  static bool Objects(Player& p, const Parsed& c, std::string* answer, std::string*) {
    const rt::Scene& scene = p.runtime().scene();
    std::vector<std::string> lines;
    for (const std::string& name : scene.InputObjects(c.args.empty() ? "" : c.args[0])) {
      const std::optional<rt::Vec2> at = p.runtime().input().OnScreen(name);
      const std::string above = at ? scene.HitAbove(*at, name) : "";
      auto has = [&](rt::InputEvent e) {
        const rt::BoundHandler* h = scene.GetHandler(name, e);
        return h && *h;
      };
      if (!at) lines.push_back(name + " off the screen");
      else if (!above.empty()) lines.push_back(name + " blocked by " + above);
      else if (!has(rt::InputEvent::Press) && !has(rt::InputEvent::Release) && !has(rt::InputEvent::DragStart) &&
               !has(rt::InputEvent::Drop))
        lines.push_back(name + " no handler");
      else lines.push_back(name);
    }
    *answer = Join(lines, "\n");
    return true;
  }

  static bool Query(Player& p, const Parsed& c, std::string* answer, std::string*) {
    auto it = p.game_queries_.find(c.name);
    *answer = it != p.game_queries_.end() && it->second ? it->second() : "not available";
    return true;
  }

  static bool GameCommand(Player& p, const Parsed& c, std::string* answer, std::string*) {
    auto it = p.game_commands_.find(c.name);
    if (it == p.game_commands_.end() || !it->second) {
      *answer = "not available";
      return true;
    }
    p.runtime().Call([&] { *answer = it->second(c.args[0]); }, c.name + " " + c.args[0]);
    return true;
  }

  static bool Help(Player&, const Parsed& c, std::string* answer, std::string* error) {
    if (c.args.empty()) {
      *answer = CommandHelp();
      return true;
    }
    *answer = CommandHelp(c.args[0]);
    if (!answer->empty()) return true;
    *error = "help: unknown command '" + c.args[0] + "'" + DidYouMean(c.args[0], Names());
    return false;
  }

  static std::vector<std::string> Names() {
    std::vector<std::string> names{"expect", "keep", "when"};
    for (const Spec& s : Table()) names.push_back(s.name);
    return names;
  }

  // The phone and tablet services: what they answer, what the game asked of them, the platform's
  // own dialog and its buttons.
  static bool Device(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    rt::Device& d = r.device();
    const std::string& what = c.args[0];
    const std::string value = c.args.size() > 1 ? c.args[1] : "";
    auto one = [&](const char* usage) {
      if (c.args.size() == 1) return true;
      *error = std::string("too many arguments: usage: device ") + usage;
      return false;
    };
    auto flag = [&](bool* out) {
      if (value == "on" || value == "yes" || value == "1") *out = true;
      else if (value == "off" || value == "no" || value == "0") *out = false;
      else {
        *error = "device " + what + " takes on or off, not '" + value + "'";
        return false;
      }
      return true;
    };
    if (what == "calls") {
      if (!one("calls")) return false;
      for (const auto& line : d.TakeCalls()) *answer += (answer->empty() ? "" : "\n") + line;
      return true;
    }
    if (what == "requests" || what == "links" || what == "urls" || what == "analytics") {
      if (!one(what.c_str())) return false;
      rt::Value list = rt::Value::array();
      if (what == "analytics") {
        for (const auto& e : d.analytics) list.push_back(rt::Value::array({e.code, e.name}));
      } else {
        for (const auto& e : what == "requests" ? d.requests : what == "links" ? d.opened_links : d.opened_urls)
          list.push_back(e);
      }
      *answer = Dump(list);
      return true;
    }
    if (what == "dialog") {
      if (!one("dialog")) return false;
      const rt::DeviceDialog* dlg = d.Dialog();
      *answer = dlg ? dlg->name + " " + Dump(dlg->fields) : "none";
      return true;
    }
    if (what == "accept" || what == "reject") {
      if (!one(what.c_str())) return false;
      bool answered = false;
      r.Call([&] { answered = d.AnswerDialog(what == "accept"); }, "device " + what);
      *answer = answered ? "delivered" : "no dialog";
      return true;
    }
    if (what == "quit") {
      if (!one("quit")) return false;
      *answer = d.quit_requested ? "true" : "false";
      return true;
    }
    if (c.args.size() != 2) {
      *error =
          "usage: device calls | requests | links | urls | analytics | dialog | accept | reject | quit | "
          "platform NAME | tablet on|off | "
          "internet on|off | rated on|off | expansion STATE";
      return false;
    }
    if (what == "internet") return flag(&d.internet);
    if (what == "tablet") return flag(&d.tablet);
    if (what == "platform") {
      if (value != "pc" && value != "mac" && value != "android" && value != "ios") {
        *error = "device platform takes pc, mac, android or ios, not '" + value + "'";
        return false;
      }
      d.platform = value;
      return true;
    }
    if (what == "rated") {
      bool rated = false;
      if (!flag(&rated)) return false;
      d.rating_state = rated ? "rated" : "none";
      return true;
    }
    if (what == "expansion") {
      if (!PlainWord(value)) {
        *error = "device expansion takes a state such as download, ready or error, not '" + value + "'";
        return false;
      }
      d.expansion_state = value;
      return true;
    }
    *error = "device: unknown service '" + what + "'";
    return false;
  }

  // The files handed to the user so far: "kind path ok|failed", one a line.
  static bool Documents(Player& p, const Parsed&, std::string* answer, std::string*) {
    std::string text;
    for (const auto& r : p.runtime().documents().Requests())
      text += (text.empty() ? "" : "\n") + r.kind + " " + r.path + (r.ok ? " ok" : " failed");
    *answer = text;
    return true;
  }

  static bool Quit(Player& p, const Parsed&, std::string*, std::string*) {
    p.quit_ = true;
    return true;
  }
};

const std::vector<Commands::Spec>& Commands::Table() {
  static const std::vector<Spec> table = {
      {"start", 0, 0, true, "start", Start},
      {"press", 0, 1, true, "press [NAME]", PointerOrHere<&rt::Input::Press, &rt::Input::PressHere>},
      {"release", 0, 1, true, "release [NAME]", PointerOrHere<&rt::Input::Release, &rt::Input::ReleaseHere>},
      {"move", 2, 2, true, "move X Y", Move},
      {"click", 1, 1, true, "click NAME", Pointer<&rt::Input::Click>},
      {"enter", 1, 1, true, "enter NAME", Pointer<&rt::Input::Enter>},
      {"leave", 1, 1, true, "leave NAME", Pointer<&rt::Input::Leave>},
      {"drag", 1, 1, true, "drag NAME", Drag},
      {"drop", 2, 2, true, "drop NAME TARGET", Drop},
      {"type", 0, -1, true, "type TEXT", Type},
      {"key", 1, 1, true, "key CODE", Key},
      {"send", 1, -1, true, "send MESSAGE [JSON]", Send},
      {"wait", 1, 1, true, "wait SECONDS | wait settle", Wait},
      {"settle", 0, 0, true, "settle", Settle},
      {"room", 0, 0, true, "room", Room},
      {"get", 2, 2, true, "get NAME PROP", Get},
      {"state", 0, 1, true, "state [PATH]", State},
      {"save", 2, -1, true, "save PATH JSON", Save},
      {"profiles", 0, 0, true, "profiles", Profiles},
      {"inventory", 0, 0, true, "inventory", Query},
      {"give", 1, 1, true, "give ITEM", GameCommand},
      {"task", 0, 0, true, "task", Query},
      {"texts", 0, 0, true, "texts", Query},
      {"trace", 0, 0, true, "trace", Trace},
      {"traced", 1, -1, true, "traced TEXT", Traced},
      {"modules", 0, 0, true, "modules", Modules},
      {"sounds", 0, 1, true, "sounds [TEXT]", Sounds},
      {"volume", 1, 2, true, "volume CHANNEL [VALUE]", Volume},
      {"screenshot", 0, 1, true, "screenshot [hold | answer]", Screenshot},
      {"objects", 0, 1, true, "objects [PREFIX]", Objects},
      {"device", 1, 2, true, "device WHAT [VALUE]", Device},
      {"documents", 0, 0, true, "documents", Documents},
      {"help", 0, 1, true, "help [COMMAND]", Help},
      {"quit", 0, 0, false, "quit", Quit},
  };
  return table;
}

Player::Player(rt::Options opts, Registration registration) : rt_(std::make_unique<rt::Runtime>(std::move(opts))) {
  rt_->trace().SetSink([this](const std::string& line) {
    if (trace_out_) *trace_out_ << line << '\n';
  });
  if (registration) registration(rt_->modules());
}

Player::~Player() {
  // The runtime may still trace while it goes; the stream outlives it.
  rt_.reset();
}

void Player::SetTraceStream(std::ostream* out) {
  trace_out_ = out;
  if (!out) return;
  for (const auto& line : rt_->trace().Lines()) *out << line << '\n';
}

bool Player::RunLines(const std::vector<std::string>& script, size_t from, size_t to, std::string* error) {
  for (size_t i = from; i < to && i < script.size() && !QuitRequested(); ++i) {
    std::string answer, why;
    if (!RunLine(script[i], &answer, &why)) {
      if (error) *error = "line " + std::to_string(i + 1) + ": " + why;
      return false;
    }
  }
  return true;
}

bool Player::RunLine(const std::string& line, std::string* answer, std::string* error) {
  std::string ignored_answer, ignored_error;
  if (!answer) answer = &ignored_answer;
  if (!error) error = &ignored_error;
  answer->clear();
  error->clear();
  has_answer_ = false;
  try {
    // A script written with CRLF line ends reads the same.
    std::string text = line;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    bool ok = Dispatch(text, answer, error);
    if (trace_out_) trace_out_->flush();
    return ok;
  } catch (const std::exception& e) {
    *error = std::string("internal error: ") + e.what();
  } catch (...) {
    *error = "internal error";
  }
  answer->clear();
  has_answer_ = false;
  return false;
}

bool Player::Dispatch(const std::string& line, std::string* answer, std::string* error) {
  if (IsBlankOrComment(line)) return true;
  Parsed c = Parse(line);
  if (c.name == "expect") return Expect(c.rest, error);
  if (c.name == "when") return When(c.raw, answer, error);
  if (c.name == "keep") return Keep(c.raw, answer, error);
  const Commands::Spec* spec = Commands::Find(c.name);
  if (!spec) {
    *error = "unknown command '" + c.name + "'" + DidYouMean(c.name, Commands::Names()) + "; help lists the commands";
    return false;
  }
  int n = static_cast<int>(c.args.size());
  if (n < spec->min_args || (spec->max_args >= 0 && n > spec->max_args)) {
    *error = std::string(n < spec->min_args ? "missing argument" : "too many arguments") + ": usage: " + spec->usage;
    return false;
  }
  // A drag that has ended (the game called it off, say) leaves no button held for the next one.
  if (rt_->input().Dragged().empty()) held_drag_.clear();
  if (!spec->fn(*this, c, answer, error)) return false;
  has_answer_ = spec->answers;
  return true;
}

bool Player::Expect(const std::string& rest, std::string* error) {
  // The value may itself hold '=' (the profiles answer does), and so may a send's JSON.
  const size_t eq = ExpectSplit(rest);
  if (eq == std::string::npos) {
    *error = "expect: usage: expect COMMAND = VALUE";
    return false;
  }
  // The blank before the '=' belongs to the separator; a typed text keeps any others.
  const std::string command = rest.substr(0, eq - 1);
  const std::string expected = Trim(rest.substr(eq + 1));
  if (IsBlankOrComment(command)) {
    *error = "expect: no command before '='";
    return false;
  }
  Parsed c = Parse(command);
  const Commands::Spec* spec = Commands::Find(c.name);
  if (c.name == "expect" || c.name == "when" || (spec && !spec->answers)) {
    *error = "expect: '" + c.name + "' gives no answer to compare";
    return false;
  }
  std::string answer;
  if (!Dispatch(command, &answer, error)) return false;
  has_answer_ = false;  // a passing expect prints nothing
  std::string wanted = expected;
  if (wanted.size() > 1 && wanted[0] == '$' && PlainWord(wanted.substr(1))) {
    const auto kept = kept_.find(wanted.substr(1));
    if (kept == kept_.end()) {
      *error = "expect: no answer kept as " + wanted.substr(1) + " (keep NAME COMMAND keeps one)";
      return false;
    }
    wanted = kept->second;
  }
  if (AnswersMatch(wanted, answer)) return true;
  *error =
      "expected " + (wanted == expected ? expected : expected + " (" + Trim(wanted) + ")") + ", got " + Trim(answer);
  return false;
}

namespace {
const char* const kPlatforms[] = {"pc", "mac", "android", "ios"};
const char* const kGameModes[] = {"casual", "advanced", "hardcore", "custom"};
bool IsOneOf(const std::string& w, const char* const (&list)[4]) {
  return std::find(std::begin(list), std::end(list), w) != std::end(list);
}
}  // namespace

bool Player::SetGameMode(const std::string& mode) {
  if (!IsOneOf(mode, kGameModes)) return false;
  game_mode_ = mode;
  return true;
}

bool Player::When(const std::string& rest, std::string* answer, std::string* error) {
  const std::string text = Trim(rest);
  const size_t sp = text.find_first_of(" \t");
  if (text.empty() || sp == std::string::npos) {
    *error = "when: usage: when [!]WORD[,WORD] COMMAND";
    return false;
  }
  std::string condition = text.substr(0, sp);
  const bool negated = condition[0] == '!';
  if (negated) condition.erase(0, 1);
  bool holds = false;
  std::istringstream words(condition);
  int count = 0;
  for (std::string w; std::getline(words, w, ',');) {
    if (!IsOneOf(w, kPlatforms) && !IsOneOf(w, kGameModes)) {
      *error = "when: '" + w + "' is neither a platform (pc, mac, android, ios) nor a game mode (casual, advanced, " +
               "hardcore, custom)";
      return false;
    }
    holds = holds || w == rt_->device().platform || w == game_mode_;
    ++count;
  }
  if (count == 0) {
    *error = "when: usage: when [!]WORD[,WORD] COMMAND";
    return false;
  }
  if (holds == negated) return true;
  return Dispatch(text.substr(sp + 1), answer, error);
}

bool Player::Keep(const std::string& rest, std::string* answer, std::string* error) {
  const Parsed c = Parse(rest);
  if (!PlainWord(c.name) || c.rest.empty()) {
    *error = "keep: usage: keep NAME COMMAND";
    return false;
  }
  const Parsed command = Parse(c.raw);
  const Commands::Spec* spec = Commands::Find(command.name);
  if (command.name == "expect" || command.name == "keep" || command.name == "when" || (spec && !spec->answers)) {
    *error = "keep: '" + command.name + "' gives no answer to keep";
    return false;
  }
  if (!Dispatch(c.raw, answer, error)) return false;
  kept_[c.name] = *answer;
  return true;
}

std::vector<std::string> Player::TakeStrictMisses() {
  std::vector<std::string> out;
  const auto& all = rt_->StrictErrors();
  for (; strict_seen_ < all.size(); ++strict_seen_) {
    const std::string& e = all[strict_seen_];
    if (strict_reported_.insert(e).second) out.push_back(e);
  }
  return out;
}

std::vector<std::string> Player::TakeTraceErrors() {
  std::vector<std::string> out;
  const auto& lines = rt_->trace().Lines();
  if (trace_errors_seen_ > lines.size()) trace_errors_seen_ = 0;  // the trace was cleared
  for (; trace_errors_seen_ < lines.size(); ++trace_errors_seen_) {
    const std::string& line = lines[trace_errors_seen_];
    // Strict misses are reported on their own, each name once.
    if (line.find("[ runtime.ERROR ]") != std::string::npos &&
        line.find("[ runtime.ERROR ] strict: ") == std::string::npos)
      out.push_back(line);
  }
  return out;
}

std::string Player::LevelSwitchesSince(size_t from) const {
  static const std::string kSwitch = "[ runtime ] level switch: ";
  std::string text;
  const auto& lines = rt_->trace().Lines();
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(kSwitch, 0) == 0) text += " (level switch: " + lines[i].substr(kSwitch.size()) + ")";
  return text;
}

int Player::RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& script_name,
                      bool stop_at_failure) {
  int line_no = 0;
  bool missed = false, errors = false, failed = false;
  // Each name no scene declares is reported once, at the line that first used it, and so is each
  // error line of the trace; the script goes on so that one run lists them all, and then fails.
  auto report_misses = [&] {
    for (const std::string& miss : TakeStrictMisses()) {
      err << script_name << ":" << line_no << ": strict: " << Visible(miss) << std::endl;
      missed = true;
    }
    if (!rt_->options().strict) return;
    for (const std::string& line : TakeTraceErrors()) {
      err << script_name << ":" << line_no << ": strict: the trace holds an error: " << Visible(line) << std::endl;
      errors = true;
    }
  };
  report_misses();
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    if (line_no == 1) line = WithoutByteOrderMark(line);
    std::string answer, error;
    const bool ok = RunLine(line, &answer, &error);
    report_misses();
    if (!ok) {
      err << script_name << ":" << line_no << ": " << Visible(error) << std::endl;
      if (stop_at_failure) return 1;
      failed = true;
      continue;
    }
    if (has_answer_) out << answer << std::endl;
    if (quit_) break;
  }
  out.flush();
  // A read error ends the loop like the end of the script would; it is not a success.
  if (in.bad()) {
    err << script_name << ":" << line_no << ": cannot read the script" << std::endl;
    return 1;
  }
  if (missed) {
    err << script_name << ": strict: object names that no scene declares were used" << std::endl;
    return 1;
  }
  if (errors) {
    err << script_name << ": strict: the trace holds errors" << std::endl;
    return 1;
  }
  return failed ? 1 : 0;
}

}  // namespace player
