/*
 * Colours source text line by line, with HighlightState carrying open comments, strings and tags
 * from one line to the next. highlightLine sends HTML to a small state machine of its own; other
 * languages go through the shared lexer, whose tokens SpanSink turns into named spans with the
 * help of the mode's word lists. Lines therefore have to be passed in text order with the same
 * state object, as highlightText does. The modes are built on first use and then handed out as
 * constant references.
 */
#include "services/editing/syntax_highlight.h"

namespace {

// Words are separated by spaces only. In the lists below, which are joined from several literals,
// each piece but the last must end in a space: without it "export" and "extern" would fuse into
// one word that matches neither. An empty string gives an empty set.
QSet<QString> wordSet(const char* words) {
  QSet<QString> set;
  for (const QString& w : QString::fromLatin1(words).split(u' ', Qt::SkipEmptyParts)) set.insert(w);
  return set;
}

// Fills the four lists that classOf looks up by these same names. The flags for directives, letter
// case and HTML are not parameters; modes that need one set it on the result.
HighlightMode makeMode(const QString& name, QStringList aliases, LexLanguage lex, const char* keywords,
                       const char* builtIns, const char* literals, const char* types = "") {
  HighlightMode m;
  m.name = name;
  m.aliases = std::move(aliases);
  m.lex = lex;
  m.words.insert(QStringLiteral("keyword"), wordSet(keywords));
  m.words.insert(QStringLiteral("built_in"), wordSet(builtIns));
  m.words.insert(QStringLiteral("literal"), wordSet(literals));
  m.words.insert(QStringLiteral("type"), wordSet(types));
  return m;
}

// The function-local static is initialised once, even with several threads, and lives until the
// program ends, so callers may keep the reference.
const HighlightMode& cppMode() {
  static const HighlightMode mode = [] {
    HighlightMode m = makeMode(
        QStringLiteral("cpp"), {QStringLiteral("cpp"), QStringLiteral("cc"), QStringLiteral("hpp")}, LexLanguage::cpp,
        "alignas alignof asm auto bool break case catch char char16_t char32_t class const constexpr "
        "const_cast continue decltype default delete do double dynamic_cast else enum explicit export "
        "extern float for friend goto if inline int long mutable namespace new noexcept operator "
        "private protected public register reinterpret_cast return short signed sizeof static "
        "static_assert static_cast struct switch template this thread_local throw try typedef typeid "
        "typename union unsigned using virtual void volatile wchar_t while override final concept "
        "requires co_await co_return co_yield",
        "std cin cout cerr clog endl string vector map set list deque queue stack bitset pair "
        "unordered_map unordered_set printf scanf puts gets putchar getchar malloc calloc realloc free "
        "exit abs sqrt pow strlen strcpy strcmp strcat memset memcpy size_t getline to_string stoi "
        "stod sort swap min max fabs floor ceil rand srand time",
        "true false NULL nullptr");
    // Makes highlightLine look for a "#" directive before it scans the line as code.
    m.preprocessor = true;
    return m;
  }();
  return mode;
}

const HighlightMode& cMode() {
  // The C++ mode with the C word lists: C files are not coloured with C++
  // words such as namespace, template or std.
  static const HighlightMode mode = [] {
    // The copy also brings along the preprocessor flag, so "#include" lines work in C as well.
    // Whatever differs has to be overwritten below; insert replaces the list already stored under
    // a key.
    HighlightMode m = cppMode();
    m.name = QStringLiteral("c");
    m.aliases = {QStringLiteral("c"), QStringLiteral("h")};
    m.lex = LexLanguage::c;
    m.words.insert(QStringLiteral("keyword"),
                   wordSet("auto break case char const continue default do double else enum extern float for "
                           "goto if inline int long register restrict return short signed sizeof static struct "
                           "switch typedef union unsigned void volatile while _Alignas _Alignof _Atomic _Bool "
                           "_Complex _Generic _Imaginary _Noreturn _Static_assert _Thread_local"));
    m.words.insert(QStringLiteral("built_in"),
                   wordSet("stdin stdout stderr printf scanf fprintf fscanf sprintf sscanf puts gets putchar "
                           "getchar malloc calloc realloc free exit abort abs atoi atol atof strcpy strncpy strcat "
                           "strncat strlen strcmp strncmp strchr strrchr strstr memcpy memmove memset memcmp "
                           "fopen fclose fread fwrite fgetc fputc fgets fputs feof ferror perror remove rename "
                           "tmpfile time clock difftime mktime rand srand qsort bsearch div ldiv"));
    m.words.insert(QStringLiteral("literal"), wordSet("true false NULL"));
    m.words.insert(QStringLiteral("type"), {});
    return m;
  }();
  return mode;
}

// Matching is case-sensitive and knows no context: "record" or "var" is coloured as a keyword even
// where it serves as an ordinary name.
const HighlightMode& javaMode() {
  static const HighlightMode mode = makeMode(
      QStringLiteral("java"), {QStringLiteral("java")}, LexLanguage::java,
      "abstract assert boolean break byte case catch char class const continue default do double else "
      "enum extends final finally float for goto if implements import instanceof int interface long "
      "native new package private protected public return short static strictfp super switch "
      "synchronized this throw throws transient try void volatile while var record yield sealed permits",
      "System String Math Integer Double Scanner ArrayList List Map HashMap Arrays Object Character "
      "Boolean Long StringBuilder",
      "true false null");
  return mode;
}

// Listed words win over the shape rules in SpanSink, so "get(" is coloured as a keyword and not as
// a function call.
const HighlightMode& javascriptMode() {
  static const HighlightMode mode = makeMode(
      QStringLiteral("javascript"), {QStringLiteral("javascript"), QStringLiteral("js"), QStringLiteral("ts")},
      LexLanguage::javascript,
      "break case catch class const continue debugger default delete do else export extends finally for "
      "function if import in instanceof let new of return static super switch this throw try typeof var "
      "void while with yield async await from as get set interface type enum implements",
      "console document window Math JSON Array Object String Number Boolean Promise Map Set parseInt "
      "parseFloat prompt alert require module setTimeout",
      "true false null undefined NaN Infinity");
  return mode;
}

// The built-in list need not name every class: an unlisted name such as Widget still becomes a
// type through its spelling, while String is found here first and becomes built_in.
const HighlightMode& dartMode() {
  static const HighlightMode mode = makeMode(
      QStringLiteral("dart"), {QStringLiteral("dart")}, LexLanguage::dart,
      "abstract as assert async await base break case catch class const continue covariant default "
      "deferred do dynamic else enum export extends extension external factory final finally for "
      "Function get hide if implements import in interface is late library mixin new of on operator "
      "part required rethrow return sealed set show static super switch sync this throw try typedef var "
      "void when while with yield",
      "print stdin stdout int double num bool String List Map Set Object Future Stream Iterable "
      "DateTime Duration Exception RegExp StringBuffer",
      "true false null");
  return mode;
}

// "print(" comes out as built_in because the list is asked before the check for a parenthesis.
// Case counts: True is a literal, true is not.
const HighlightMode& pythonMode() {
  static const HighlightMode mode = makeMode(
      QStringLiteral("python"), {QStringLiteral("python"), QStringLiteral("py")}, LexLanguage::python,
      "and as assert async await break class continue def del elif else except finally for from global "
      "if import in is lambda nonlocal not or pass raise return try while with yield match case",
      "print input len range int float str bool list dict set tuple abs min max sum sorted reversed "
      "enumerate zip map filter open round type isinstance super object pow divmod chr ord any all "
      "format repr iter next hex bin oct self",
      "True False None");
  return mode;
}

const HighlightMode& pascalMode() {
  static const HighlightMode mode = [] {
    HighlightMode m = makeMode(
        QStringLiteral("pascal"), {QStringLiteral("pascal"), QStringLiteral("delphi")}, LexLanguage::pascal,
        "and array as asm begin case class const constructor destructor div do downto else end except "
        "exports file finalization finally for function goto if implementation in inherited "
        "initialization inline interface is label library mod nil not object of or out packed "
        "procedure program property raise record repeat set shl shr string then threadvar to try type "
        "unit until uses var while with xor",
        "writeln write readln read length copy pos inc dec ord chr round trunc sqr sqrt abs random "
        "randomize halt exit break continue integer real char boolean longint byte word int64 double "
        "single uppercase lowercase",
        "true false");
    // Words are lowered before the lookup, so "BEGIN" finds "begin". The lists above must stay in
    // lower case, or their entries could never match.
    m.caseInsensitive = true;
    return m;
  }();
  return mode;
}

const HighlightMode& htmlMode() {
  // No word lists and no lexer language are set, because highlightLine branches off to
  // highlightHtml before it would read them.
  static const HighlightMode mode = [] {
    HighlightMode m;
    m.name = QStringLiteral("html");
    m.aliases = {QStringLiteral("html"), QStringLiteral("xml")};
    m.html = true;
    return m;
  }();
  return mode;
}

bool isIdentStartChar(QChar c) { return c.isLetter() || c == u'_' || c == u'$'; }

// Turns the lexer's tokens for one line into spans. It holds references only, so the mode, the
// text and the output must outlive it; highlightLine keeps them alive for the length of the scan.
// The text ends in an added line break that lineLength does not count.
class SpanSink : public LexSink {
 public:
  SpanSink(const HighlightMode& mode, const QString& text, int lineLength, QVector<HighlightSpan>& out)
      : mode_(mode), text_(text), n_(lineLength), out_(out) {}

