#include "game/shared/subroom.h"

#include "game/levels/common/subroom_impl.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace game {

namespace {
void SetFlattened(rt::Obj o, bool on) {
  if (rt::Object* raw = o.Raw()) raw->flattened = on;
}
}  // namespace

void subroom::Init() {
  tables_.clear();
  current_.clear();
  start_ = end_ = {};
  phase_ = Phase::Closed;
  close_waiting_ = false;
  O(kContainer).Attach(rt::Scene::kLevel);
  if (auto* impl = dynamic_cast<subroom_impl*>(R().modules().Load(subroom_impl::kPath))) impl->Init();
}

subroom_table& subroom::Define(const std::string& name) { return tables_[name] = subroom_table{}; }

subroom_table* subroom::Table(const std::string& name) {
  auto it = tables_.find(name);
  return it == tables_.end() ? nullptr : &it->second;
}

bool subroom::Open(const std::string& zz, rt::Vec2 start, rt::Vec2 end) {
  auto* impl = Mod<subroom_impl>("subroom_impl");
  if (phase_ != Phase::Closed || !impl) return false;
  if (auto* r = Mod<room>("room")) {
    r->SetCurrentRoomActive(false);
    r->SetCurrentRoomInput(false);
  }
  O(kContainer).SetInput(true).SetVisible(true).SetActive(true);
  current_ = zz;
  start_ = start;
  end_ = end;
  phase_ = Phase::Opening;
  O(impl->BLACK).Attach(kContainer);
  O(zz).SetZ(1).SetInput(false).Attach(kContainer);
  // The frame is sized before the zoom starts: from then on the close-up is drawn at scale 0.
  // This platform reports no separate flattened size: the drawn size is the picture's own.
  if (auto* ui = Mod<interface>("interface")) {
    // Measured at full size: a close-up zoomed out before is left at scale 0.
    O(zz).StopAnim(rt::Prop::Scale).SetScale(1, 1);
    const rt::Vec2 size = O(zz).DrawnSize();
    ui->ConstructFrameSubroom(size.x, size.y);
  }
  impl->Show(kShow, zz, start, end);
  CallHook(&subroom_table::PreOpen);
  return true;
}

void subroom::Close() {
  switch (phase_) {
    case Phase::Closed:
    case Phase::Closing:
      return;
    case Phase::Opening:
      close_waiting_ = true;
      R().trace().Line("subroom: closing '" + current_ + "' waits for its zoom-in to end");
      return;
    case Phase::Opened:
      BeginClose();
      return;
  }
}

void subroom::BeginClose() {
  auto* impl = Mod<subroom_impl>("subroom_impl");
  if (!impl) return;
  phase_ = Phase::Closing;
  O(current_).SetInput(false);
  CallHook(&subroom_table::PreClose);
  SetFlattened(O(current_), true);
  impl->Hide(kHide, current_, start_, end_);
}

void subroom::EventAnimEnd(const std::string& step) {
  if (step == kShow && phase_ == Phase::Opening) ShowEnded();
  else if (step == kHide && phase_ == Phase::Closing) HideEnded();
}

void subroom::ShowEnded() {
  phase_ = Phase::Opened;
  SetFlattened(O(current_), false);
  O(current_).SetInput(true);
  CallHook(&subroom_table::Open);
  if (close_waiting_ && phase_ == Phase::Opened) {
    close_waiting_ = false;
    BeginClose();
  } else if (phase_ == Phase::Opened) {
    if (auto* impl = Mod<subroom_impl>("subroom_impl")) impl->Opened(current_);
  }
}

void subroom::HideEnded() {
  const std::string zz = current_;
  SetFlattened(O(zz), false);
  CallHook(&subroom_table::Close);
  O(zz).Detach();
  if (auto* impl = Mod<subroom_impl>("subroom_impl")) O(impl->BLACK).Detach();
  O(kContainer).SetInput(false).SetVisible(false).SetActive(false);
  if (R().device().IsMobile()) {
    if (rt::Object* raw = O(zz).Raw()) raw->graphics_loaded = false;
  }
  current_.clear();
  start_ = end_ = {};
  phase_ = Phase::Closed;
  close_waiting_ = false;
  // While a room change runs its end gives the shown room its input: the room being left must
  // not take presses again under the black screen.
  if (auto* r = Mod<room>("room"); r && !r->Busy()) {
    r->SetCurrentRoomActive(true);
    r->SetCurrentRoomInput(true);
  }
}

void subroom::CallPreScroll(const std::string& direction) { CallHook(&subroom_table::PreScroll, direction); }

void subroom::CallScroll(const std::string& direction) { CallHook(&subroom_table::Scroll, direction); }

}  // namespace game
