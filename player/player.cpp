#include "player/player.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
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

std::vector<std::string> SplitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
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
    case rt::ProfileStatus::Ok: return "ok";
    case rt::ProfileStatus::NoProfiles: return "no_profiles";
    case rt::ProfileStatus::Damaged: return "damaged";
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

bool AnswersMatch(const std::string& expected, const std::string& actual) {
  std::string e = Trim(expected), a = Trim(actual);
  if (e == a) return true;
  double x = 0, y = 0;
  if (ParseNumber(e, &x) && ParseNumber(a, &y)) return x == y;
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

  static bool Outcome(Player& p, const rt::Outcome& o, const std::string& name,
                      const std::string& target, std::string* answer, std::string* error) {
    switch (o.result) {
      case rt::Delivery::Delivered: *answer = "delivered"; return true;
      case rt::Delivery::NoHandler: *answer = "no handler"; return true;
      case rt::Delivery::Blocked: *answer = "blocked by " + o.receiver; return true;
      case rt::Delivery::NoInput: *answer = "no input"; return true;
      case rt::Delivery::Missing: break;
    }
    bool name_missing = !p.runtime().scene().Exists(name);
    *error = "no object " + (name_missing || target.empty() ? name : target);
    return false;
  }

  // press, release, click, enter, leave, drag: one object.
  template <rt::Outcome (rt::Input::*Method)(const std::string&)>
  static bool Pointer(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    rt::Outcome o;
    r.Call([&] { o = (r.input().*Method)(c.args[0]); }, c.name + " " + c.args[0]);
    return Outcome(p, o, c.args[0], "", answer, error);
  }

  // press and release: on the object named, or without a name where the pointer stands.
  template <rt::Outcome (rt::Input::*Method)(const std::string&), rt::Outcome (rt::Input::*Here)()>
  static bool PointerOrHere(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    if (!c.args.empty()) return Pointer<Method>(p, c, answer, error);
    rt::Runtime& r = p.runtime();
    rt::Outcome o;
    r.Call([&] { o = (r.input().*Here)(); }, c.name);
    if (o.result == rt::Delivery::Missing && o.receiver.empty()) {
      rt::Vec2 at = r.input().Pointer();
      *answer = "nothing at " + Number(at.x) + " " + Number(at.y);
      return true;
    }
    return Outcome(p, o, o.receiver, "", answer, error);
  }

  static std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }

  // move X Y: the pointer to a point of the field; a drag in progress follows it.
  static bool Move(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    double x = 0, y = 0;
    if (!ParseNumber(c.args[0], &x) || !ParseNumber(c.args[1], &y)) {
      *error = "move takes two numbers X Y, not '" + c.args[0] + " " + c.args[1] + "'";
      return false;
    }
    rt::Runtime& r = p.runtime();
    rt::Outcome o;
    r.Call([&] { o = r.input().MoveTo({x, y}); }, "move");
    if (o.receiver.empty()) {
      *answer = "moved";
      return true;
    }
    return Outcome(p, o, o.receiver, "", answer, error);
  }

  static bool Drop(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    rt::Runtime& r = p.runtime();
    rt::Outcome o;
    r.Call([&] { o = r.input().Drop(c.args[0], c.args[1]); }, "drop " + c.args[0]);
    return Outcome(p, o, c.args[0], c.args[1], answer, error);
  }

  static std::string Sent(bool delivered) { return delivered ? "delivered" : "not delivered"; }

  static bool Start(Player& p, const Parsed&, std::string*, std::string*) {
    p.runtime().Boot();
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
      bool done = false;
      r.Call([&] { done = code == kBackspace ? r.input().Backspace() : r.input().EnterKey(); }, "key");
      *answer = done ? "delivered" : "no focus";
      return true;
    }
    const char* message = code >= kF1 && code <= kF12 ? rt::msg::kCheatKey : rt::msg::kPanelKey;
    *answer = Sent(r.SendPlatform(message, rt::Value{{"key", code}}));
    return true;
  }

  static constexpr int kMaxJsonDepth = 64;

  // The deepest bracket nesting of a JSON text, strings skipped.
  static int JsonDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
      char ch = text[i];
      if (in_string) {
        if (ch == '\\') ++i;
        else if (ch == '"') in_string = false;
      } else if (ch == '"') {
        in_string = true;
      } else if (ch == '{' || ch == '[') {
        deepest = std::max(deepest, ++depth);
      } else if (ch == '}' || ch == ']') {
        --depth;
      }
    }
    return deepest;
  }

  static bool Send(Player& p, const Parsed& c, std::string* answer, std::string* error) {
    const std::string& message = c.args[0];
    std::string json = Trim(c.rest.substr(message.size()));
    rt::Value params = rt::Value::object();
    if (!json.empty()) {
      // Deep trees are copied and walked recursively by every handler; refuse them up front.
      if (JsonDepth(json) > kMaxJsonDepth) {
        *error = "send: the parameters are nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
      }
      if (!rt::ParseJson(json, params) || !params.is_object()) {
        *error = "send: the parameters are not a JSON object: " + json;
        return false;
      }
    }
    *answer = Sent(p.runtime().SendPlatform(message, params));
    return true;
  }

  static bool Wait(Player& p, const Parsed& c, std::string*, std::string* error) {
    if (c.args[0] == "settle") {
      p.runtime().Settle();
      return true;
    }
    double seconds = 0;
    if (!ParseNumber(c.args[0], &seconds) || seconds < 0 || seconds > Player::kMaxWait) {
      std::ostringstream msg;
      msg << "wait takes seconds from 0 to " << Player::kMaxWait << " or 'settle', not '" << c.args[0] << "'";
      *error = msg.str();
      return false;
    }
    // Frame by frame, landing exactly on the end; one call, so one bound on its triggers.
    p.runtime().Advance(seconds, Player::kFrame);
    return true;
  }

  static bool Settle(Player& p, const Parsed&, std::string*, std::string*) {
    p.runtime().Settle();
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
      *error = "no object " + c.args[0];
      return false;
    }
    const std::string& prop = c.args[1];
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
    *answer = v ? Dump(*v) : "null";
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
    if (JsonDepth(json) > kMaxJsonDepth || !rt::ParseJson(json, value)) {
      *error = "save: the value is not JSON: " + json;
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

  static bool Objects(Player& p, const Parsed& c, std::string* answer, std::string*) {
    *answer = Join(p.runtime().scene().InputObjects(c.args.empty() ? "" : c.args[0]), "\n");
    return true;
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
      *error = "usage: device calls | requests | links | urls | analytics | dialog | accept | reject | quit | "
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
      {"start", 0, 0, false, "start", Start},
      {"press", 0, 1, true, "press [NAME]", PointerOrHere<&rt::Input::Press, &rt::Input::PressHere>},
      {"release", 0, 1, true, "release [NAME]", PointerOrHere<&rt::Input::Release, &rt::Input::ReleaseHere>},
      {"move", 2, 2, true, "move X Y", Move},
      {"click", 1, 1, true, "click NAME", Pointer<&rt::Input::Click>},
      {"enter", 1, 1, true, "enter NAME", Pointer<&rt::Input::Enter>},
      {"leave", 1, 1, true, "leave NAME", Pointer<&rt::Input::Leave>},
      {"drag", 1, 1, true, "drag NAME", Pointer<&rt::Input::DragStart>},
      {"drop", 2, 2, true, "drop NAME TARGET", Drop},
      {"type", 0, -1, true, "type TEXT", Type},
      {"key", 1, 1, true, "key CODE", Key},
      {"send", 1, -1, true, "send MESSAGE [JSON]", Send},
      {"wait", 1, 1, false, "wait SECONDS | wait settle", Wait},
      {"settle", 0, 0, false, "settle", Settle},
      {"room", 0, 0, true, "room", Room},
      {"get", 2, 2, true, "get NAME PROP", Get},
      {"state", 0, 1, true, "state [PATH]", State},
      {"save", 2, -1, true, "save PATH JSON", Save},
      {"profiles", 0, 0, true, "profiles", Profiles},
      {"trace", 0, 0, true, "trace", Trace},
      {"traced", 1, -1, true, "traced TEXT", Traced},
      {"modules", 0, 0, true, "modules", Modules},
      {"objects", 0, 1, true, "objects [PREFIX]", Objects},
      {"device", 1, 2, true, "device WHAT [VALUE]", Device},
      {"documents", 0, 0, true, "documents", Documents},
      {"quit", 0, 0, false, "quit", Quit},
  };
  return table;
}

