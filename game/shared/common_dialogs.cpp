// Dialog windows of `common`: showing and hiding them through the window stack, and the
// scene handlers that route presses on their controls to the registry.
#include "game/levels/common/common_impl.h"
#include "game/shared/common.h"
#include "game/shared/dialogs/dialog_addprofile.h"
#include "game/shared/dialogs/dialog_options.h"
#include "game/shared/dialogs/dialogs.h"
#include "game/shared/interface/interface.h"

namespace game {

namespace {
constexpr rt::Vec2 kFieldCentre{512, 384};

std::string DataText(const rt::Obj& o, const std::string& key) { return rt::Str(o.Data(key)); }

}  // namespace

bool SplitDialogButton(const std::string& object, std::string& dialog, std::string& side) {
  static const std::string kHead = "dialog_", kMid = "_button_";
  if (object.rfind(kHead, 0) != 0) return false;
  const auto mid = object.rfind(kMid);
  if (mid == std::string::npos || mid <= kHead.size()) return false;
  dialog = object.substr(kHead.size(), mid - kHead.size());
  side = object.substr(mid + kMid.size());
  return !side.empty();
}

DialogTable& common::dialog() {
  if (!dialog_) dialog_ = std::make_shared<DialogTable>(*this);
  return *dialog_;
}

void common::DialogWindowShow(const std::string& dlgname, const std::string& trgparam, bool showfromcursor) {
  const rt::Vec2 start = showfromcursor ? R().input().PointerInScene() : kFieldCentre;
  const std::string window = DialogWindowName(dlgname);
  // The controller is looked up when the stack runs the action, so a later replacement counts.
  auto open = Safe([this, dlgname, trgparam, start] {
    if (Dialog* d = dialog().Get(dlgname)) d->Open(trgparam, start);
  });
  // No start or end point: every dialog zooms in at the field centre; the point reaches only
  // the controller.
  if (auto* ui = Interface()) ui->WindowShow(common_impl::kPath, "common_impl", window, open);
  else open();
}

void common::DialogWindowHide(const std::string& dlgname) {
  if (auto* ui = Interface()) ui->WindowHide(DialogWindowName(dlgname));
}

void common::BindDialogs(rt::Bindings& b) {
  b.Add("DialogControlDown", &common::DialogControlDown);
  b.Add("DialogKeyTap", &common::DialogKeyTap);
  b.Add("DialogBackspaceTap", &common::DialogBackspaceTap);
  b.Add("DialogSliderDown", &common::DialogSliderDown);
  b.Add("DialogSliderDrag", &common::DialogSliderDrag);
  b.Add("DialogSliderDrop", &common::DialogSliderDrop);
  b.Add("DialogButtonEnter", &common::DialogButtonEnter);
  b.Add("DialogButtonLeave", &common::DialogButtonLeave);
}

void common::DialogButtonEnter(const rt::Pointer& p) {
  if (auto* impl = Impl()) impl->DialogButtonMouseEnter(p);
}

void common::DialogButtonLeave(const rt::Pointer& p) {
  if (auto* impl = Impl()) impl->DialogButtonMouseLeave(p);
}

void common::DialogControlDown(const rt::Pointer& p) {
  const rt::Obj o = O(p.object);
  std::string name = DataText(o, "dialog"), button = DataText(o, "button");
  if (name.empty() || button.empty()) {
    if (!SplitDialogButton(p.object, name, button)) return;
  }
  dialog().ButtonMouseDown(name, button, DataText(o, "param"));
}

void common::DialogKeyTap(const rt::Pointer& p) {
  std::string word = DataText(O(p.object), "word");
  if (word.empty() && p.object.rfind(dialog_addprofile::kKeyPrefix, 0) == 0)
    word = p.object.substr(std::string(dialog_addprofile::kKeyPrefix).size());
  if (word.empty()) return;
  if (auto* d = dialog().As<dialog_addprofile>("addprofile")) d->ButtonTap(word);
}

void common::DialogBackspaceTap() {
  if (auto* d = dialog().As<dialog_addprofile>("addprofile")) d->BackspaceTap();
}

namespace {
// Hands the pressed object's slider (data "slider") to that step of the options dialog.
void SliderStep(common& c, const rt::Pointer& p, void (dialog_options::*step)(const std::string&)) {
  const std::string slider = DataText(c.O(p.object), "slider");
  if (auto* d = c.dialog().As<dialog_options>("options"); d && !slider.empty()) (d->*step)(slider);
}
}  // namespace

void common::DialogSliderDown(const rt::Pointer& p) { SliderStep(*this, p, &dialog_options::ScrollDown); }
void common::DialogSliderDrag(const rt::Pointer& p) { SliderStep(*this, p, &dialog_options::ScrollDrag); }
void common::DialogSliderDrop(const rt::Pointer& p) { SliderStep(*this, p, &dialog_options::ScrollDrop); }

}  // namespace game
