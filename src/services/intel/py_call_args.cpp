// The Python call-argument check: type hints of top-level functions' parameters
// against literal arguments of their calls, inside list, tuple, set and dict
// literals to any depth. Names, calls and other expressions are never judged.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "services/intel/py_diagnostics.h"
#include "services/intel/token_helpers.h"

namespace {

using Tokens = QList<PySTok>;

// Collects the parameter hints of top-level functions from the token list, then walks the calls of
// those functions and reports literals whose type does not fit. A Hint is one parsed annotation, a
// tree when types nest. hintAt builds it, paramHints puts it into a Record, and
// callArgTypeMismatches stores the records by function name before it looks at a call, so a call
// may stand above its def. Checker then compares arguments with their hints; its arg, list and
// dict call one another to go down into nested literals. A parameter whose annotation hintAt
// cannot read stays unjudged.
struct Hint {
  QString name;  // "int", "float", "str", "bool", "list", "dict", "set", "tuple" or "None"
  // Set by "Optional[...]", "None | ..." or "... | None"; it lets a None argument pass whatever
  // the name is.
  bool nullable = false;
  // Filled only from "dict[k, v]". Held by pointer because a Hint cannot contain itself by value;
  // null means there is no key type to check against.
  std::shared_ptr<Hint> keyHint = {};
  // The one type inside the brackets, or a dict's value type; null for a bare "list", whose
  // elements are then not checked.
  std::shared_ptr<Hint> valueHint = {};
  // Filled only for a tuple with two or more types; "tuple[int]" goes to valueHint instead.
  QList<Hint> elementHints = {};

