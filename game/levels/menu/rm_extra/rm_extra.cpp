// The extras room: its tabs, paging, music player, file messages and links.
#include "game/levels/menu/rm_extra/rm_extra.h"

#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/common.h"
#include "game/shared/room.h"

namespace game {

namespace {

// Each name is a building block: it completes object names such as "obj_extra_music" and the
// handler name "ClickPlay_music". A new tab needs those objects and an entry in Bind as well.
constexpr const char* kTabs[] = {"gameplay", "screensaver", "wallpaper", "conceptart", "music", "hop", "minigame"};

// Sets all four properties together, so that a hidden object neither draws nor takes the pointer.
void Shown(rt::Obj o, bool shown) { o.SetAlpha(shown ? 1 : 0).SetActive(shown).SetVisible(shown).SetInput(shown); }

std::string TrackButton(const char* kind, int k) {
  return std::string("spr_extra_music_") + kind + "_" + std::to_string(k);
}
std::string TrackFocus(const char* kind, int k) {
  return std::string("spr_extra_music_") + kind + "_" + std::to_string(k) + "_focus";
}

// Played by the achievements room's return flag: true when the player comes back from there.
AchievementsReturnFlag* AchievementsRoom(rt::Runtime& rt) {
  // Null when the module is absent or of another type; the callers test for that.
  return dynamic_cast<AchievementsReturnFlag*>(FindModule(rt, "rm_achievements"));
}

}  // namespace

// The texts are looked up by name: ClickBtnMenu builds "ClickPlay_" plus the tab and searches this
// table, so renaming such an entry silently disables that tab's play button.
void rm_extra::Bind(rt::Bindings& b) {
  b.Add("BtnExtraMouseEnter", &rm_extra::BtnExtraMouseEnter);
  b.Add("BtnExtraMouseLeave", &rm_extra::BtnExtraMouseLeave);
  b.Add("ClickBtnMenu", &rm_extra::ClickBtnMenuAt);
  b.Add("ClickPlay_gameplay", &rm_extra::ClickPlay_gameplay);
  b.Add("ClickPlay_screensaver", &rm_extra::ClickPlay_screensaver);
  b.Add("ClickPlay_wallpaper", &rm_extra::ClickPlay_wallpaper);
  b.Add("ClickPlay_conceptart", &rm_extra::ClickPlay_conceptart);
  b.Add("ClickPlay_music", &rm_extra::ClickPlay_music);
  b.Add("ClickPlay_hop", &rm_extra::ClickPlay_hop);
  b.Add("ClickPlay_minigame", &rm_extra::ClickPlay_minigame);
  b.Add("ClickLeft_wallpaper", &rm_extra::Arrow<&rm_extra::ClickLeft_wallpaper>);
  b.Add("ClickRight_wallpaper", &rm_extra::Arrow<&rm_extra::ClickRight_wallpaper>);
  b.Add("ClickLeft_conceptart", &rm_extra::Arrow<&rm_extra::ClickLeft_conceptart>);
  b.Add("ClickRight_conceptart", &rm_extra::Arrow<&rm_extra::ClickRight_conceptart>);
  b.Add("ClickLeft_screensaver", &rm_extra::Arrow<&rm_extra::ClickLeft_screensaver>);
  b.Add("ClickRight_screensaver", &rm_extra::Arrow<&rm_extra::ClickRight_screensaver>);
  b.Add("ClickLeft_hop", &rm_extra::Arrow<&rm_extra::ClickLeft_hop>);
  b.Add("ClickRight_hop", &rm_extra::Arrow<&rm_extra::ClickRight_hop>);
  b.Add("ClickLeft_minigame", &rm_extra::Arrow<&rm_extra::ClickLeft_minigame>);
  b.Add("ClickRight_minigame", &rm_extra::Arrow<&rm_extra::ClickRight_minigame>);
  b.Add("ClkMusicPlayPause", &rm_extra::ClkMusicPlayPauseAt);
  b.Add("BonusroomDown", &rm_extra::BonusroomDown);
  b.Add("AchDown", &rm_extra::AchDown);
  b.Add("GoToSecretroom", &rm_extra::GoToSecretroom);
  b.Add("GoToSecretroom_end", &rm_extra::GoToSecretroom_end);
}

void rm_extra::Click() { cmn().PlayAudio("snd", kClickSound); }

void rm_extra::Init() {
  GameData& g = game();
  // Pages and tracks count from 1, not 0.
  g.wallp_scr = g.cart_scr = g.screen_scr = g.num_track = g.hop_scr = g.minigame_scr = 1;
  loaded_.clear();
  replay_running_ = false;
  // The touch layer is on everywhere, so no platform offers the screensaver.
  auto* impl = Mod<common_impl>("common_impl");
  // A missing common_impl also turns the button off, and the order of the tests keeps Port() from
  // being reached through a null pointer.
  if (R().device().platform == "mac" || !impl || impl->Port().isPortable() == 1) {
    O("obj_extra_btn_screensaver").SetInput(false).SetVisible(false).SetActive(false);
    O("spr_extra_btn_screensaver_focus").SetInput(false).SetVisible(false).SetActive(false);
  }
}

// ------------------------------------------------------------------------------ life

void rm_extra::PreOpen() {
  // Back from the achievements room the soundtrack runs on, so the player keeps showing it.
  AchievementsReturnFlag* ach = AchievementsRoom(R());
  // The flag is only read here; Open tests it again and is the one to clear it.
  if (!(ach && ach->in_rm_acievements)) {
    // Marks track 1 as playing, to match the StartTrack(1) that Open makes in the same case.
    for (int k = 1; k <= kTracks; ++k) ShowTrack(k, k == 1, k == 1);
  }
  ShowPreview(ReplayKind::Ho);
  ShowPreview(ReplayKind::Mg);
}

void rm_extra::Open() {
  cmn().StopAllEnv();
  cmn().StopAllMus();
  AchievementsReturnFlag* ach = AchievementsRoom(R());
  if (ach && ach->in_rm_acievements) {
    // Good for one return only: a later opening from elsewhere starts again with track 1.
    ach->in_rm_acievements = false;
    return;
  }
  game().num_track = 1;
  StartTrack(1);
}

void rm_extra::Close() {
  auto* impl = Mod<common_impl>("common_impl");
  // AchDown has set this flag for the visit to the achievements room, so the soundtrack is left
  // running.
  if (impl && impl->go_acievements) return;
  // Stops every track instead of trusting num_track, which a pause also sets.
  for (int k = 1; k <= kTracks; ++k) R().sound().Stop(kSoundtrack + std::to_string(k), kTrackCloseFade);
}

// ------------------------------------------------------------------------------ tabs

void rm_extra::BtnExtraMouse(double alpha, const std::string& sender) {
  // An alpha of exactly 1 stands for the pointer entering, any other value for leaving.
  if (common* c = Common()) c->SetCursor(alpha == 1 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  std::string focus;
  // "obj_extra_btn_music" gives "spr_extra_btn_music_focus"; a name without "obj_" only gets
  // "_focus" added, as "spr_extra_arr_hop_left" does.
  if (const size_t at = sender.find("obj_"); at != std::string::npos) focus = "spr_" + sender.substr(at + 4) + "_focus";
  else focus = sender + "_focus";
  if (!R().scene().Exists(focus)) return;
  const double a = O(focus).Alpha();
  O(focus).Animate(rt::Prop::Alpha, {{0, 0, {a}}, {kHoverTime, 0, {alpha}}});
}

void rm_extra::ClickBtnMenu(const std::string& sender) {
  const std::string prefix = "obj_extra_btn_";
  // "obj_extra_btn_hop" gives "hop"; a sender without the prefix gives an empty name, which
  // matches no tab.
  const std::string tab = sender.rfind(prefix, 0) == 0 ? sender.substr(prefix.size()) : "";
  bool known = false;
  for (const char* t : kTabs) known = known || tab == t;
  // Returns before anything is hidden, so an unknown sender leaves the present tab on screen.
  if (!known) {
    R().trace().Line("[ rm_extra ] ClickBtnMenu: no tab for '" + sender + "'");
    return;
  }
  Click();
  // All tabs are hidden before one is shown, so there is no need to remember which was open.
  for (const char* t : kTabs) {
    const std::string T = t;
    Shown(O("obj_extra_" + T), false);
    O("spr_extra_" + T + "_sel_btn").SetAlpha(0).SetActive(false).SetVisible(false).SetInput(false);
    Shown(O("obj_extra_arr_" + T), false);
  }
  Shown(O("obj_extra_" + tab), true);
  O("spr_extra_" + tab + "_sel_btn").SetAlpha(1).SetActive(true).SetVisible(true);
  Shown(O("obj_extra_arr_" + tab), true);
  // The shared play button acts for the tab shown.
  const std::string play = "ClickPlay_" + tab;
  // The handler keeps its own copy of the name and looks it up in a fresh table at each release; a
  // name not found does nothing.
  O(kPlayButton).SetHandler(rt::InputEvent::Release, SafeHandler([this, play](const rt::Pointer& p) {
                              rt::Bindings table(*this);
                              Bind(table);
                              if (const rt::Handler* fn = table.Find(play)) (*fn)(p);
                            }));
  // Music has a play and a pause button for each track, so the shared play button goes away. Its
  // arrows were switched on with the tab above and are switched off again here, which is why this
  // comes last.
  const bool music = tab == "music";
  O(kDownButtons).SetAlpha(music ? 0 : 1);
  Shown(O("obj_extra_arr_music"), false);
  Shown(O(kPlayButton), !music);
}

// ------------------------------------------------------------------------------ paging

int rm_extra::Paging(int index, const std::string& word, const std::string& counter, int count, int dir,
                     const std::string& sender, const std::string& tab) {
  // Steps by one without wrapping: right on page 10 of 10 stays at 10, left on page 1 stays at 1.
  // An index outside the range, such as 12 of 10, falls back to 1.
  if (dir > 0 && index < count) ++index;
  if (dir < 0 && index > 1) --index;
  if (index < 1 || index > count) index = 1;
  const std::string i = std::to_string(index);
  if (tab == "wallpaper")
    O("spr_extra_wallpaper_back").SetPicture("assets/levels/menu/rm_extra/wallpaper/mini_" + word + "_" + i);
  else if (tab == "conceptart")
    O("spr_extra_conceptart_back").SetPicture("assets/levels/menu/rm_extra/concept_art/mini_" + word + "_" + i);
  const std::string left = "spr_extra_arr_" + tab + "_left";
  const std::string right = "spr_extra_arr_" + tab + "_right";
  auto fade_out = [&] { O(sender).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kArrowTime, 0, {0}}}); };
  // On the first page the left arrow loses its input, on the last page the right one, and the
  // pressed arrow fades out. The opposite arrow is lit again, as it may have been faded out at the
  // other end. With only two pages, as for the screensaver, each press lands on one of these two
  // cases.
  if (index == 1) {
    fade_out();
    if (sender != right) O(right).SetAlpha(1);
    O(right).SetInput(true);
    O(left).SetInput(false);
  } else if (index == count) {
    fade_out();
    if (sender != left) O(left).SetAlpha(1);
    O(left).SetInput(true);
    O(right).SetInput(false);
  } else {
    // Between the ends the pressed arrow blinks out and back as an answer to the click, and both
    // arrows stay usable.
    O(sender).Animate(rt::Prop::Alpha, {{0, 0, {1}}, {kArrowTime, 0, {0}}, {2 * kArrowTime, 0, {1}}});
    for (const std::string& a : {left, right}) {
      // The sender is skipped because its alpha belongs to the animation just started.
      if (a != sender) O(a).SetAlpha(1);
      O(a).SetInput(true);
    }
  }
  Click();
  Shown(O(word + i), true);
  O(counter).SetText(i + "/" + std::to_string(count));
  // The page is returned, not stored: each caller keeps it in its own GameData field and must
  // assign the result.
  return index;
}

