#pragma once
// A handle on a scene object by name. Every call resolves the name again, so a handle never
// dangles: on a missing object setters do nothing (with a trace warning) and getters answer the
// neutral value.
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/scene.h"

namespace rt {

class Runtime;

class Obj {
 public:
  Obj(Runtime& rt, std::string name) : rt_(&rt), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool Exists() const;
  Object* Raw() const;

  Obj& SetPos(double x, double y);
  Obj& SetX(double x);
  Obj& SetY(double y);
  Obj& SetZ(double z);
  Obj& SetAlpha(double a);
  Obj& SetVisible(bool v);
  Obj& SetActive(bool v);
  Obj& SetInput(bool v);
  Obj& SetPicture(const std::string& res);
  Obj& SetScale(double sx, double sy);
  Obj& SetAngle(double a);
  Obj& SetColor(double r, double g, double b);
  Obj& SetText(const std::string& text);
  Obj& SetStringId(const std::string& id, const Value& params = Value());
  Obj& SetFontSize(double s);
  Obj& SetFontColor(double r, double g, double b);
  Obj& SetTextWidth(double w);
  Obj& SetOffsetY(double y);
  Obj& SetInputRect(Rect r);
  // A cover takes presses on the whole screen, whatever its size and the screen's.
  Obj& SetFillsScreen(bool on);
  // Where `gives_way` says so of the object drawn beneath it at a point, this one takes no press
  // there: the press reaches that object (an empty function takes every press again).
  Obj& SetGivesWay(GivesWay gives_way);
  Obj& SetCrop(Rect r);
  Obj& SetFrame(int f);
  Obj& SetSize(double w, double h);
  Obj& SetData(const std::string& key, const Value& v);
  // A grid's corner point by index; the list grows to hold it (new points start at 0, 0).
  Obj& SetGridPoint(size_t index, Vec2 p);
  Obj& SetHandler(InputEvent e, Handler h);
  Obj& ClearHandler(InputEvent e);
  Obj& Attach(const std::string& parent);
  Obj& Detach();
  void Delete();

  Vec2 Pos() const;
  double X() const;
  double Y() const;
  double Z() const;
  double Alpha() const;
  bool Visible() const;
  bool Active() const;
  bool Input() const;
  std::string Picture() const;
  Vec2 Scale() const;
  double Angle() const;
  Color GetColor() const;
  std::string Text() const;
  std::string StringId() const;
  int Frame() const;
  std::string Parent() const;
  std::vector<std::string> Children() const;
  Value Data(const std::string& key) const;
  std::vector<Vec2> GridPoints() const;
  Vec2 WorldPos() const;
  Vec2 DrawnSize() const;
  Rect WorldRect() const;

  // Animations and time-based objects.
  Obj& Animate(Prop p, std::vector<Key> keys, Callback on_end = {}, bool repeat = false);
  Obj& StopAnim(Prop p);
  Obj& StopAnims();
  bool Animating(Prop p) const;
  Obj& TimerStart(std::optional<double> duration = {});
  Obj& TimerStop();
  Obj& OnEnd(Callback fn);  // the end trigger of a timer
  Obj& SetDuration(double d);
  double Remaining() const;
  bool Running() const;

 private:
  Runtime* rt_;
  std::string name_;
};

}  // namespace rt
