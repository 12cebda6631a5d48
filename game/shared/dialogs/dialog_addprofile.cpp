// The new-profile dialog: the name field, its on-screen keyboard and the creation.
#include "game/shared/dialogs/dialog_addprofile.h"

#include <algorithm>
#include <cctype>

#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_profile.h"
#include "runtime/text.h"

namespace game {

namespace {
const DialogTable::Layouts kLayouts = {
    {"new", {false, true, false}},
    {"add", {true, false, true}},
};

std::string DefaultName(const std::string& lang) {
  if (lang == "fr") return "JOUEUR";
  if (lang == "de") return "SPIELER";
  return "PLAYER";
}

// The character at text[i]: a whole sequence, or one byte where the sequence is broken.
size_t CharLength(const std::string& text, size_t i) {
  const size_t len = rt::Utf8CharAt(text, i);
  return len == 0 ? 1 : len;
}

// One character in the other letter case: ASCII, Latin-1 and Cyrillic letters; others stay.
std::string MapCase(const std::string& ch, bool upper) {
  if (ch.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    return std::string(1, static_cast<char>(upper ? std::toupper(c) : std::tolower(c)));
  }
  char32_t decoded = 0;
  if (ch.size() != 2 || rt::Utf8CharAt(ch, 0, &decoded) != 2) return ch;
  const auto cp = static_cast<unsigned>(decoded);
  if (cp == 0xD7 || cp == 0xF7) return ch;  // the multiplication and division signs
  struct Range {
    unsigned lower_first, lower_last, upper_first;
  };
  static const Range kRanges[] = {{0xE0, 0xFE, 0xC0}, {0x430, 0x44F, 0x410}, {0x450, 0x45F, 0x400}};
  for (const Range& r : kRanges) {
    const unsigned upper_last = r.upper_first + (r.lower_last - r.lower_first);
    unsigned mapped = 0;
    if (upper && cp >= r.lower_first && cp <= r.lower_last) mapped = cp - r.lower_first + r.upper_first;
    if (!upper && cp >= r.upper_first && cp <= upper_last) mapped = cp - r.upper_first + r.lower_first;
    if (mapped == 0) continue;
    std::string out(2, '\0');
    out[0] = static_cast<char>(0xC0 | (mapped >> 6));
    out[1] = static_cast<char>(0x80 | (mapped & 0x3F));
    return out;
  }
  return ch;
}
}  // namespace

std::string dialog_addprofile::DropLastChar(const std::string& text) { return text.substr(0, rt::Utf8LastStart(text)); }

std::string dialog_addprofile::UpperFirst(const std::string& word) {
  if (word.empty()) return word;
  const size_t len = CharLength(word, 0);
  return MapCase(word.substr(0, len), true) + word.substr(len);
}

std::string dialog_addprofile::LowerText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t len = CharLength(text, i);
    out += MapCase(text.substr(i, len), false);
    i += len;
  }
  return out;
}

std::string dialog_addprofile::Name() const { return O(kNameField).Text(); }
void dialog_addprofile::SetName(const std::string& name) { O(kNameField).SetText(name); }

void dialog_addprofile::Open(const std::string& command, std::optional<rt::Vec2> start) {
  (void)start;
  Log("addprofile command = " + command);
  O(kKeyboard).SetInput(true).SetVisible(true).SetActive(true).SetAlpha(1);
  SetName(DefaultName(Language()));
  // Typed text keeps the keyboard's limit, so a name the field shows is one the list can take.
  if (rt::Object* field = O(kNameField).Raw()) field->mutable_extra().max_bytes = kMaxNameBytes;
  // Selected, so that the first key typed on a keyboard replaces the suggestion too.
  R().input().Focus(kNameField, true);
  C().dialog().newprofileclick = 1;
  C().dialog().ButtonsSet("addprofile", kLayouts, command);
}

void dialog_addprofile::Close() { C().DialogWindowHide("addprofile"); }

void dialog_addprofile::ButtonMouseDown(const std::string& button, const std::string& param) {
  if (button == "left" || button == "center") return Down();
  if (button == "right") return Close();
  if (button == "key") return ButtonTap(param);
  if (button == "backspace") return BackspaceTap();
}

void dialog_addprofile::ClearDefaultName() {
  auto& click = C().dialog().newprofileclick;
  if (!click || *click != 1) return;
  click = 0;
  // A key typed on a keyboard has replaced the suggestion already: what it typed stays.
  if (R().input().Selected(kNameField)) SetName("");
}

void dialog_addprofile::KeyFeedback(const std::string& key_object) {
  R().sound().Play(kKeySound, "sfx");
  ButtonFadeOn(key_object);
}

void dialog_addprofile::ButtonTap(const std::string& word) {
  // The space key enters " " but is named by its label.
  KeyFeedback(kKeyPrefix + (word == " " ? std::string("space") : word));
  ClearDefaultName();
  const std::string name = Name();
  const std::string add = name.empty() ? UpperFirst(word) : word;
  // Whole characters only: one that would pass the limit is not added.
  if (name.size() + add.size() > kMaxNameBytes) return;
  SetName(name + add);
}

void dialog_addprofile::BackspaceTap() {
  KeyFeedback(kBackspace);
  ClearDefaultName();
  const std::string name = Name();
  if (!name.empty()) SetName(DropLastChar(name));
}

void dialog_addprofile::ButtonFadeOn(const std::string& name) {
  O(name).Animate(rt::Prop::Color, {{0, 0, {1, 1, 1}}, {0.15, 0, {0.6, 0.6, 0.6}}, {0.3, 0, {1, 1, 1}}});
}

void dialog_addprofile::Down() {
  Log("[ - ] Создание профиля.");
  const std::string name = common::ProfileNameTrim(Name());
  // A name that shows nothing (only invisible characters) or is no text at all is as good as
  // an empty field; the list would refuse it, and "exists" would be the wrong answer.
  if (name.empty() || !rt::ShowsSomething(name) || !rt::PlainText(name)) {
    Log("[ - ] Создание профиля: пустое поле.");
    C().DialogWindowShow("common", "emptyfield", true);
    return;
  }
  const std::string lowered = LowerText(name);
  const auto list_before = R().profiles().List();
  const bool taken = std::any_of(list_before.begin(), list_before.end(),
                                 [&](const std::string& entry) { return LowerText(entry) == lowered; });
  if (taken || !R().profiles().Add(name)) {
    Log("[ - ] Создание профиля: профиль уже существует.");
    C().DialogWindowShow("common", "existprofile", true);
    return;
  }
  Log("[ - ] Создание профиля: профиль создан, установка профиля.");
  const auto list = R().profiles().List();
  auto* profile = C().dialog().As<dialog_profile>("profile");
  if (profile) profile->current = static_cast<int>(list.size());
  C().ProfileSet(list.back(), true);
  if (is_fromdialogprofile) {
    is_fromdialogprofile = false;
    if (profile) profile->Open("", std::nullopt);
  }
  Log("[ - ] Создание профиля: закрытие окна.");
  Close();
}

}  // namespace game
