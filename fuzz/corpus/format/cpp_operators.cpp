#include <iostream>
#include <compare>

struct Vec2 {
  double x = 0, y = 0;
  Vec2 operator+(const Vec2 &o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2 &o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double k) const { return {x * k, y * k}; }
  Vec2 &operator+=(const Vec2 &o) { x += o.x; y += o.y; return *this; }
  bool operator==(const Vec2 &) const = default;
  auto operator<=>(const Vec2 &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Vec2 &v) { return os << '(' << v.x << ", " << v.y << ')'; }

int main() {
  Vec2 a{1, 2}, b{3, 4};
  Vec2 c = a + b * 2;
  c += Vec2{0.5, 0.5};
  unsigned mask = 0xF0;
  mask <<= 1;
  mask >>= 2;
  mask &= 0x3C;
  mask |= 1;
  mask ^= 0x10;
  bool ordered = (a <=> b) < 0;
  std::cout << c << " " << (a == b) << " " << ordered << " " << mask << std::endl;
  return a != b ? 0 : 1;
}
