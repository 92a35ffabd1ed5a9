#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    auto pos = s.find(sep, start);
    out.push_back(s.substr(start, pos - start));
    if (pos == std::string_view::npos) break;
    start = pos + 1;
  }
  return out;
}

std::optional<int> toInt(std::string_view s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

int main() {
  for (auto part : split("10,20,x,40", ',')) {
    if (auto v = toInt(part)) std::cout << *v * 2 << '\n';
    else std::cout << "bukan angka: " << part << '\n';
  }
  return 0;
}
