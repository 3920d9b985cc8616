#pragma once

#include "app/robot/skeleton/LineAnnotation2D.h"
#include "app/robot/skeleton/PointAnnotation2D.h"

namespace quor {

// A bone: the two point elements it joins.
struct Connection {
  engine::Ref<PointAnnotation2D> start;
  engine::Ref<PointAnnotation2D> end;
};

// The line of one bone, shown only while it has a target and both of its end points are shown.
class ConnectionAnnotation2D : public LineAnnotation2D {
 public:
  // Joins these two points (none: the bone hides).
  void Draw(const Connection* target);
  // Redraws between the current target's points.
  void Redraw();
  const Connection& CurrentTarget() const { return currentTarget_; }

 private:
  Connection currentTarget_;
  bool hasTarget_ = false;
};

}  // namespace quor
