// Directives of the C/C++ interpreter: one pass over the text that answers
// every directive line with an empty line and expands object-like macros in
// the code between them. It skips comments and literals exactly as the
// tokenizer does, so a name inside either is never replaced. What the
// teaching subset leaves out is refused here, naming its line, rather than
// run in a way gcc would not.

#include "services/runners/c/c_directives.h"

#include "services/runners/c/c_ast.h"
#include "services/runners/c/c_lexer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cinterp {

namespace {

// Macro values that name one another nest at most this deep, and the text
// they expand to stays below this size: far beyond a learner's program,
// well before a chain of macros that double each other exhausts memory.
constexpr size_t kMaxMacroNesting = 200;
constexpr size_t kMaxExpandedText = 8u << 20;

// Headers of the standard libraries: written with quotes they mean the same
// as with angle brackets, and their functions are built in.
bool isStandardHeader(const std::string& name) {
  static const char* const headers[] = {
      "assert.h", "ctype.h",  "errno.h",  "float.h",   "limits.h",  "locale.h",   "math.h",
      "stdarg.h", "stdbool.h", "stddef.h", "stdint.h", "stdio.h",   "stdlib.h",   "string.h",
      "time.h",   "inttypes.h", "iso646.h", "wchar.h", "conio.h",   "iostream",   "string",
      "cmath",    "cstdio",   "cstdlib",  "cstring",   "cctype",    "climits",    "ctime",
      "iomanip",  "algorithm"};
  for (const char* h : headers)
    if (name == h) return true;
  return false;
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\f' || s[a] == '\v')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\f' || s[b - 1] == '\v'))
    --b;
  return s.substr(a, b - a);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

[[noreturn]] void failLine(const std::string& message, int line) {
  throw CError{message + " (baris " + std::to_string(line) + ")."};
}

// A macro value without its comments, which C removes before it reads the line.
std::string withoutComments(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') break;
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const size_t e = s.find("*/", i + 2);
      if (e == std::string::npos) break;
      out += ' ';
      i = e + 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
      j = std::min(j + 1, s.size());
      out.append(s, i, j - i);
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// Whether the line leaves a block comment open at its end.
bool opensComment(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') return false;
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const size_t e = s.find("*/", i + 2);
      if (e == std::string::npos) return true;
      i = e + 2;
    } else if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else {
      ++i;
    }
  }
  return false;
}

class Preprocessor {
 public:
  Preprocessor(const std::string& text, MacroTable& macros) : src(text), macros(macros) {}