void rm_extra::ClickLeft_wallpaper(const std::string& s) {
  game().wallp_scr = Paging(game().wallp_scr, "wall", "txt_extra_btnplay_wallpaper", 10, -1, s, "wallpaper");
}
void rm_extra::ClickRight_wallpaper(const std::string& s) {
  game().wallp_scr = Paging(game().wallp_scr, "wall", "txt_extra_btnplay_wallpaper", 10, 1, s, "wallpaper");
}
void rm_extra::ClickLeft_conceptart(const std::string& s) {
  game().cart_scr = Paging(game().cart_scr, "concept", "txt_extra_btnplay_conceptart", 10, -1, s, "conceptart");
}
void rm_extra::ClickRight_conceptart(const std::string& s) {
  game().cart_scr = Paging(game().cart_scr, "concept", "txt_extra_btnplay_conceptart", 10, 1, s, "conceptart");
}
void rm_extra::ClickLeft_screensaver(const std::string& s) {
  game().screen_scr =
      Paging(game().screen_scr, "screensaver", "txt_extra_btnplay_screensaver", 2, -1, s, "screensaver");
}
void rm_extra::ClickRight_screensaver(const std::string& s) {
  game().screen_scr = Paging(game().screen_scr, "screensaver", "txt_extra_btnplay_screensaver", 2, 1, s, "screensaver");
}
void rm_extra::ClickLeft_hop(const std::string& s) {
  game().hop_scr = Paging(game().hop_scr, "ho", "txt_extra_btnplay_hop", kReplays, -1, s, "hop");
  // ShowPreview is given only the kind, not the page, so it is called after the new page has been
  // stored.
  ShowPreview(ReplayKind::Ho);
}
void rm_extra::ClickRight_hop(const std::string& s) {
  game().hop_scr = Paging(game().hop_scr, "ho", "txt_extra_btnplay_hop", kReplays, 1, s, "hop");
  ShowPreview(ReplayKind::Ho);
}
void rm_extra::ClickLeft_minigame(const std::string& s) {
  game().minigame_scr = Paging(game().minigame_scr, "mg", "txt_extra_btnplay_minigame", kReplays, -1, s, "minigame");
  ShowPreview(ReplayKind::Mg);
}
void rm_extra::ClickRight_minigame(const std::string& s) {
  game().minigame_scr = Paging(game().minigame_scr, "mg", "txt_extra_btnplay_minigame", kReplays, 1, s, "minigame");
  ShowPreview(ReplayKind::Mg);
}

