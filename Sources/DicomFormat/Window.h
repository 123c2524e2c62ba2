#pragma once

#include <cmath>

namespace Tessark
{
// A VOI window: the range of rescaled values that is spread over the gray levels.
class Window
{
public:
  // The sign of the width is ignored.
  Window(double center, double width) : center_(center), width_(std::abs(width)) {}

  // The bounds may come in either order.
  static Window FromBounds(double low, double high) { return Window((low + high) / 2, high - low); }

  double GetCenter() const { return center_; }
  double GetWidth() const { return width_; }

  void GetBounds(double& low, double& high) const
  {
    low = center_ - width_ / 2;
    high = center_ + width_ / 2;
  }

private:
  double center_;
  double width_;
};
}  // namespace Tessark
