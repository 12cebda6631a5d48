/*
 * Implements string lookup, configuration, display state, the trace and the random source declared
 * in the header. Strings loads JSON tables into one id-to-text map and fills placeholders when a
 * text is asked for. Trouble with a file is written to the runtime's trace and also shows in the
 * return value, so a caller can go on without it. Config and Display keep their values in public
 * fields, and their methods hand refusals back to the caller. Trace and Random each keep a running
 * position, which makes the order of calls matter.
 */
#include "runtime/services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "runtime/files.h"
#include "runtime/guide_document.h"
#include "runtime/runtime.h"

namespace rt {

namespace {

// How a parameter reads inside a text: integral numbers without a fraction.
std::string Render(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return v.dump();
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The finite test comes first because casting NaN or infinity to an integer is undefined. The
    // bound sits just under 2^53, where a double still holds every whole number: 3.0 becomes "3",
    // while 2.5 is dumped as it is.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
      return std::to_string(static_cast<long long>(d));
    return v.dump();
  }
  if (v.is_null()) return "";
  return v.dump();
}

void ReadTimes(const Value& v, std::map<std::string, double>& out) {
  if (!v.is_object()) return;
  // Cleared only once the value is known to be an object: anything else keeps the earlier times,
  // while {} empties them. An entry that is not a number is dropped.
  out.clear();
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.value().is_number()) out[it.key()] = it.value().get<double>();
}

}  // namespace

// ---- Strings ----

bool Strings::LoadTable(const std::string& path) {
  auto file = rt_.DataPath(path + ".json");
  // Every level load reads its tables again: a text read before is not parsed again.
  static std::map<std::string, std::pair<std::string, Value>> parsed;
  // The preset reason serves a file that parses but holds something else, such as an array; the
  // failing branches overwrite it.
  std::string text, reason, why = "not a JSON object";
  const Value* doc = nullptr;
  switch (ReadWhole(file, text, &reason)) {
    case ReadResult::Missing:
      rt_.trace().Warn("string table '" + path + "' not found");
      return false;
    case ReadResult::Unreadable:
      why = "cannot be read: " + reason;
      break;
    case ReadResult::Ok: {
      auto kept = parsed.find(file.string());
      // The file is still read on each call and only the parsing is saved. Comparing the whole
      // text means an edited file is parsed anew.
      if (kept != parsed.end() && kept->second.first == text) {
        doc = &kept->second.second;
        break;
      }
      // The stale entry goes before the parse, so a file that has become malformed leaves no old
      // document behind.
      if (kept != parsed.end()) parsed.erase(kept);
      Value v;
      if (!ParseJson(text, v, &reason)) {
        why = reason;
        break;
      }
      // Map nodes do not move when others are added, so doc stays valid for the loop below. A
      // document that is not an object is kept too and refused again on each load.
      doc = &parsed.insert_or_assign(file.string(), std::make_pair(std::move(text), std::move(v))).first->second.second;
      break;
    }
  }
  if (!doc || !doc->is_object()) {
    rt_.trace().Error("string table '" + path + "' is damaged: " + why);
    return false;
  }
  // Tables merge: a later one replaces the texts of ids it shares and leaves the rest. A damaged
  // file has returned before this point, so it changes nothing.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.value().is_string()) table_[it.key()] = it.value().get<std::string>();
  return true;
}

bool Strings::Has(const std::string& id) const { return table_.count(id) != 0; }

