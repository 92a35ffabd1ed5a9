#include <algorithm>
#include <functional>
#include <iostream>
#include <numeric>
#include <vector>

int main() {
  std::vector<int> v{5, 3, 9, 1, 7};
  std::sort(v.begin(), v.end(), [](int a, int b) { return a > b; });
  int base = 10;
  auto addBase = [base](int x) { return x + base; };
  auto counter = [n = 0]() mutable { return ++n; };
  std::function<int(int)> fact = [&fact](int n) -> int {
    if (n <= 1) return 1;
    return n * fact(n - 1);
  };
  std::transform(v.begin(), v.end(), v.begin(), addBase);
  int total = std::accumulate(v.begin(), v.end(), 0, [](int acc, int x){ return acc + x; });
  std::for_each(v.begin(), v.end(), [&](int x) {
    std::cout << x << ' ';
  });
  std::cout << "\n" << total << " " << counter() << counter() << " " << fact(5) << "\n";
  auto cmp = [=](const auto &a, const auto &b) { return a < b; };
  return cmp(1, 2) ? 0 : 1;
}