  // Rebuilds the annotation for messages in one spelling, so "Optional[List[int]]" is shown as
  // "list[int] | None".
  QString display() const {
    QString s;
    if (!elementHints.isEmpty()) {
      QStringList parts;
      for (const Hint& h : elementHints) parts << h.display();
      s = QStringLiteral("tuple[") + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    } else {
      s = name;
      if (keyHint && valueHint) s += QLatin1Char('[') + keyHint->display() + QStringLiteral(", ") + valueHint->display() + QLatin1Char(']');
      else if (valueHint) s += QLatin1Char('[') + valueHint->display() + QLatin1Char(']');
    }
    if (nullable) s += QStringLiteral(" | None");
    return s;
  }
};

// The hint is empty for a parameter without a readable annotation; the record still exists because
// its place in the list is the argument's position.
struct Record {
  std::optional<Hint> hint;
  QString name;
};

// The end is exclusive, and an index out of range simply gives false, so callers may look ahead
// without testing bounds first.
bool tokIs(const Tokens& tk, int i, const char16_t* text, int end) {
  return i >= 0 && i < end && i < tk.size() && tk[i].text == QStringView(text);
}

// Letter case counts: "List" becomes "list", but "LIST" or a class name gives nothing, and the
// parameter is then not judged.
std::optional<QString> canonicalHintName(const QString& written) {
  static const QHash<QString, QString> table{{"int", "int"},   {"float", "float"}, {"str", "str"},   {"bool", "bool"},
                                             {"list", "list"}, {"List", "list"},   {"dict", "dict"}, {"Dict", "dict"},
                                             {"set", "set"},   {"Set", "set"},     {"tuple", "tuple"}, {"Tuple", "tuple"},
                                             {"None", "None"}};
  const auto found = table.constFind(written);
  if (found == table.cend()) return std::nullopt;
  return *found;
}

// "| None" at `at`: the index after it, or at when absent.
int nullableSuffix(const Tokens& tk, int at, int end, bool* nullable) {
  // The flag is only ever raised, so a caller's earlier true survives. For "int | None" with the
  // bar at index 1 the result is 3.
  if (tokIs(tk, at, u"|", end) && tokIs(tk, at + 1, u"None", end)) {
    *nullable = true;
    return at + 2;
  }
  return at;
}

// Recursive descent over one annotation: returns the index after it together with the hint. One
// unreadable part makes the whole result empty, so "list[Foo]" is not reduced to "list". The depth
// limit bounds the recursion on deeply nested text.
std::optional<std::pair<int, Hint>> hintAt(const Tokens& tk, int at, int end, int depth = 0) {
  if (at >= end || at >= tk.size() || depth > 32) return std::nullopt;
  const QString& t = tk[at].text;
  if (t == QLatin1String("Optional") && tokIs(tk, at + 1, u"[", end)) {
    auto inner = hintAt(tk, at + 2, end, depth + 1);
    if (!inner || !tokIs(tk, inner->first, u"]", end)) return std::nullopt;
    Hint h = inner->second;
    h.nullable = true;
    // The hint is nullable already, so for "Optional[int] | None" the suffix only has to be
    // stepped over.
    bool ignored = false;
    return std::pair{nullableSuffix(tk, inner->first + 1, end, &ignored), h};
  }
  if (t == QLatin1String("None") && tokIs(tk, at + 1, u"|", end)) {
    auto inner = hintAt(tk, at + 2, end, depth + 1);
    if (!inner) return std::nullopt;
    inner->second.nullable = true;
    return inner;
  }
  const auto name = canonicalHintName(t);
  if (!name) return std::nullopt;
  Hint h{*name};
  int next = at + 1;
  if (tokIs(tk, next, u"[", end)) {
    // Only the four containers take brackets; "int[str]" is no hint.
    if (*name != QLatin1String("list") && *name != QLatin1String("dict") && *name != QLatin1String("set") &&
        *name != QLatin1String("tuple"))
      return std::nullopt;
    // The first type is read before it is known whether a comma follows, because the comma decides
    // which field receives it.
    auto first = hintAt(tk, next + 1, end, depth + 1);
    if (!first) return std::nullopt;
    next = first->first;
    if (tokIs(tk, next, u",", end)) {
      if (*name == QLatin1String("tuple")) {
        h.elementHints.append(first->second);
        // Each round starts on a comma and leaves next after the type just read. "tuple[int, str,
        // bool]" gives three element hints, while "tuple[int, ...]" fails here and gives no hint.
        while (tokIs(tk, next, u",", end)) {
          auto more = hintAt(tk, next + 1, end, depth + 1);
          if (!more) return std::nullopt;
          h.elementHints.append(more->second);
          next = more->first;
        }
      } else if (*name == QLatin1String("dict")) {
        auto value = hintAt(tk, next + 1, end, depth + 1);
        if (!value) return std::nullopt;
        h.keyHint = std::make_shared<Hint>(first->second);
        h.valueHint = std::make_shared<Hint>(value->second);
        next = value->first;
      } else {
        // A list or set takes a single type, so "list[int, str]" is rejected.
        return std::nullopt;
      }
    } else {
      h.valueHint = std::make_shared<Hint>(first->second);
    }
    if (!tokIs(tk, next, u"]", end)) return std::nullopt;
    ++next;
  }
  next = nullableSuffix(tk, next, end, &h.nullable);
  return std::pair{next, h};
}

// Records of the parameters that calls fill by position. A "*" or "*args"
// ends them: whatever follows is passed by keyword only.
QList<Record> paramHints(const Tokens& tk, int from, int to) {
  QList<Record> out;
  bool stop = false;
  // The piece callback cannot end the walk itself, so stop makes the remaining pieces do nothing.
  auto part = [&](int s, int e) {
    if (stop) return;
    const QString& first = tk[s].text;
    if (first == QLatin1String("*") || first == QLatin1String("**")) {
      stop = true;
      return;
    }
    // "/" fills no position, so a record for it would shift every later parameter by one.
    if (first == QLatin1String("/") || !tk[s].isIdent) return;
    Record r{std::nullopt, first};
    if (s + 2 < e && tk[s + 1].text == QLatin1String(":")) {
      if (auto h = hintAt(tk, s + 2, e)) r.hint = h->second;
    }
    // Appended with or without a hint: in "a, b: int, *, c: str" the records are a without a hint
    // and b with int, and c is left out.
    out.append(r);
  };
  forEachTopLevelPiece(tk, from, to, part);
  return out;
}

// Looks strictly between the two brackets: "(1, 2)" has a top-level comma, "((1, 2))" has none
// because its comma lies at depth 1.
bool topLevel(const Tokens& tk, int open, int close, std::initializer_list<const char16_t*> texts) {
  int depth = 0;
  for (int k = open + 1; k < close; ++k) {
    const QString& t = tk[k].text;
    if (isOpenBracket(t)) ++depth;
    else if (isCloseBracket(t)) --depth;
    else if (depth == 0)
      for (const char16_t* w : texts)
        if (t == QStringView(w)) return true;
  }
  return false;
}

bool startsWithDigit(const Tokens& tk, int i) { return i < tk.size() && !tk[i].text.isEmpty() && tk[i].text[0].isDigit(); }

// Steps over one sign in front of a number, so -5 is judged by its 5. In "-x" the index stays on
// the sign, which has no literal type and is passed over.
int signed_(const Tokens& tk, int k, int close) {
  if (k + 1 < close && (tk[k].text == QLatin1String("-") || tk[k].text == QLatin1String("+")) && startsWithDigit(tk, k + 1))
    return k + 1;
  return k;
}

// Holds references only: the tokens, the partner table and the output list must outlive it, and
// findings go straight into that list.
class Checker {
 public:
  Checker(const Tokens& tk, const PyKindPartners& partner, QList<DartDiagnostic>& out) : tk_(tk), partner_(partner), out_(out) {}

