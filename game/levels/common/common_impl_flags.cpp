// Progress flags, the developer keys of the game half and the application hooks.
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
// The record of an element under `current` of `prg`; nullptr when either is missing or the
// record is not a table (a damaged save is never written into).
rt::Value* FlagRecord(common* c, const std::string& element) {
  if (!c || !c->Prg_().current) return nullptr;
  rt::Value* rec = c->ElementRecord(*c->Prg_().current, element);
  return rec && rec->is_object() ? rec : nullptr;
}

// A name that the progress in use does not hold: traced, and in strict mode a failure, since the
// step asking for it is passed over.
void NoRecord(rt::Runtime& r, const char* op, const std::string& element) {
  r.trace().Line(std::string("[ common_impl ] ") + op + ": no progress record for " + element);
  if (r.options().strict) r.StrictError(std::string("no progress record for ") + element);
}
}  // namespace

// A flag never creates a record: an unknown element is traced and answers false.
void common_impl::SetEventDone(const std::string& element) {
  if (rt::Value* rec = FlagRecord(Common(), element)) (*rec)["done"] = 1;
  else NoRecord(R(), "SetEventDone", element);
}

void common_impl::SetEventStart(const std::string& element) {
  if (rt::Value* rec = FlagRecord(Common(), element)) (*rec)["start"] = 1;
  else NoRecord(R(), "SetEventStart", element);
}

bool common_impl::IsEventDone(const std::string& element) {
  rt::Value* rec = FlagRecord(Common(), element);
  if (!rec) NoRecord(R(), "IsEventDone", element);
  return rec && progress_element::Done(*rec);
}

bool common_impl::IsEventStart(const std::string& element) {
  rt::Value* rec = FlagRecord(Common(), element);
  if (!rec) NoRecord(R(), "IsEventStart", element);
  return rec && progress_element::Started(*rec);
}

void common_impl::CheaterKeyPress(int key) {
  rt::Value& s = State();
  auto* ui = Mod<interface>("interface");
  switch (key) {
    case 73:  // I
      if (ui) ui->InterfaceSetVisible(false, false);
      break;
    case 86:  // V
      if (ui) ui->InterfaceSetVisible(true, false);
      break;
    case 77:  // M
      StopAllMus();
      break;
    case 52:  // 4
      for (const char* k : {"bonus_count", "bonus_count_current", "bonus_count_total"})
        s[k] = rt::Num(rt::At(s, k)) + 50;
      break;
    case 53: {  // 5
      rt::Value all = rt::Value::array();
      for (int n = 1; n <= 12; ++n) all.push_back({{"num", n}, {"first_appearance", true}});
      s["collectable"] = std::move(all);
      break;
    }
    case 54: {  // 6
      rt::Value played = rt::Value::object();
      for (const char* n : {"trunk", "balcony", "inpicture", "stuff", "townlayout", "oldbooks", "lvl3door", "fight",
                            "introubledwater", "fathersnotes", "carriage", "herbalist", "inlair"})
        played[std::string("win_") + n] = 1;
      s["playedhops"] = std::move(played);
      break;
    }
    case 55: {  // 7
      rt::Value played = rt::Value::object();
      for (const char* n :
           {"dollshop", "atcashregister", "mechanism", "key", "libraryentrance", "ondoor", "throughguards", "disguise",
            "makepotion", "finale", "doorlock", "portalrenovation", "throughwoods"})
        played[std::string("win_") + n] = 1;
      s["playedgames"] = std::move(played);
      break;
    }
    case 56: {  // 8
      rt::Value std_notes = rt::Value::array();
      for (int n = 1; n <= 14; ++n) std_notes.push_back(n);
      s["map_diary_pages"] = {{"std", 14}, {"ext", 3}};
      s["map_diary_current_page"] = {{"std", 1}, {"ext", 1}};
      s["map_diary_notes"] = {{"std", std_notes}, {"ext", {15, 16, 17}}};
      s["map_diary_notes_read"] = {{"std", 0}, {"ext", 0}};
      break;
    }
    default:
      break;
  }
}

void common_impl::PanelNotification_Click(const std::string& notification_type) {
  R().trace().Line("Notification Panel Clicked. Notification type: " + notification_type);
}

std::vector<std::string> common_impl::StringDivide(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::string part;
  for (char ch : text) {
    if (ch == '_') {
      parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace game
