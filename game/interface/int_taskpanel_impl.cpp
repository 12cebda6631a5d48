#include "game/interface/int_taskpanel_impl.h"

namespace game {

namespace {
constexpr const char* kPanel = "int_taskpanel";
}  // namespace

void int_taskpanel_impl::Init() { SetConstants({.DIRECTION = 0}); }

void int_taskpanel_impl::EndStep(const std::string& event_id) {
  if (auto* panel = Mod<WidgetCore>(kPanel)) panel->EventAnimEnd(event_id);
}

void int_taskpanel_impl::Slide(double from, double to, int kind, const std::string& event_id) {
  O(kLook).Animate(rt::Prop::Y, {{0, kind, {from}}, {MOVE_ANIM_TIME, kind, {to}}},
                   Safe([this, event_id] { EndStep(event_id); }));
}

// Both slides always run their whole way: this look keeps no state to start a slide halfway.
void int_taskpanel_impl::ShowAnim(const std::string& event_id) {
  Slide(MOVE_ANIM_POS_Y_BOT, MOVE_ANIM_POS_Y_TOP, 2, event_id);
}

void int_taskpanel_impl::HideAnim(const std::string& event_id) {
  Slide(MOVE_ANIM_POS_Y_TOP, MOVE_ANIM_POS_Y_BOT, 1, event_id);
}

void int_taskpanel_impl::SetTask(int row, const std::string& task_id, int count, int marked) {
  WriteRow(row, task_id, count, marked, kColors);
}

void int_taskpanel_impl::CompleteTaskAnim(const std::string& object, int row, int left, const std::string& event_id) {
  (void)row;
  (void)left;
  // Nothing flies: the find swells and vanishes in place.
  if (object.empty() || !R().scene().Exists(object)) return EndStep(event_id);
  O(object).Animate(rt::Prop::Scale, {{0, 3, {1, 1}}, {0.3, 3, {2, 2}}, {0.9, 3, {0, 0}}},
                    Safe([this, event_id] { EndStep(event_id); }));
}

void int_taskpanel_impl::UnmarkTaskAnim(int row, const std::string& event_id) {
  (void)event_id;
  // The row keeps its pattern and words; only the colour parameters change.
  const rt::Object* text = R().scene().Exists(RowText(row)) ? O(RowText(row)).Raw() : nullptr;
  if (!text || !text->extra().text_params.is_object()) return;
  rt::Value params = text->extra().text_params;
  params["param0"] = TASK_COLOR.r;
  params["param1"] = TASK_COLOR.g;
  params["param2"] = TASK_COLOR.b;
  const std::string id = text->extra().string_id;
  O(RowText(row)).SetStringId(id, params);
}

}  // namespace game
