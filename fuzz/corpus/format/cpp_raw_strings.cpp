#include <iostream>
#include <string>

int main() {
    std::string plain = R"(C:\path\to\file { not a block })";
    std::string json = R"json({
  "name": "Quorvane",
    "tags": ["a=b", "c<d"],
  "nested": { "x": 1 }
})json";
    auto pattern = R"re(\d+(\.\d+)?)re";
    std::string empty = R"()";
    auto wide = LR"(w{ide)";
    std::wcout << wide;
    std::cout << plain << '\n' << json << '\n' << pattern << empty.size() << std::endl;
    const char *multi = R"x(line one
   line two "quoted"
line three)x";
    std::cout << multi << "\n";
    return plain.size()+json.size()>0?0:1;
}
