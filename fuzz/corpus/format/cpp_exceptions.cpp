#include <iostream>
#include <stdexcept>
#include <string>

class InputError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

int parse(const std::string &s) {
  if (s.empty()) throw InputError("kosong");
  std::size_t used = 0;
  int v = std::stoi(s, &used);
  if (used != s.size()) throw InputError("sisa: " + s.substr(used));
  return v;
}

int main() {
  for (const char *t : {"12", "", "7x", "abc"}) {
    try {
      std::cout << parse(t) << "\n";
    } catch (const InputError &e) {
      std::cout << "input: " << e.what() << "\n";
    } catch (const std::exception &e) {
      std::cout << "lain: " << e.what() << "\n";
    } catch (...) { std::cout << "?\n"; }
  }
  return 0;
}
