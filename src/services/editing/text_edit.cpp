/*
 * Turns a change between two versions of a text into one replaced range, applies such a range, and
 * answers the line and character questions of the editing commands. An edit's offsets count in the
 * old text, so it fits only the text it was made from.
 */
#include "services/editing/text_edit.h"

#include <algorithm>

QString TextEdit::applyTo(const QString& old) const {
  QString out = old;
  out.replace(start, end - start, text);
  return out;
}

TextEdit TextEdit::select(TextSelection selection, bool closesPopup) {
  TextEdit e;
  e.selection = selection;
  e.closesPopup = closesPopup;
  return e;
}

TextEdit TextEdit::between(const QString& oldText, const QString& newText, TextSelection selection) {
  const int oldLen = oldText.size();
  const int newLen = newText.size();
  int prefix = 0;
  const int maxPrefix = std::min(oldLen, newLen);
  while (prefix < maxPrefix && oldText[prefix] == newText[prefix]) ++prefix;
  // The suffix may use only what the prefix left of the shorter text, so the two never overlap.
  // For "aa" to "aaa" the prefix takes 2 and the suffix 0, giving an insertion of "a" at 2.
  int suffix = 0;
  while (suffix < maxPrefix - prefix && oldText[oldLen - 1 - suffix] == newText[newLen - 1 - suffix])
    ++suffix;
  TextEdit e;
  e.start = prefix;
  e.end = oldLen - suffix;
  e.text = newText.mid(prefix, newLen - suffix - prefix);
  e.selection = selection;
  return e;
}

int EditContext::caret() const {
  const int n = text.size();
  if (!selection.isValid()) return n;
  return std::clamp(selection.base, 0, n);
}

int lineStartAt(const QString& text, int offset) {
  // Stops here because offset - 1 would be -1, which lastIndexOf reads as a search from the text's
  // end.
  if (offset <= 0) return 0;
  offset = std::min<int>(offset, text.size());
  const int nl = text.lastIndexOf(u'\n', offset - 1);
  return nl < 0 ? 0 : nl + 1;
}

int lineEndFrom(const QString& text, int offset) {
  const int nl = text.indexOf(u'\n', std::max(0, offset));
  return nl < 0 ? text.size() : nl;
}

bool isTrimSpace(QChar c) {
  const ushort u = c.unicode();
  return (u >= 9 && u <= 13) || u == 32 || u == 133 || u == 160 || u == 5760 ||
         (u >= 8192 && u <= 8202) || u == 8232 || u == 8233 || u == 8239 || u == 8287 ||
         u == 12288 || u == 65279;
}

bool isWordChar(QStringView s) {
  if (s.isEmpty()) return false;
  const ushort u = s.front().unicode();
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

QString commentMarker(const QString& language) {
  return language == u"python" ? QStringLiteral("#") : QStringLiteral("//");
}
