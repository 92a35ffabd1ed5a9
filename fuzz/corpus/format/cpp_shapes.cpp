#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace geo {

class Shape {
public:
virtual ~Shape() = default;
virtual double area() const = 0;
virtual const char *name() const { return "shape"; }
};

class Circle : public Shape {
double r;
public:
explicit Circle(double radius) : r(radius) {}
double area() const override { return M_PI * r * r; }
const char *name() const override { return "circle"; }
};

class Rect : public Shape {
double w, h;
public:
Rect(double w, double h) : w(w), h(h) {}
double area() const override { return w * h; }
const char *name() const override { return "rect"; }
};

}  // namespace geo

int main() {
std::vector<std::unique_ptr<geo::Shape>> shapes;
shapes.push_back(std::make_unique<geo::Circle>(1.5));
shapes.push_back(std::make_unique<geo::Rect>(2, 3));
double total = 0;
for (const auto &s : shapes) {
std::cout << s->name() << " " << s->area() << "\n";
total += s->area();
}
std::cout << "total " << total << std::endl;
return 0;
}
