#include <iostream>
#include <map>
#include <sstream>
#include <string>

int main() {
    std::string text = "baris satu\nbaris dua dua\n\nakhir";
    std::istringstream in(text);
    std::string line;
    std::map<std::size_t, int> lengths;
    int lines = 0, blank = 0;
    while (std::getline(in, line)) {
        ++lines;
        if (line.empty()) { ++blank; continue; }
        ++lengths[line.size()];
    }
    std::cout << "lines=" << lines << " blank=" << blank << '\n';
    for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) std::cout << it->first << "x" << it->second << '\n';
    return 0;
}
