#include <iostream>
#include <string>
#include <variant>
#include <vector>

template <class... Ts> struct overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> overloaded(Ts...) -> overloaded<Ts...>;

using Value = std::variant<int, double, std::string>;

int main() {
    std::vector<Value> values{42, 3.5, std::string("teks { }")};
    for (const auto &v : values) {
        std::visit(overloaded{
                       [](int i) { std::cout << "int " << i << '\n'; },
                       [](double d) { std::cout << "double " << d << '\n'; },
                       [](const std::string &s) { std::cout << "string " << s << '\n'; },
                   },
                   v);
    }
    auto sizeOf = [](const Value &v) -> std::size_t {
        if (std::holds_alternative<std::string>(v)) return std::get<std::string>(v).size();
        return sizeof(v);
    };
    std::cout << sizeOf(values[2]) << std::endl;
    return 0;
}