  // Judges the literal that starts at k; end is exclusive, and a bracket's partner must lie before
  // it. The label names the argument or element and target the expected type, so nested calls only
  // have to extend the label.
  void arg(int k, int end, const Hint& h, const QString& label, const QString& target) {
    if (k < 0 || k >= tk_.size()) return;
    const QString& t = tk_[k].text;
    auto mismatch = [&](const QString& type) {
      out_.append(diagAt(tk_[k], DiagSeverity::error,
                         label + QStringLiteral(" bertipe '") + type + QStringLiteral("' tidak cocok dengan ") + target + QLatin1Char('.')));
    };
    if (t == QLatin1String("None")) {
      if (!h.nullable && h.name != QLatin1String("None")) mismatch(QStringLiteral("None"));
      return;
    }
    if (t == QLatin1String("[")) {
      const auto m = partner_(k);
      if (m && *m < end) {
        if (h.name == QLatin1String("list")) {
          // With a bare "list" any list literal passes, whatever its elements are.
          if (h.valueHint) list(k, *m, {*h.valueHint}, label);
        } else {
          mismatch(QStringLiteral("list"));
        }
        return;
      }
    }
    if (t == QLatin1String("(")) {
      const auto m = partner_(k);
      if (m && *m < end) {
        // "()" has no comma either and is passed over too, while "(1,)" counts as a tuple.
        if (!topLevel(tk_, k, *m, {u","})) return;  // a parenthesised expression
        if (h.name == QLatin1String("tuple")) {
          // Several element hints are matched by position; a single one is applied to all
          // elements.
          if (!h.elementHints.isEmpty()) list(k, *m, h.elementHints, label);
          else if (h.valueHint) list(k, *m, {*h.valueHint}, label);
        } else {
          mismatch(QStringLiteral("tuple"));
        }
        return;
      }
    }
    if (t == QLatin1String("{")) {
      const auto m = partner_(k);
      // Without this exit an empty pair, having no top-level ":", would reach the set branch and
      // be reported for a dict parameter.
      if (m && *m == k + 1) return;  // {} is passed over
      if (m && *m < end) {
        if (topLevel(tk_, k, *m, {u":", u"**"})) {
          if (h.name == QLatin1String("dict")) {
            if (h.keyHint && h.valueHint) dict(k, *m, *h.keyHint, *h.valueHint, label);
          } else {
            mismatch(QStringLiteral("dict"));
          }
        } else if (h.name == QLatin1String("set")) {
          if (h.valueHint) list(k, *m, {*h.valueHint}, label);
        } else {
          mismatch(QStringLiteral("set"));
        }
        return;
      }
    }
    const auto l = PyDiagnostics::literalType(t);
    if (!l) return;
    static const QSet<QString> containers{"list", "dict", "set", "tuple"};
    // Widening goes one way: 3 fits float and True fits int, but 1.5 does not fit int.
    const bool compatible = *l == h.name || (h.name == QLatin1String("float") && *l == QLatin1String("int")) ||
                            (h.name == QLatin1String("int") && *l == QLatin1String("bool"));
    if (containers.contains(h.name) || !compatible) mismatch(*l);
  }