  void token(const LexToken& t) override {
    // Clips the token to the visible line. For a line of 5 characters the text has 6, so a token
    // ending at 6 is cut to 5.
    const int s = std::max(0, t.start);
    const int e = std::min(n_, t.end);
    // Drops what lies wholly in the added line break.
    if (e <= s) return;
    switch (t.kind) {
      case TokenKind::comment: add(s, e, QStringLiteral("comment")); break;
      case TokenKind::string: add(s, e, QStringLiteral("string")); break;
      case TokenKind::regex: add(s, e, QStringLiteral("regexp")); break;
      case TokenKind::number: add(s, e, QStringLiteral("number")); break;
      case TokenKind::identifier: identifier(s, e); break;
      // Punctuation yields no span; whoever draws the line has to treat gaps between spans as
      // plain text.
      case TokenKind::punct: break;
    }
  }

 private:
  void add(int s, int e, const QString& cls) {
    // Touching spans of one class are joined: string pieces 0 to 4 and 4 to 9 become a single span
    // of length 9.
    if (!out_.isEmpty() && out_.last().cls == cls && out_.last().start + out_.last().length == s) {
      out_.last().length += e - s;
      return;
    }
    out_.append({s, e - s, cls});
  }

  // Classifies by word list first and by shape second: a following "(" makes a function, and in
  // some languages the spelling makes a type. The order matters, since an unlisted "Point(" in
  // Dart becomes a function and not a type.
  void identifier(int s, int e) {
    const QString word = text_.mid(s, e - s);
    QString cls = mode_.classOf(mode_.caseInsensitive ? word.toLower() : word);
    if (cls.isEmpty()) {
      int k = e;
      while (k < n_ && (text_[k] == u' ' || text_[k] == u'\t')) ++k;
      // The search for "(" skips blanks but ends with the line, so "foo (" is a function while a
      // parenthesis on the next line goes unnoticed.
      if (k < n_ && text_[k] == u'(') {
        cls = QStringLiteral("function");
      } else if ((mode_.lex == LexLanguage::dart || mode_.lex == LexLanguage::java ||
                  mode_.lex == LexLanguage::javascript) &&
                 word[0].isUpper() && word.size() > 1 && std::any_of(word.begin(), word.end(), [](QChar c) {
                   // Asking for a lower-case letter besides the leading capital keeps constants
                   // such as MAX and type parameters such as T from being coloured as types.
                   return c.isLower();
                 })) {
        cls = QStringLiteral("type");
      }
    }
    // An ordinary name without a class gets no span.
    if (!cls.isEmpty()) add(s, e, cls);
  }

