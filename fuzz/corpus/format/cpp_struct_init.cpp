#include <iostream>
#include <string>
#include <vector>

struct Point { int x; int y; };
struct Student { std::string name; int grade; std::vector<int> scores; };

int main() {
    Point p{.x = 1, .y = 2};
    Point ps[] = {{0, 0}, {1, 1},
                  {2, 4}, {3, 9}};
    std::vector<Student> cls = {
        {"Ani", 7, {90, 85}},
        {"Budi", 8, {70,
                     75,
                     80}},
    };
    int sum = 0;
    for (const auto &q : ps) { sum += q.x * q.y; }
    for (const auto &s : cls) {
        int t = 0;
        for (int v : s.scores) t += v;
        std::cout << s.name << " " << s.grade << " " << t / (int)s.scores.size() << "\n";
    }
    std::cout << p.x + p.y + sum << std::endl;
    return 0;
}