std::string Strings::Get(const std::string& id, const Value& params) const {
  auto it = table_.find(id);
  if (it == table_.end()) return id;
  const std::string& text = it->second;
  // With nothing to fill in, "%1" and "{name}" stay in the text as written. A lone 0 is not empty
  // and still fills "%1".
  if (params.is_null() || (params.is_structured() && params.empty())) return text;

  // One pass, so a filled-in value is never scanned again.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      // Just one digit is read, so "%12" is the first place followed by a "2". Given [3], "%1 of
      // %2" becomes "3 of %2", since a place without a value is copied as text.
      size_t n = static_cast<size_t>(text[i + 1] - '1');
      const Value* arg = nullptr;
      if (params.is_array()) {
        if (n < params.size()) arg = &params[n];
      } else if (n == 0 && params.is_primitive()) {
        arg = &params;  // a lone value fills the first place
      }
      if (arg) {
        out += Render(*arg);
        ++i;
        continue;
      }
    } else if (c == '{' && params.is_object()) {
      // With {"n": 4}, "{n} left" gives "4 left": i lands on the closing brace and the loop steps
      // past it. An unknown name or a missing brace falls through, and the "{" is copied like any
      // other character.
      size_t close = text.find('}', i + 1);
      if (close != std::string::npos) {
        auto f = params.find(text.substr(i + 1, close - i - 1));
        if (f != params.end()) {
          out += Render(*f);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

DocStatus Strings::GuideDocument(const std::string& path, Value& out) const {
  const std::filesystem::path rel(path);
  // Tested part by part: "a/../b" is refused even though it would end up inside, while a name like
  // "a..b" passes.
  const bool inside =
      !path.empty() && rel.is_relative() &&
      std::none_of(rel.begin(), rel.end(), [](const std::filesystem::path& part) { return part == ".."; });
  if (!inside) {
    rt_.trace().Warn("guide document '" + path + "' is not a path inside the data folder");
    return DocStatus::Damaged;
  }
  std::string why;
  const DocStatus st = ReadGuideFile(rt_.DataPath(path), out, &why);
  if (st == DocStatus::Missing) rt_.trace().Warn("guide document '" + path + "' not found");
  if (st == DocStatus::Damaged) rt_.trace().Error("guide document '" + path + "' is damaged: " + why);
  return st;
}

// ---- Config ----

std::optional<double> Config::HintTime(const std::string& key) const {
  // A key without a time gives nullopt, which a caller can tell from a configured 0.
  auto it = hint_time.find(key);
  if (it == hint_time.end()) return std::nullopt;
  return it->second;
}

std::optional<double> Config::SkipTime(const std::string& key) const {
  auto it = skip_time.find(key);
  if (it == skip_time.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Config::Load(const Value& v) {
  std::vector<std::string> ignored;
  if (!v.is_object()) return ignored;
  const Value& slots = At(v, "visible_inventory_slots");
  if (!slots.is_null()) {
    // A refused number leaves the current slot count in place and is reported; a null one is
    // passed over silently.
    if (auto n = ReadInt(slots, 0, 1000)) visible_inventory_slots = *n;
    else ignored.push_back("visible_inventory_slots " + slots.dump() + " is not a whole number from 0 to 1000");
  }
  ReadTimes(At(v, "hint_time"), hint_time);
  ReadTimes(At(v, "skip_time"), skip_time);
  if (At(v, "project_version").is_string()) project_version = Str(At(v, "project_version"));
  if (At(v, "engine_version").is_string()) engine_version = Str(At(v, "engine_version"));
  return ignored;
}

// ---- Display ----

void Display::SetScreen(int w, int h) {
  screen_w = app_w = std::max(1, w);
  screen_h = app_h = std::max(1, h);
}

Rect Display::ScreenRect() const {
  // An application 1366 wide gives a side of 171, so the rectangle starts at -171 and is 1366
  // wide. One narrower than the field gives 0, and the full field is still returned.
  const double side = std::max(0.0, 0.5 * (app_w - kFieldW));
  // 0 - side, not -side: no field-wide screen starts at -0.
  return {0 - side, 0, kFieldW + 2 * side, std::max<double>(kFieldH, app_h)};
}

bool Display::SetFullscreen(bool on) {
  // The refusal is used up by the first attempt, through this method or SetWidescreen; the mode
  // stays as it was and the next attempt goes through.
  if (refuse_mode_change) {
    refuse_mode_change = false;
    return false;
  }
  fullscreen = on;
  return true;
}

bool Display::SetWidescreen(bool on) {
  if (refuse_mode_change) {
    refuse_mode_change = false;
    return false;
  }
  widescreen = on;
  return true;
}

// ---- Trace ----

void Trace::Line(const std::string& text) {
  lines_.push_back(text);
  if (sink_) sink_(text);
}

std::vector<std::string> Trace::TakeNew() {
  // read_ counts the lines already handed out. With five lines and read_ at 3, the last two are
  // returned and read_ becomes 5.
  if (read_ > lines_.size()) read_ = lines_.size();
  std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(read_), lines_.end());
  read_ = lines_.size();
  return out;
}

bool Trace::Contains(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

// ---- Random ----

int Random::Int(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // Rejection keeps every value equally likely; span is at most 2^32.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo)) + 1;
  // The largest multiple of span that fits; a draw at or above it is thrown away. For 1 to 6 the
  // span is 6, and a draw with remainder 4 gives 5.
  uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t r;
  // Counted once per call, however often the loop draws again.
  ++draws_;
  do {
    r = gen_();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

double Random::Real() {
  // The top 53 bits make a double in [0, 1) exactly.
  ++draws_;
  // The largest result is 1 - 2^-53, so rounding never yields 1.
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

}  // namespace rt