  const HighlightMode& mode_;
  const QString& text_;
  int n_;
  QVector<HighlightSpan>& out_;
};

// A C or C++ directive line: "#" and its word as meta, then <header> or a
// string as meta-string; the rest of the line is scanned as code.
int directive(const QString& line, QVector<HighlightSpan>& out) {
  // Returns the index at which normal scanning should start, so the lexer never sees the part
  // already coloured here. 0 means the line is no directive and is scanned whole.
  int i = 0;
  const int n = line.size();
  while (i < n && line[i].isSpace()) ++i;
  if (i >= n || line[i] != u'#') return 0;
  const int start = i++;
  while (i < n && line[i].isSpace()) ++i;
  while (i < n && (line[i].isLetter() || line[i] == u'_')) ++i;
  // The span begins at "#", not at the indentation, and takes in blanks between "#" and the word.
  out.append({start, i - start, QStringLiteral("meta")});
  // Despite the name this is the rest of the line from "#" on, which is why the tests below use
  // startsWith.
  const QStringView word = QStringView(line).mid(start).trimmed();
  if (word.startsWith(u"#include") || word.startsWith(u"# include")) {
    int k = i;
    while (k < n && line[k].isSpace()) ++k;
    // Only the angle-bracket form is taken here; in other cases scanning resumes right after the
    // directive word.
    if (k < n && line[k] == u'<') {
      const int close = line.indexOf(u'>', k);
      // For "#include <stdio.h>" the "<" is at 9 and the ">" at 17, so end is 18 and the span has
      // length 9. Without a ">" the span runs to the end of the line.
      const int end = close < 0 ? n : close + 1;
      out.append({k, end - k, QStringLiteral("meta-string")});
      return end;
    }
  }
  return i;
}

// HTML: comments, tags with their attributes and quoted values, entities.
void highlightHtml(const QString& line, HighlightState& st, QVector<HighlightSpan>& out) {
  // st.html says where the scan stands: 0 in text, 1 in a comment, 2 inside a tag after its name,
  // 3 in a quoted value left open by an earlier line. An empty line leaves it as it is.
  const int n = line.size();
  int i = 0;
  auto add = [&](int s, int e, const char* cls) {
    // Empty ranges are dropped, for example the missing name in "</>".
    if (e > s) out.append({s, e - s, QString::fromLatin1(cls)});
  };
  while (i < n) {
    if (st.html == 1) {
      const int end = line.indexOf(QStringLiteral("-->"), i);
      // The 3 takes the closing "-->" into the span; an unclosed comment colours the rest of the
      // line and keeps state 1.
      const int stop = end < 0 ? n : end + 3;
      add(i, stop, "comment");
      i = stop;
      if (end >= 0) st.html = 0;
      continue;
    }
    if (st.html == 3) {
      // Looks for the same quote character that opened the value, so an apostrophe inside double
      // quotes does not end it.
      const int end = line.indexOf(QChar(st.htmlQuote), i);
      const int stop = end < 0 ? n : end + 1;
      add(i, stop, "string");
      i = stop;
      // Back to 2 and not 0, because the tag itself is still open after the value.
      if (end >= 0) st.html = 2;
      continue;
    }
    if (st.html == 2) {
      const QChar c = line[i];
      // A slash ends the tag only together with ">"; a lone one is skipped as uncoloured.
      if (c == u'>' || (c == u'/' && i + 1 < n && line[i + 1] == u'>')) {
        st.html = 0;
        i += c == u'>' ? 1 : 2;
      } else if (c == u'"' || c == u'\'') {
        st.html = 3;
        st.htmlQuote = quint8(c.unicode());
        // The search starts behind the opening quote, which would otherwise be found as its own
        // end. State 3 set above survives only if no closing quote is on this line.
        const int end = line.indexOf(c, i + 1);
        const int stop = end < 0 ? n : end + 1;
        add(i, stop, "string");
        if (end >= 0) st.html = 2;
        i = stop;
      } else if (isIdentStartChar(c)) {
        const int s = i;
        while (i < n && (line[i].isLetterOrNumber() || line[i] == u'-' || line[i] == u'_' || line[i] == u':')) ++i;
        add(s, i, "property");
      } else {
        ++i;
      }
      continue;
    }
    const QChar c = line[i];
    // Has to come before the general tag test, which would also accept "<!" and treat the comment
    // as a tag.
    if (c == u'<' && QStringView(line).mid(i).startsWith(u"<!--")) {
      st.html = 1;
      // The 4 skips "<!--", so its own dashes cannot count as part of the closing "-->".
      const int end = line.indexOf(QStringLiteral("-->"), i + 4);
      const int stop = end < 0 ? n : end + 3;
      add(i, stop, "comment");
      if (end >= 0) st.html = 0;
      i = stop;
    } else if (c == u'<' && i + 1 < n && (line[i + 1].isLetter() || line[i + 1] == u'/' || line[i + 1] == u'!')) {
      // Trace of "</div>": s moves from 1 to 2, e stops at 5, "div" is coloured, and the tag state
      // then consumes the ">". A "<" followed by a blank, as in "a < b", never gets here and stays
      // text.
      int s = i + 1;
      if (line[s] == u'/' || line[s] == u'!') ++s;
      int e = s;
      while (e < n && (line[e].isLetterOrNumber() || line[e] == u'-')) ++e;
      add(s, e, line[i + 1] == u'!' ? "meta" : "keyword");
      st.html = 2;
      i = e;
    } else if (c == u'&') {
      const int semi = line.indexOf(u';', i);
      // The limit keeps a bare "&" from reaching for a distant semicolon: at most 8 characters may
      // lie between the two. "&amp;" has a distance of 4 and gives a span of 5. A missing
      // semicolon is -1 and fails the first test.
      if (semi > i && semi - i < 10) {
        add(i, semi + 1, "symbol");
        i = semi + 1;
      } else {
        ++i;
      }
    } else {
      ++i;
    }
  }
}

}  // namespace

