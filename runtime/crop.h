#pragma once
// Crops: an object's crop rectangle (its own coordinates) clips the drawing of the object and of
// everything under it, and so what takes a press.
#include <optional>
#include <string>

#include "runtime/scene.h"

namespace rt {

// The part both rectangles cover; empty when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);

// The part of the world that the crops of an object and of its parents let through; nullopt when
// none of them is cropped.
std::optional<Rect> CropRect(const Scene& scene, const std::string& name);

}  // namespace rt
