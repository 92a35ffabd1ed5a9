/*
 * Turns Pascal source into tokens and then into declarations and references. The tokenizer drops
 * comments, strings and numbers and notes offset and line of what remains. A builder walks the
 * tokens from left to right and hands each declaration part to a method that returns the index
 * where the walk goes on. These methods share one table of names, which ties a use to the latest
 * declaration before it, so the order of their calls decides what a reference means. The table
 * knows no scopes: a parameter stays visible after its routine ends.
 */
#include "services/intel/pascal_symbol_index.h"

#include <QHash>
#include <QScopeGuard>

#include "services/intel/token_helpers.h"
#include "services/intel/word_set.h"

namespace {

bool isHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return isAsciiDigit(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

}  // namespace

// Yields words and symbols only, with lines counted from 0. Each branch moves p forward, which is
// what ends the loop. Unclosed comments swallow the rest of the text.
QList<PascalTok> pascalTokenize(const QString& text) {
  QList<PascalTok> out;
  const int n = static_cast<int>(text.size());
  int line = 0;
  int p = 0;
  // Comments can span lines, so the breaks inside them are counted on the way; jumping p directly
  // would give later tokens too small a line.
  auto skipTo = [&](int end) {
    for (int k = p; k < end && k < n; ++k)
      if (text[k] == QLatin1Char('\n')) ++line;
    p = std::min(end, n);
  };
  while (p < n) {
    const QChar c = text[p];
    // A null character at the end of the text, so the two-character tests below fail there without
    // a bounds check of their own.
    const QChar next = p + 1 < n ? text[p + 1] : QChar();
    if (c == QLatin1Char('\n')) {
      ++line;
      ++p;
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')) {
      ++p;
    } else if (c == QLatin1Char('{')) {
      const qsizetype close = text.indexOf(QLatin1Char('}'), p + 1);
      skipTo(close < 0 ? n : static_cast<int>(close) + 1);
    } else if (c == QLatin1Char('(') && next == QLatin1Char('*')) {
      const qsizetype close = text.indexOf(QLatin1String("*)"), p + 1);
      skipTo(close < 0 ? n : static_cast<int>(close) + 2);
    } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
      while (p < n && text[p] != QLatin1Char('\n')) ++p;
    } else if (c == QLatin1Char('\'')) {
      ++p;
      while (p < n) {
        // A string cannot cross a line. The break is not consumed, so the main loop counts it, and
        // an unclosed quote spoils one line at most.
        if (text[p] == QLatin1Char('\n')) break;
        if (text[p] == QLatin1Char('\'')) {
          // A doubled quote is a quote inside the string. In 'it''s' the pair at 3 and 4 moves p
          // to 5, and the quote at 6 closes the string.
          if (p + 1 < n && text[p + 1] == QLatin1Char('\'')) {
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        ++p;
      }
    } else if (isAsciiDigit(c)) {
      while (p < n && (isAsciiDigit(text[p]) || text[p] == QLatin1Char('.'))) ++p;
    } else if (c == QLatin1Char('$') && isHexDigit(next)) {
      // A hexadecimal number ("$FF") is a number too.
      ++p;
      while (p < n && isHexDigit(text[p])) ++p;
    } else if (isAsciiLetter(c) || c == QLatin1Char('_')) {
      const int start = p;
      while (p < n && isAsciiWordChar(text[p])) ++p;
      out.append(PascalTok{text.mid(start, p - start), start, line, true});
    } else if ((c == QLatin1Char(':') && next == QLatin1Char('=')) || (c == QLatin1Char('<') && (next == QLatin1Char('=') || next == QLatin1Char('>'))) ||
               (c == QLatin1Char('>') && next == QLatin1Char('='))) {
      // ":=" has to be one token, because the builder takes a lone ":" after a name as the start
      // of its type.
      out.append(PascalTok{text.mid(p, 2), p, line, false});
      p += 2;
    } else {
      out.append(PascalTok{text.mid(p, 1), p, line, false});
      ++p;
    }
  }
  return out;
}

namespace pascalwords {

// Besides naming reserved words for the diagnostics, this list ends declaration sections: the
// builder's entryName() rejects these words, so "begin" or "procedure" is not taken for the next
// variable. A word added here can no longer open a declaration. Entries must be in lower case.
bool isKeyword(QStringView w) {
  static const WordSet set{
      // The reserved words of the teaching dialect.
      u"program", u"uses", u"var", u"const", u"begin", u"end", u"if", u"then", u"else", u"while", u"do", u"repeat",
      u"until", u"for", u"to", u"downto", u"case", u"of", u"and", u"or", u"not", u"div", u"mod", u"procedure",
      u"function",
      // The other reserved words of the language.
      u"type", u"record", u"array", u"set", u"file", u"with", u"nil", u"in", u"xor", u"shl", u"shr", u"goto",
      u"label", u"packed", u"forward", u"unit", u"interface", u"implementation", u"initialization",
      u"finalization", u"object", u"class", u"try", u"except", u"finally", u"raise", u"inherited", u"constructor",
      u"destructor", u"is", u"as", u"out", u"constref", u"absolute", u"asm", u"inline", u"operator", u"property",
      u"library", u"exports", u"threadvar", u"resourcestring", u"private", u"public", u"protected", u"published",
      u"virtual", u"override", u"external"};
  return set.containsLower(w);
}

// The builder consults neither this list nor isTypeName(), so a program can declare its own "max",
// and its uses resolve to that declaration. An undeclared one stays an unresolved reference, which
// PascalDiagnostics filters out with these two functions.
bool isBuiltin(QStringView w) {
  static const WordSet set{
      u"writeln", u"write", u"readln", u"length", u"abs", u"sqr", u"sqrt", u"trunc", u"round", u"odd", u"chr",
      u"ord", u"upcase", u"lowercase", u"pred", u"succ", u"true", u"false", u"exit",
      // Further routines of the system unit and of crt, sysutils and math.
      u"read", u"inc", u"dec", u"halt", u"break", u"continue", u"random", u"randomize", u"concat", u"copy", u"pos",
      u"delete", u"insert", u"str", u"val", u"setlength", u"high", u"low", u"sizeof", u"frac", u"int", u"sin",
      u"cos", u"arctan", u"ln", u"exp", u"pi", u"maxint", u"maxlongint", u"result", u"assign", u"reset",
      u"rewrite", u"append", u"close", u"eof", u"eoln", u"new", u"dispose", u"fillchar", u"move", u"include",
      u"exclude", u"assigned", u"swap", u"hi", u"lo", u"paramstr", u"paramcount", u"input", u"output",
      u"clrscr", u"gotoxy", u"delay", u"readkey", u"keypressed", u"textcolor", u"textbackground", u"wherex",
      u"wherey", u"sound", u"nosound", u"window", u"highvideo", u"lowvideo", u"normvideo", u"clreol", u"delline",
      u"insline", u"cursoroff", u"cursoron", u"textmode", u"black", u"blue", u"green", u"cyan", u"red", u"magenta",
      u"brown", u"lightgray", u"darkgray", u"lightblue", u"lightgreen", u"lightcyan", u"lightred",
      u"lightmagenta", u"yellow", u"white", u"blink", u"inttostr", u"strtoint", u"floattostr", u"strtofloat",
      u"format", u"uppercase", u"trim", u"power", u"floor", u"ceil", u"max", u"min", u"crt", u"sysutils",
      u"math"};
  return set.containsLower(w);
}

bool isTypeName(QStringView w) {
  static const WordSet set{u"integer",  u"real",     u"string",  u"char",     u"boolean",    u"longint",  u"shortint",
                           u"smallint", u"byte",     u"word",    u"cardinal", u"int64",      u"qword",    u"longword",
                           u"single",   u"double",   u"extended", u"comp",    u"currency",   u"text",     u"ansistring",
                           u"shortstring", u"widestring", u"pchar", u"textfile", u"real48"};
  return set.containsLower(w);
}

}  // namespace pascalwords

// Fills the declarations and references of one index in a single run(). The tokens must be
// complete before it is constructed, since their count is taken once, and must not change while it
// runs, since it reads them through a reference.
class PascalIndexBuilder {
 public:
  explicit PascalIndexBuilder(PascalSymbolIndex& out) : out_(out), tk_(out.tokens_), n_(static_cast<int>(tk_.size())) {}

  // Each handler returns an index beyond a, so the walk ends. The index may lie past the last
  // token, when a header is cut off or a ";" is missing, and the loop condition covers that.
  void run() {
    int a = 0;
    while (a < n_) {
      if (!tk_[a].isIdent) {
        ++a;
        continue;
      }
      const QString w = tk_[a].text.toLower();
      if (w == QLatin1String("var") || w == QLatin1String("const")) a = section(a + 1, w == QLatin1String("const"));
      else if (w == QLatin1String("type")) a = typeSection(a + 1);
      else if (w == QLatin1String("program")) a = program(a);
      else if (w == QLatin1String("uses")) a = uses(a);
      else if (w == QLatin1String("procedure") || w == QLatin1String("function")) a = ident(a + 1) ? header(a, w) : a + 1;
      else {
        // Statement keywords such as "begin" arrive here too and are recorded as references, so
        // whoever reads the references has to sort them out.
        reference(a);
        ++a;
      }
    }
  }

 private:
  PascalSymbolIndex& out_;
  const QList<PascalTok>& tk_;
  // Must stay below tk_: members are initialised in the order they are declared, and this one is
  // computed from tk_.
  const int n_;
  QHash<QString, int> table_;  // lower-cased name -> latest declaration
  int recordDepth_ = 0;        // records open inside records

  // These four tests accept an index outside the tokens and answer false, so the methods below can
  // look ahead without checking bounds.
  bool ident(int i) const { return i >= 0 && i < n_ && tk_[i].isIdent; }
  bool entryName(int i) const { return ident(i) && !pascalwords::isKeyword(tk_[i].text); }
  // Exact comparison, meant for symbols. Keywords go through word(), which ignores case.
  bool at(int i, const char16_t* t) const { return i >= 0 && i < n_ && tk_[i].text == QStringView(t); }
  bool word(int i, const char16_t* t) const { return ident(i) && tk_[i].text.compare(QStringView(t), Qt::CaseInsensitive) == 0; }

  // The declared name is also recorded as a reference to itself, so the references of a
  // declaration include the place where it stands. A later declaration of the same name, in any
  // case, replaces the earlier one in the table; references already made keep their old id.
  int declare(DartSymKind kind, int i, const QString& signature, QList<DartSymParam> params = {}) {
    const PascalTok& t = tk_[i];
    const int id = out_.addDecl(DartSymDecl{0, kind, t.text, t.offset, static_cast<int>(t.text.size()), t.line,
                                            std::nullopt, signature, std::move(params)});
    table_.insert(t.text.toLower(), id);
    out_.addRef(t.text, t.offset, t.line, id);
    return id;
  }

  // Looks only at what has been declared so far. A use ahead of its declaration stays without an
  // id, and nothing fills it in later.
  void reference(int i) {
    const auto found = table_.constFind(tk_[i].text.toLower());
    out_.addRef(tk_[i].text, tk_[i].offset, tk_[i].line,
                found == table_.cend() ? std::nullopt : std::optional<int>(*found));
  }

  // Words no type holds: a type missing its ";" ends before them.
  bool endsType(int i) const {
    static const WordSet words{u"begin", u"end", u"var", u"const", u"type", u"procedure", u"function", u"label",
                               u"uses", u"program", u"implementation", u"interface"};
    return ident(i) && words.containsLower(tk_[i].text);
  }

  static QString typed(const QString& type, const QString& name) { return type + QLatin1Char(' ') + name; }

  // A type from b on, up to (not including) the ";" or ")" that ends it at
  // bracket depth 0; "record ... end" is one type. Names inside are uses.
  // Returns the index of the ending token; *name gets the first word.
  int typeExpression(int b, QString* name) {
    // Just the first word: "array[1..5] of real" gives "array", and a type that starts with a
    // symbol, such as "^node", gives an empty name.
    if (name) *name = ident(b) ? tk_[b].text : QString();
    int depth = 0;
    for (; b < n_; ++b) {
      // Tested before the brackets are counted, so the ")" that closes a parameter list ends the
      // type at depth 0 and is left for the caller.
      if (depth == 0 && (at(b, u";") || at(b, u")") || endsType(b))) return b;
      if (at(b, u"(") || at(b, u"[")) ++depth;
      else if (at(b, u")") || at(b, u"]")) --depth;
      else if (word(b, u"record") && recordDepth_ < 32) {
        // recordFields() stops on the "end", and the loop's ++b then steps over it. The two
        // methods call each other for nested records; from 32 open records on, "record" is treated
        // as an ordinary word, which bounds the recursion.
        b = recordFields(b + 1, QString());
        continue;
      }
      if (ident(b)) reference(b);
    }
    return b;
  }

  // Field groups of a record up to its "end"; the index of that "end".
  int recordFields(int b, const QString& owner) {
    ++recordDepth_;
    // Lowers the depth on whatever way out is taken; a missed decrement would use up the nesting
    // limit for later records.
    const auto leave = qScopeGuard([this] { --recordDepth_; });
    while (b < n_ && !word(b, u"end")) {
      if (!entryName(b)) {
        if (word(b, u"case")) {
          // A variant part: its selector and labels are uses, its fields declared.
          ++b;
          continue;
        }
        if (ident(b)) reference(b);
        ++b;
        continue;
      }
      // For "x, y: real;" with x at 0, names becomes 0 and 2 and k stops at 3, the ":". The type
      // starts at 4, its ";" is at 5, and the next group begins at 6.
      QList<int> names{b};
      int k = b + 1;
      while (at(k, u",") && entryName(k + 1)) {
        names << k + 1;
        k += 2;
      }
      if (!at(k, u":")) {
        // Without a ":" the words are no field group, so they count as uses. k is already past
        // them, which keeps the loop moving.
        for (int v : names) reference(v);
        b = k;
        continue;
      }
      QString type;
      // The type is read before the names are declared, so a name inside it refers to an earlier
      // declaration and not to the field being introduced.
      const int end = typeExpression(k + 1, &type);
      for (int v : names)
        declare(DartSymKind::variable, v,
                owner.isEmpty() ? typed(type, tk_[v].text) : QString(owner + QLatin1Char('.') + tk_[v].text));
      // Only a separator is stepped over. Another stopping word, such as "end", has to stay for
      // the loop condition to see.
      b = at(end, u";") || at(end, u")") ? end + 1 : end;
    }
    return b;
  }

  // Reads entries for as long as a non-reserved word follows. The first other token ends the
  // section and goes back to run(), so no explicit end marker is needed.
  int section(int b, bool isConst) {
    while (entryName(b)) {
      if (isConst) {
        const int nameIdx = b;
        ++b;
        if (at(b, u":")) {
          // A typed constant: "name: type = value;".
          b = typeExpression(b + 1, nullptr);
        }
        if (at(b, u"=")) {
          // The depth keeps a ";" inside brackets from ending the value, as in "p: tp = (x: 1; y:
          // 2);". The value is only skipped: names in it leave no references.
          int depth = 0;
          for (++b; b < n_; ++b) {
            if (at(b, u"(") || at(b, u"[")) ++depth;
            else if (at(b, u")") || at(b, u"]")) --depth;
            else if (depth < 1 && at(b, u";")) break;
          }
        }
        if (at(b, u";")) ++b;
        declare(DartSymKind::variable, nameIdx, QStringLiteral("const ") + tk_[nameIdx].text);
        continue;
      }
      QList<int> names{b};
      int k = b + 1;
      while (at(k, u",") && ident(k + 1)) {
        names << k + 1;
        k += 2;
      }
      // A name list without a type declares nothing; run() resumes at the token after it.
      if (!at(k, u":")) return k;
      QString type;
      const int end = typeExpression(k + 1, &type);
      for (int v : names) declare(DartSymKind::variable, v, typed(type, tk_[v].text));
      b = at(end, u";") || at(end, u")") ? end + 1 : end;
    }
    return b;
  }

  // "type Name = ...;": the name, and the fields of a record or the values
  // of an enumeration.
  int typeSection(int b) {
    // The "=" is required as well, so a plain statement word after the section is left to run().
    while (entryName(b) && at(b + 1, u"=")) {
      const int nameIdx = b;
      const QString name = tk_[b].text;
      // Declared before its body is read, so that a type can mention itself: in "node = record
      // next: ^node; end" the inner node resolves to this entry.
      declare(DartSymKind::variable, nameIdx, QStringLiteral("type ") + name);
      b += 2;
      if (word(b, u"packed")) ++b;
      if (word(b, u"record")) {
        b = recordFields(b + 1, name);
        if (word(b, u"end")) ++b;
      } else if (at(b, u"(")) {
        // Enumeration values are usable on their own, so each becomes a declaration: red in "color
        // = (red, green)" is described as "color.red".
        for (++b; b < n_ && !at(b, u")"); ++b)
          if (entryName(b)) declare(DartSymKind::variable, b, name + QLatin1Char('.') + tk_[b].text);
        if (at(b, u")")) ++b;
      } else {
        b = typeExpression(b, nullptr);
      }
      while (b < n_ && !at(b, u";") && !entryName(b)) ++b;
      if (at(b, u";")) ++b;
    }
    return b;
  }

  // The program's name and the list in brackets, as in "program Demo(input, output);", are skipped
  // and leave neither declarations nor references. With no name after the keyword, the token found
  // there is skipped instead.
  int program(int a) {
    if (!ident(a + 1)) return a + 2;
    int b = a + 2;
    if (at(b, u"(")) {
      int depth = 0;
      for (; b < n_; ++b) {
        if (at(b, u"(")) ++depth;
        else if (at(b, u")") && --depth == 0) {
          ++b;
          break;
        }
      }
    }
    if (at(b, u";")) ++b;
    return b;
  }

  // Unit names leave no references, so they are not reported as undeclared. Without a ";" the
  // result lies past the last token and the whole walk ends.
  int uses(int a) {
    int b = a + 1;
    while (b < n_ && !at(b, u";")) ++b;
    return b + 1;
  }

  // run() calls this only when a name follows the keyword. Parameters are declared while they are
  // read; the routine comes last, because its signature needs them, yet still before its body, so
  // recursive calls resolve.
  int header(int a, const QString& keyword) {
    const int nameIdx = a + 1;
    int b = a + 2;
    QList<DartSymParam> params;
    QStringList labels;
    if (at(b, u"(")) {
      ++b;
      while (b < n_ && !at(b, u")")) {
        // "var", "const", "out" before a group only say how it is passed.
        if (word(b, u"var") || word(b, u"const") || word(b, u"out") || word(b, u"constref")) {
          ++b;
          continue;
        }
        QList<int> names;
        // Stops at the ":" or at whatever else ends the group. A group without ":", such as "var
        // buf", is declared with an empty type.
        while (entryName(b)) {
          names << b++;
          if (at(b, u",")) ++b;
        }
        if (names.isEmpty()) {
          ++b;  // a token that starts no group
          continue;
        }
        QString type;
        if (at(b, u":")) b = typeExpression(b + 1, &type);
        for (int v : names) {
          const DartSymParam p{tk_[v].text, type};
          params << p;
          labels << p.label();
          declare(DartSymKind::parameter, v, typed(type, tk_[v].text));
        }
        if (at(b, u";")) ++b;
      }
      if (at(b, u")")) ++b;
    }
    // The brackets are written even for a routine without parameters: "procedure Show;" gives
    // "procedure Show()".
    QString signature = keyword.toLower() + QLatin1Char(' ') + tk_[nameIdx].text + QLatin1Char('(') +
                        labels.join(QStringLiteral("; ")) + QLatin1Char(')');
    if (keyword == QLatin1String("function")) {
      QString returnType;
      if (at(b, u":")) {
        // Only the first word after ":" is kept, as text; the return type is not recorded as a
        // reference.
        if (ident(b + 1)) {
          returnType = tk_[b + 1].text;
          b += 2;
        } else {
          ++b;
        }
      }
      signature += QStringLiteral(": ") + returnType;
    }
    declare(DartSymKind::function, nameIdx, signature, params);
    return b;
  }
};

PascalSymbolIndex PascalSymbolIndex::analyze(const QString& text) {
  PascalSymbolIndex index;
  index.text_ = text;
  // Has to come before the builder is created, which takes the number of tokens in its
  // constructor.
  index.tokens_ = pascalTokenize(text);
  // Pairs round brackets by token index. In "f(a(b))" the opening ones are tokens 1 and 3 and the
  // closing ones 5 and 6; the stack joins 3 with 5, then 1 with 6. Brackets without a partner get
  // no entry.
  QList<int> stack;
  for (int i = 0; i < index.tokens_.size(); ++i) {
    if (index.tokens_[i].text == QLatin1String("(")) stack.append(i);
    else if (index.tokens_[i].text == QLatin1String(")") && !stack.isEmpty()) index.bracketPairs_.insert(stack.takeLast(), i);
  }
  // Rough guesses that only spare reallocations; the lists grow past them if needed.
  index.refs_.reserve(index.tokens_.size() / 2);
  index.decls_.reserve(index.tokens_.size() / 8);
  PascalIndexBuilder(index).run();
  return index;
}

// Constants, types, record fields and enumeration values are declared with the variable kind
// above, so they get the variable sentence as well.
QString PascalSymbolIndex::kindSentence(DartSymKind kind) const {
  switch (kind) {
    case DartSymKind::function: return QStringLiteral("Ini adalah fungsi/prosedur");
    case DartSymKind::variable: return QStringLiteral("Ini adalah variabel");
    case DartSymKind::parameter: return QStringLiteral("Ini adalah parameter");
    default: return QStringLiteral("Ini adalah simbol");
  }
}