// ------------------------------------------------------------------------------ play buttons

void rm_extra::ShowMessageBox(const std::string& type) { cmn().DialogWindowShow("common", type); }

void rm_extra::ClickPlay_gameplay() {
  Click();
  common* c = Common();
  if (!c) return;
  // The bonus chapter opens only after the standard game is won; a gamewin that is missing or not
  // true leads to the message.
  if (rt::At(c->ProgressCommon("std"), "gamewin") != true) {
    ShowMessageBox("extgame");
    return;
  }
  // The level comes from the save: only a chapter the game has is switched to.
  std::string level = rt::Str(rt::At(c->ProgressCommon("ext"), "chapter"));
  // "menu" is refused by its own test because it names a level but not a chapter.
  if (!common::IsKnownLevel(level) || level == "menu") {
    R().trace().Line("[ rm_extra ] bonus chapter: unknown chapter '" + level + "' ignored, level4 taken");
    level = "level4";
  }
  // Set before the switch, so that the loaded level finds the ext progress in use; the credits
  // room, for one, reads gamewin from the record named here.
  State()["currentprogress"] = "ext";
  rt::Value& ext = c->ProgressCommonMutable("ext");
  if (rt::At(ext, "gamestart") != true) ext["gamestart"] = true;
  c->SetCursor("CURSOR_DEFAULT");
  // The credits and end rooms choose their exits by this flag, so it has to be false once a
  // chapter runs.
  cmn().is_inmenunow = false;
  c->LevelSwitch(level);
}