Player::Player(rt::Options opts, Registration registration)
    : rt_(std::make_unique<rt::Runtime>(std::move(opts))) {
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
  const Commands::Spec* spec = Commands::Find(c.name);
  if (!spec) {
    *error = "unknown command '" + c.name + "'";
    return false;
  }
  int n = static_cast<int>(c.args.size());
  if (n < spec->min_args || (spec->max_args >= 0 && n > spec->max_args)) {
    *error = std::string(n < spec->min_args ? "missing argument" : "too many arguments") +
             ": usage: " + spec->usage;
    return false;
  }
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
  if (c.name == "expect" || (spec && !spec->answers)) {
    *error = "expect: '" + c.name + "' gives no answer to compare";
    return false;
  }
  std::string answer;
  if (!Dispatch(command, &answer, error)) return false;
  has_answer_ = false;  // a passing expect prints nothing
  if (AnswersMatch(expected, answer)) return true;
  *error = "expected " + expected + ", got " + Trim(answer);
  return false;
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

int Player::RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& script_name) {
  int line_no = 0;
  bool missed = false;
  // Each name no scene declares is reported once, at the line that first used it; the script
  // goes on so that one run lists them all, and then fails.
  auto report_misses = [&] {
    for (const std::string& miss : TakeStrictMisses()) {
      err << script_name << ":" << line_no << ": strict: " << miss << std::endl;
      missed = true;
    }
  };
  report_misses();
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    std::string answer, error;
    const bool ok = RunLine(line, &answer, &error);
    report_misses();
    if (!ok) {
      err << script_name << ":" << line_no << ": " << error << std::endl;
      return 1;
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
  return 0;
}

}  // namespace player