QString HighlightMode::classOf(const QString& word) const {
  // The order is the priority: a word in two lists gets the class that comes first here. The class
  // name doubles as the key of the list.
  static const QString order[] = {QStringLiteral("keyword"), QStringLiteral("literal"), QStringLiteral("built_in"),
                                  QStringLiteral("type")};
  for (const QString& cls : order) {
    auto it = words.constFind(cls);
    if (it != words.constEnd() && it->contains(word)) return cls;
  }
  return {};
}

const HighlightMode& cppLang() { return cppMode(); }
const HighlightMode& cLang() { return cMode(); }

// Keys are compared exactly, case included. Any other key, the empty one too, gets the Dart mode,
// so there is always a mode to return.
const HighlightMode& highlightModeForKey(const QString& key) {
  if (key == u"c") return cMode();
  if (key == u"cpp") return cppMode();
  if (key == u"java") return javaMode();
  if (key == u"javascript" || key == u"js") return javascriptMode();
  if (key == u"python") return pythonMode();
  if (key == u"pascal") return pascalMode();
  if (key == u"html") return htmlMode();
  return dartMode();
}

// Colours one line, given without its line break, and leaves in state what the next line needs to
// start with.
QVector<HighlightSpan> highlightLine(const HighlightMode& mode, const QString& line, HighlightState& state) {
  QVector<HighlightSpan> out;
  if (mode.html) {
    highlightHtml(line, state, out);
    return out;
  }
  // The scanner sees the line break too, so a line comment ends here and the
  // state handed on is the one at the next line's start.
  const QString text = line + u'\n';
  int from = 0;
  // A "#" at the start of a line that lies inside a block comment or a multi-line string is no
  // directive, hence the test of the state. The directive's spans go into out first, which keeps
  // the spans in text order.
  if (mode.preprocessor && state.lex.inCode()) from = directive(line, out);
  // The length passed is that of line, not of text, so that the sink can cut off the added line
  // break.
  SpanSink sink(mode, text, line.size(), out);
  lexRange(mode.lex, text, from, text.size(), state.lex, &sink);
  return out;
}

// One state runs through all lines in order, starting as plain code or text. Each span is stored
// with its line index, counted from 0, and its start is relative to that line.
QVector<TextSpan> highlightText(const HighlightMode& mode, const QString& text) {
  QVector<TextSpan> all;
  HighlightState st;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i)
    for (const HighlightSpan& s : highlightLine(mode, lines[i], st)) all.append({i, s});
  return all;
}