void rm_extra::ClickPlay_screensaver() {
  Click();
  ShowMessageBox("setscr");
}

void rm_extra::ClickPlay_wallpaper() {
  Click();
  ShowMessageBox("setwlp");
}

void rm_extra::ClickPlay_conceptart() {
  Click();
  ShowMessageBox("savecart");
}

void rm_extra::ClickPlay_music() {
  Click();
  ShowMessageBox("savemusic");
}

// ------------------------------------------------------------------------------ music player

void rm_extra::ShowTrack(int k, bool playing, bool focus) {
  // Pause and play share one place in turn: exactly one of them is visible and takes input. The
  // focus sprites are set apart from that, so a track can be marked without playing.
  O(TrackButton("pause", k)).SetAlpha(playing ? 1 : 0).SetInput(playing);
  O(TrackButton("play", k)).SetAlpha(playing ? 0 : 1).SetInput(!playing);
  O(TrackFocus("track", k)).SetAlpha(focus ? 1 : 0);
  O(TrackFocus("text", k)).SetAlpha(focus ? 1 : 0);
}

// Starts the sound only; the buttons are brought into line by ShowTrack.
void rm_extra::StartTrack(int k) {
  // The platform's music call; its further value 5 has no meaning for the headless sound.
  R().sound().Play(kSoundtrack + std::to_string(k), "soundtrack", true, kTrackFadeIn);
}

