#pragma once
// A fixed set of words, looked up by view without building a QString.

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <string_view>
#include <unordered_set>

class WordSet {
 public:
  WordSet(std::initializer_list<std::u16string_view> words) : words_(words) {}
  template <class It>
  WordSet(It first, It last) : words_(first, last) {}
  bool contains(QStringView w) const {
    return words_.count(std::u16string_view(reinterpret_cast<const char16_t*>(w.utf16()), w.size())) > 0;
  }
  // Lower-cases ASCII letters first (for word lists compared without case).
  bool containsLower(QStringView w) const {
    if (w.size() > 64) return false;
    char16_t buf[64];
    for (qsizetype i = 0; i < w.size(); ++i) {
      const char16_t c = w[i].unicode();
      buf[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    return words_.count(std::u16string_view(buf, w.size())) > 0;
  }

 private:
  std::unordered_set<std::u16string_view> words_;
};
