// Directives of the C/C++ interpreter: every line starting with '#' is
// emptied (so line numbers stay), "#define NAME VALUE" is recorded and the
// object-like macros are substituted in the order they were defined.
// #include of the standard headers needs nothing: their functions are built in.

#include "services/runners/c/c_directives.h"

#include "services/runners/c/c_lexer.h"

#include <cctype>
#include <regex>

namespace cinterp {

namespace {

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

}  // namespace

std::string substituteIdentifiers(const std::string& text, const std::string& name,
                                  const std::string& value) {
  if (name.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      size_t e = text.find('\n', i);
      if (e == std::string::npos) e = n;
      out.append(text, i, e - i);
      i = e;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      size_t e = text.find("*/", i + 2);
      e = (e == std::string::npos) ? n : e + 2;
      out.append(text, i, e - i);
      i = e;
    } else if (c == '"' || c == '\'') {
      out += c;
      ++i;
      while (i < n) {
        char d = text[i];
        if (d == '\\' && i + 1 < n) {
          out += d;
          out += text[i + 1];
          i += 2;
          continue;
        }
        if (d == '\n') break;
        out += d;
        ++i;
        if (d == c) break;
      }
    } else if (isIdentStart(c)) {
      size_t s = i;
      while (i < n && isIdentChar(text[i])) ++i;
      if (text.compare(s, i - s, name) == 0 && i - s == name.size())
        out += value;
      else
        out.append(text, s, i - s);
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string preprocess(const std::string& input, MacroTable& macros) {
  std::string text;
  text.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') continue;
    text += input[i];
  }
  static const std::regex defineRe(R"(^#define\s+([A-Za-z_][A-Za-z0-9_]*)(?:\s+(.+))?)");
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  while (true) {
    size_t e = text.find('\n', start);
    std::string line = text.substr(start, e == std::string::npos ? std::string::npos : e - start);
    std::string t = trim(line);
    if (!t.empty() && t[0] == '#') {
      std::smatch m;
      if (t.rfind("#define", 0) == 0 && std::regex_search(t, m, defineRe)) {
        std::string name = m[1].str();
        // A function-like macro is not expanded: its name stands for 1.
        const bool functionLike = t.size() > 8 + name.size() && m.position(1) + name.size() < t.size() &&
                                  t[m.position(1) + name.size()] == '(';
        std::string value = m[2].matched && !functionLike ? trim(m[2].str()) : std::string("1");
        bool found = false;
        for (auto& kv : macros)
          if (kv.first == name) {
            kv.second = value;
            found = true;
          }
        if (!found) macros.emplace_back(name, value);
      }
      line.clear();
    }
    out += line;
    if (e == std::string::npos) break;
    out += '\n';
    start = e + 1;
  }
  for (const auto& kv : macros) out = substituteIdentifiers(out, kv.first, kv.second);
  return out;
}

}  // namespace cinterp
