#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class Stack {
public:
    void push(const T &value) { items_.push_back(value); }
    T pop() { T top = items_.back(); items_.pop_back(); return top; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const noexcept { return items_.size(); }
private:
    std::vector<T> items_;
};

template<typename K, typename V>
std::map<V, std::vector<K>> invert(const std::map<K, V> &m) {
    std::map<V, std::vector<K>> out;
    for (const auto &[k, v] : m) out[v].push_back(k);
    return out;
}

template <class T, std::size_t N>
constexpr std::size_t length(const T (&)[N]) { return N; }

int main() {
    Stack<std::pair<int, std::string>> s;
    s.push({1, "satu"});
    s.push(std::make_pair(2, std::string("dua")));
    std::map<std::string, int> ages{{"ani", 12}, {"budi", 13}, {"citra", 12}};
    auto inv = invert(ages);
    for (auto &[age, names] : inv) {
        std::cout << age << ":";
        for (const auto &n : names) std::cout << ' ' << n;
        std::cout << '\n';
    }
    std::unique_ptr<Stack<int>> p = std::make_unique<Stack<int>>();
    p->push(3);
    std::shared_ptr<std::vector<std::vector<int>>> grid = std::make_shared<std::vector<std::vector<int>>>(3, std::vector<int>(3, 0));
    int arr[] = {1, 2, 3, 4};
    std::cout << s.size() << p->size() << grid->size() << length(arr) << std::endl;
    while (!s.empty()) { auto [n, w] = s.pop(); std::cout << n << w << "\n"; }
    return static_cast<int>(p->pop()) - 3;
}
