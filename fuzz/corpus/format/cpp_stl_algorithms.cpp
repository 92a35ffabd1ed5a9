#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

int main()
{
    std::vector<std::string> words{"apel", "jeruk", "apel", "mangga", "jeruk", "apel"};
    std::unordered_map<std::string, int> freq;
    for (const auto &w : words)
        ++freq[w];
    std::vector<std::pair<std::string, int>> sorted(freq.begin(), freq.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b)
              {
                  if (a.second != b.second)
                      return a.second > b.second;
                  return a.first < b.first;
              });
    for (const auto &[w, n] : sorted)
        std::cout << w << " " << n << "\n";
    std::set<int> s{4, 1, 3};
    auto it = s.lower_bound(2);
    if (it != s.end())
        std::cout << *it << std::endl;
    auto evens = std::count_if(words.begin(), words.end(), [](const std::string &w) { return w.size() % 2 == 0; });
    std::cout << evens << std::endl;
    return 0;
}