 private:
  const Tokens& tk_;
  const PyKindPartners& partner_;
  QList<DartDiagnostic>& out_;

  // The next "," at depth 0 after `from`, or close.
  int elementEnd(int from, int close) const {
    int depth = 0;
    for (int k = from; k < close; ++k) {
      const QString& t = tk_[k].text;
      if (isOpenBracket(t)) ++depth;
      else if (isCloseBracket(t)) --depth;
      else if (depth == 0 && t == QLatin1String(",")) return k;
    }
    return close;
  }

  // Checks the elements of a list, tuple or set. Hints go by position and the last one serves all
  // further elements, so a single hint covers a whole list.
  void list(int open, int close, const QList<Hint>& hints, const QString& label) {
    if (hints.isEmpty()) return;
    int e = 0;
    for (int b = open + 1; b < close;) {
      if (tk_[b].text == QLatin1String(",")) {
        ++b;
        continue;
      }
      const Hint& h = e < hints.size() ? hints[e] : hints.last();
      const QString elementLabel = QStringLiteral("Elemen ke-") + QString::number(e + 1) + QStringLiteral(" dari ") + label;
      const QString target = QStringLiteral("tipe elemen '") + h.display() + QLatin1Char('\'');
      const int s = signed_(tk_, b, close);
      int after = s + 1;
      const QString& t = tk_[s].text;
      if (isOpenBracket(t)) {
        const auto m = partner_(s);
        if (!m || *m >= close) return;
        // The end passed is one past the closing bracket, because arg accepts a partner only when
        // it lies before end.
        if (!(t == QLatin1String("(") && !topLevel(tk_, s, *m, {u","}))) arg(s, *m + 1, h, elementLabel, target);
        after = *m + 1;
      } else {
        arg(s, close, h, elementLabel, target);
      }
      // Elements that were not judged count as well, so the number in the message matches the
      // position in the source.
      ++e;
      // Resumes after a nested bracket's partner, at depth 0 again, so its inner commas do not
      // split this literal.
      b = elementEnd(after, close);
    }
  }

  // Walks the entries by their top-level ":". In {"a": 1, "b": 2} the first colon judges "a" and
  // 1, then b jumps to the comma and the loop moves on to "b".
  void dict(int open, int close, const Hint& key, const Hint& value, const QString& label) {
    int depth = 0, n = 0, keyStart = -1;
    for (int b = open + 1; b < close; ++b) {
      const QString& t = tk_[b].text;
      if (depth == 0 && t == QLatin1String(":")) {
        ++n;
        const QString count = QString::number(n);
        if (keyStart >= 0)
          arg(signed_(tk_, keyStart, close), close, key, QStringLiteral("Kunci ke-") + count + QStringLiteral(" dari ") + label,
              QStringLiteral("tipe kunci '") + key.display() + QLatin1Char('\''));
        const int v = signed_(tk_, b + 1, close);
        // The value may be missing, as in "{1: }"; v then equals close and there is nothing to
        // judge.
        if (v < close)
          arg(v, close, value, QStringLiteral("Nilai ke-") + count + QStringLiteral(" dari ") + label,
              QStringLiteral("tipe nilai '") + value.display() + QLatin1Char('\''));
        b = elementEnd(b + 1, close);
        keyStart = -1;
        continue;
      }
      // Reached by an entry without ":", such as "**other"; forgetting its start keeps it from
      // being taken for the next key.
      if (depth == 0 && t == QLatin1String(",")) {
        keyStart = -1;
        continue;
      }
      if (isOpenBracket(t)) ++depth;
      else if (isCloseBracket(t)) --depth;
      // Keeps the entry's first token only: in {-1: 0} that is the sign, and signed_ later moves
      // on to the 1.
      if (depth == 0 && keyStart < 0) keyStart = b;
    }
  }
};

}  // namespace