  std::string run() {
    out.reserve(src.size());
    bool lineStart = true;
    while (i < src.size()) {
      if (lineStart) {
        lineStart = false;
        size_t j = i;
        while (j < src.size() && isBlank(src[j])) ++j;
        if (j < src.size() && src[j] == '#') {
          i = j;
          directive();
          continue;
        }
        if (skipping) {
          // Inside a header whose guard is already defined: nothing counts.
          const size_t e = src.find('\n', i);
          i = e == std::string::npos ? src.size() : e;
          continue;
        }
      }
      const char c = src[i];
      if (c == '\n') {
        out += c;
        ++line;
        ++i;
        lineStart = true;
      } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
        const size_t e = src.find('\n', i);
        copyTo(e == std::string::npos ? src.size() : e);
      } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
        const size_t e = src.find("*/", i + 2);
        copyTo(e == std::string::npos ? src.size() : e + 2);
      } else if (c == '"' || c == '\'') {
        copyTo(literalEnd(src, i));
      } else if (isIdentStart(c)) {
        const size_t s = i;
        while (i < src.size() && isIdentChar(src[i])) ++i;
        emitName(src.substr(s, i - s), 0);
      } else if (startsNumber(src, i)) {
        const size_t s = i;
        i = numberEnd(src, i);
        out.append(src, s, i - s);
      } else {
        out += c;
        ++i;
      }
    }
    if (!frames.empty()) failLine("Sintaks error: #ifndef tanpa #endif", frames.back().line);
    return std::move(out);
  }

 private:
  struct GuardFrame {
    int line;
    bool skipped;  // the guard was already defined: the header is left out
  };

  // The end of the literal that starts at `s`, as the tokenizer reads it:
  // through the next unescaped quote of its kind, across lines if need be.
  static size_t literalEnd(const std::string& t, size_t s) {
    const char q = t[s];
    size_t j = s + 1;
    while (j < t.size() && t[j] != q) j += t[j] == '\\' ? 2 : 1;
    return std::min(j + 1, t.size());
  }

  // A preprocessing number (10L, 0x1F, 1e+5, .5): copied whole, so no
  // letter inside it is taken for a macro name.
  static bool startsNumber(const std::string& t, size_t k) {
    const auto digit = [&](size_t p) { return p < t.size() && t[p] >= '0' && t[p] <= '9'; };
    return digit(k) || (t[k] == '.' && digit(k + 1));
  }
  static size_t numberEnd(const std::string& t, size_t k) {
    ++k;
    while (k < t.size()) {
      const char c = t[k];
      if ((c == '+' || c == '-') && (t[k - 1] == 'e' || t[k - 1] == 'E' || t[k - 1] == 'p' || t[k - 1] == 'P'))
        ++k;
      else if (isIdentChar(c) || c == '.')
        ++k;
      else
        break;
    }
    return k;
  }

  // Copies the source up to `end`, counting the lines it passes.
  void copyTo(size_t end) {
    for (size_t k = i; k < end; ++k)
      if (src[k] == '\n') ++line;
    out.append(src, i, end - i);
    i = end;
  }

  void checkSize() {
    if (out.size() > kMaxExpandedText) failLine("Sintaks error: hasil penggantian makro terlalu panjang", line);
  }

  // A name in the code or in a macro value: a macro's value, expanded in
  // turn, or the name itself. A macro is not expanded again inside its own
  // value, as in C.
  void emitName(const std::string& name, size_t depth) {
    auto m = macros.find(name);
    if (m == macros.end() || std::find(active.begin(), active.end(), name) != active.end()) {
      out += name;
      return;
    }
    if (depth >= kMaxMacroNesting) failLine("Sintaks error: makro bersarang terlalu dalam", line);
    active.push_back(name);
    // Blanks around the value keep it from joining its neighbours: with N
    // defined as -1, x-N is x - -1, never x--1.
    out += ' ';
    expandValue(m->second, depth + 1);
    out += ' ';
    active.pop_back();
    checkSize();
  }

  void expandValue(const std::string& v, size_t depth) {
    for (size_t k = 0; k < v.size();) {
      const char c = v[k];
      if (c == '"' || c == '\'') {
        const size_t e = literalEnd(v, k);
        out.append(v, k, e - k);
        k = e;
      } else if (isIdentStart(c)) {
        const size_t s = k;
        while (k < v.size() && isIdentChar(v[k])) ++k;
        emitName(v.substr(s, k - s), depth);
      } else if (startsNumber(v, k)) {
        const size_t e = numberEnd(v, k);
        out.append(v, k, e - k);
        k = e;
      } else {
        out += c;
        ++k;
      }
    }
  }

  // Reads the directive at `i` (on '#') through the end of its line, joining
  // lines that end with a backslash; each line it takes becomes empty.
  void directive() {
    const int at = line;
    std::string text;
    while (i < src.size() && src[i] != '\n') {
      if (src[i] == '\\' && i + 1 < src.size() && src[i + 1] == '\n') {
        i += 2;
        out += '\n';
        ++line;
        continue;
      }
      text += src[i++];
    }
    size_t k = 1;  // past '#'
    while (k < text.size() && isBlank(text[k])) ++k;
    const size_t nameStart = k;
    while (k < text.size() && isIdentChar(text[k])) ++k;
    const std::string name = text.substr(nameStart, k - nameStart);
    const std::string rest = text.substr(k);

    // A block comment that the directive's line opens runs on below it.
    if (opensComment(text)) {
      out += "/*";
      const size_t e = src.find("*/", i);
      copyTo(e == std::string::npos ? src.size() : e + 2);
    }
    if (name == "endif") {
      if (frames.empty()) failLine("Sintaks error: #endif tanpa #if", at);
      frames.pop_back();
      skipping = !frames.empty() && frames.back().skipped;
      return;
    }
    if (skipping) {
      // A left-out header: only the nesting of its conditionals counts.
      if (name == "if" || name == "ifdef" || name == "ifndef") frames.push_back({at, true});
      return;
    }
    if (name == "ifndef") {
      guard(rest, at);
      return;
    }
    if (name.empty()) return;  // a lone '#' is allowed and means nothing
    if (name == "define") {
      define(rest, at);
    } else if (name == "undef") {
      macros.erase(trim(withoutComments(rest)));
    } else if (name == "include") {
      include(trim(withoutComments(rest)), at);
    } else if (name == "pragma") {
      // "#pragma once" and the like: each file enters the program once anyway
    } else {
      failLine("Direktif #" + name + " belum didukung di subset pembelajaran", at);
    }
  }

  void define(const std::string& rest, int at) {
    size_t k = 0;
    while (k < rest.size() && isBlank(rest[k])) ++k;
    if (k >= rest.size() || !isIdentStart(rest[k])) failLine("Sintaks error: nama makro tidak valid", at);
    const size_t s = k;
    while (k < rest.size() && isIdentChar(rest[k])) ++k;
    const std::string name = rest.substr(s, k - s);
    if (k < rest.size() && rest[k] == '(')
      failLine("Makro dengan parameter \"" + name +
                   "\" belum didukung di subset pembelajaran; tulis sebagai fungsi",
               at);
    std::string value = trim(withoutComments(rest.substr(k)));
    macros[name] = value.empty() ? std::string("1") : value;
  }

  void include(const std::string& what, int at) {
    if (what.size() >= 2 && what.front() == '<' && what.back() == '>') return;
    if (what.size() >= 2 && what.front() == '"' && what.back() == '"') {
      const std::string file = what.substr(1, what.size() - 2);
      if (isStandardHeader(file)) return;
      failLine("File \"" + file + "\" yang di-include tidak ditemukan di proyek", at);
    }
    failLine("Sintaks error: #include tidak valid", at);
  }

  // "#ifndef G" directly followed by "#define G": a header's include guard,
  // the one conditional the subset accepts. Any other #ifndef is refused.
  void guard(const std::string& rest, int at) {
    const std::string g = trim(withoutComments(rest));
    if (g.empty() || !isIdentStart(g[0]) ||
        !std::all_of(g.begin(), g.end(), [](char c) { return isIdentChar(c); }) || !nextDefines(g))
      failLine("Direktif #ifndef belum didukung di subset pembelajaran", at);
    const bool already = macros.count(g) > 0;
    frames.push_back({at, already});
    skipping = already;
  }

  // Whether the next line that holds anything but blanks and a line comment
  // is "#define NAME".
  bool nextDefines(const std::string& name) const {
    size_t k = i;
    while (k < src.size()) {
      if (src[k] == '\n') ++k;
      size_t e = src.find('\n', k);
      if (e == std::string::npos) e = src.size();
      std::string l = trim(src.substr(k, e - k));
      if (l.empty() || l.rfind("//", 0) == 0) {
        k = e;
        continue;
      }
      if (l[0] != '#') return false;
      size_t p = 1;
      while (p < l.size() && isBlank(l[p])) ++p;
      if (l.compare(p, 6, "define") != 0) return false;
      p += 6;
      if (p >= l.size() || !isBlank(l[p])) return false;
      while (p < l.size() && isBlank(l[p])) ++p;
      size_t q = p;
      while (q < l.size() && isIdentChar(l[q])) ++q;
      return l.substr(p, q - p) == name;
    }
    return false;
  }

  const std::string& src;
  MacroTable& macros;
  std::string out;
  size_t i = 0;
  int line = 1;
  std::vector<std::string> active;  // the macros being expanded, innermost last
  std::vector<GuardFrame> frames;   // open include guards
  bool skipping = false;
};

}  // namespace

std::string preprocess(const std::string& input, MacroTable& macros) {
  std::string text;
  text.reserve(input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') continue;
    text += input[i];
  }
  return Preprocessor(text, macros).run();
}

}  // namespace cinterp