void rm_extra::ClkMusicPlayPause(const std::string& sender) {
  const bool play = sender.rfind("spr_extra_music_play_", 0) == 0;
  const bool pause = sender.rfind("spr_extra_music_pause_", 0) == 0;
  // Reads just the last character: "spr_extra_music_play_3" gives 3. This works only while kTracks
  // stays below 10.
  const int n = sender.empty() ? 0 : sender.back() - '0';
  if ((!play && !pause) || n < 1 || n > kTracks) {
    R().trace().Line("[ rm_extra ] ClkMusicPlayPause: no track button '" + sender + "'");
    return;
  }
  Click();
  cmn().StopAllMus();
  // Set on a pause too, so it names the track last pressed, not necessarily one that is playing.
  game().num_track = n;
  if (play) {
    // Every track is stopped and shown as idle, track n included, before n starts, so no two are
    // left playing together.
    for (int k = 1; k <= kTracks; ++k) {
      ShowTrack(k, false, false);
      R().sound().Stop(kSoundtrack + std::to_string(k), kTrackSwitchFade);
    }
    ShowTrack(n, true, true);
    StartTrack(n);
    return;
  }
  // ShowTrack is not used here because it would set the focus sprites as well; this way the paused
  // track stays marked. Pressing play again goes through StartTrack.
  O(TrackButton("pause", n)).SetAlpha(0).SetInput(false);
  O(TrackButton("play", n)).SetAlpha(1).SetInput(true);
  R().sound().Stop(kSoundtrack + std::to_string(n), kTrackSwitchFade);
}

// ------------------------------------------------------------------------------ links

void rm_extra::BonusroomDown() {
  // go_acievements is not set on this path, so Close fades the soundtrack out before the
  // collectables room's own music takes over.
  cmn().GotoRoom("rm_collectable");
  Click();
}

void rm_extra::AchDown() {
  // Must be set before the room changes, because Close reads it to keep the soundtrack running.
  if (auto* impl = Mod<common_impl>("common_impl")) impl->go_acievements = true;
  if (common* c = Common()) c->MenuAchievements();
  Click();
}

}  // namespace game