// For callers that have only tokens; analyze passes the kinds and partners it already shares among
// its checks.
QList<DartDiagnostic> PyDiagnostics::callArgTypeMismatches(const QList<PySTok>& tk, const std::vector<int>& indents) {
  const Kinds kinds = pySKinds(tk);
  return callArgTypeMismatches(tk, kinds, PyKindPartners(kinds), indents);
}

// kinds must run parallel to tk, and partner must be built from the same kinds, since one index is
// used in all three.
QList<DartDiagnostic> PyDiagnostics::callArgTypeMismatches(const QList<PySTok>& tk, const Kinds& kinds, const PyKindPartners& partner,
                                                           const std::vector<int>& indents) {
  QHash<QString, QList<Record>> store;
  QSet<QString> excluded;
  for (int i = 0; i + 2 < tk.size(); ++i) {
    if ((kinds[i] & pykind::mask) != pykind::def) continue;
    if (tk[i].text != QLatin1String("def") || !tk[i + 1].isIdent || tk[i + 2].text != QLatin1String("(")) continue;
    const auto c = partner(i + 2);
    if (!c) continue;
    const int line = tk[i].line;
    // An indented def is a method or an inner function, and a call by bare name cannot be tied to
    // one of several definitions, so its name is excluded. Among top-level defs of one name the
    // last replaces the earlier ones.
    if (line < static_cast<int>(indents.size()) && indents[line] > 0) excluded.insert(tk[i + 1].text);
    else store.insert(tk[i + 1].text, paramHints(tk, i + 3, *c));
  }
  // Done after the scan, so a name is dropped whether its indented def comes before or after the
  // top-level one.
  for (const QString& n : std::as_const(excluded)) store.remove(n);
  QList<DartDiagnostic> out;
  if (store.isEmpty()) return out;
  // Calls of the built-in words are passed over by their kinds alone, unless
  // a function of such a name was defined.
  bool keywordNamed = false;
  for (auto it = store.cbegin(); it != store.cend() && !keywordNamed; ++it) keywordNamed = pywords::isKeyword(it.key());
  auto wordKind = [](std::uint8_t k) {
    return k == pykind::keyword || k == pykind::intWord || k == pykind::floatWord || k == pykind::header || k == pykind::def ||
           k == pykind::ret || k == pykind::literal;
  };
  Checker checker(tk, partner, out);
  for (int i = 0; i + 1 < tk.size(); ++i) {
    // Only a name followed by "(", not after "." or "def", can be a call.
    if ((kinds[i + 1] & pykind::mask) != pykind::openParen) continue;
    if (i > 0 && ((kinds[i - 1] & pykind::mask) == pykind::dot || (kinds[i - 1] & pykind::mask) == pykind::def)) continue;
    if (!keywordNamed && wordKind(kinds[i] & pykind::mask)) continue;
    if (!tk[i].isIdent) continue;
    const auto found = store.constFind(tk[i].text);
    if (found == store.cend()) continue;
    // The same test as above, now on the token texts; it is made only for names that are in the
    // store.
    if (i > 0 && (tk[i - 1].text == QLatin1String(".") || tk[i - 1].text == QLatin1String("def"))) continue;
    if (tk[i + 1].text != QLatin1String("(")) continue;
    const auto c = partner(i + 1);
    if (!c) continue;
    const QList<int> args = cCallArgStartIndices(tk, i + 2, *c);
    // Bounded by both lists: surplus arguments, such as those taken by "*args", have no record,
    // and omitted ones have nothing to check. A keyword argument starts with a name, so arg passes
    // it over.
    for (int j = 0; j < args.size() && j < found->size(); ++j) {
      const Record& r = (*found)[j];
      if (!r.hint) continue;
      // For "def f(n: int)" and the call f("a") this reports "Argumen ke-1 bertipe 'str' tidak
      // cocok dengan parameter 'n' bertipe 'int'." at the string.
      checker.arg(signed_(tk, args[j], *c), *c, *r.hint, QStringLiteral("Argumen ke-") + QString::number(j + 1),
                  QStringLiteral("parameter '") + r.name + QStringLiteral("' bertipe '") + r.hint->display() + QLatin1Char('\''));
    }
  }
  return out;
}
