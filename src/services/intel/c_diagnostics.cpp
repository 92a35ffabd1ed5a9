/*
 * Finds likely mistakes in C and C++ source text and returns them as diagnostics with Indonesian
 * messages. analyze() builds one symbol index, then runs checks that read only its token list
 * (brackets, semicolons, type mismatches) and checks that need its declarations and references
 * (unknown names, unused variables). The checks do not depend on each other's results; their lists
 * are joined and sorted by position at the end. The library name tables serve twice, as names that
 * are never reported and as spelling suggestions.
 */
#include "services/intel/c_diagnostics.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "services/intel/token_helpers.h"
#include "services/intel/word_set.h"

namespace {

// The 144 names the checks know from the C and C++ libraries; their order
// decides between two equally close suggestions.
const char16_t* const kLibraryNames[] = {
    u"printf", u"scanf", u"sprintf", u"snprintf", u"fprintf", u"fscanf", u"puts", u"gets", u"putchar", u"getchar",
    u"getc", u"putc", u"fgets", u"fputs", u"fopen", u"fclose", u"fread", u"fwrite", u"fseek", u"ftell", u"rewind",
    u"feof", u"ferror", u"stdin", u"stdout", u"stderr", u"EOF", u"strlen", u"strcpy", u"strncpy", u"strcat",
    u"strncat", u"strcmp", u"strncmp", u"strchr", u"strstr", u"strtok", u"strtol", u"atoi", u"atof", u"atol",
    u"toupper", u"tolower", u"isalpha", u"isdigit", u"isalnum", u"isspace", u"isupper", u"islower", u"isprint",
    u"abs", u"labs", u"fabs", u"pow", u"sqrt", u"cbrt", u"ceil", u"floor", u"round", u"fmod", u"fmin", u"fmax",
    u"fma", u"sin", u"cos", u"tan", u"asin", u"acos", u"atan", u"atan2", u"log", u"log10", u"log2", u"exp", u"M_PI",
    u"M_E", u"NAN", u"INFINITY", u"malloc", u"calloc", u"realloc", u"free", u"memcpy", u"memmove", u"memset",
    u"memcmp", u"exit", u"abort", u"assert", u"rand", u"srand", u"time", u"clock", u"system", u"getenv", u"qsort",
    u"bsearch", u"NULL", u"EXIT_SUCCESS", u"EXIT_FAILURE", u"std", u"cout", u"cin", u"cerr", u"clog", u"endl",
    u"string", u"vector", u"list", u"map", u"set", u"pair", u"queue", u"stack", u"deque", u"iterator", u"array",
    u"min", u"max", u"swap", u"sort", u"reverse", u"begin", u"end", u"size", u"empty", u"clear", u"push_back",
    u"pop_back", u"push", u"pop", u"front", u"back", u"find", u"insert", u"erase", u"make_pair", u"getline",
    u"stoi", u"stol", u"stod", u"to_string", u"get", u"ws"};

// Further standard library names of C and C++ that ordinary programs use
// ("setprecision", "INT_MAX", "numeric_limits", ...): known as well, offered
// as suggestions after the names above.
const char16_t* const kMoreLibraryNames[] = {
    u"perror", u"remove", u"rename", u"sscanf", u"vprintf", u"ungetc", u"fflush", u"fgetc", u"fputc", u"SEEK_SET",
    u"SEEK_CUR", u"SEEK_END", u"BUFSIZ", u"atoll", u"strtod", u"strtoul", u"strtoll", u"llabs", u"div", u"RAND_MAX",
    u"strrchr", u"strspn", u"strcspn", u"strpbrk", u"memchr", u"strdup", u"strerror", u"isxdigit", u"iscntrl",
    u"ispunct", u"isgraph", u"isblank", u"sinh", u"cosh", u"tanh", u"trunc", u"hypot", u"lround", u"llround",
    u"isnan", u"isinf", u"sqrtf", u"powf", u"fabsf", u"expf", u"logf", u"M_SQRT2", u"HUGE_VAL", u"INT_MAX",
    u"INT_MIN", u"UINT_MAX", u"LONG_MAX", u"LONG_MIN", u"LLONG_MAX", u"LLONG_MIN", u"ULLONG_MAX", u"CHAR_MAX",
    u"CHAR_MIN", u"SHRT_MAX", u"SHRT_MIN", u"UCHAR_MAX", u"CHAR_BIT", u"SIZE_MAX", u"FLT_MAX", u"FLT_MIN",
    u"DBL_MAX", u"DBL_MIN", u"DBL_EPSILON", u"FLT_EPSILON", u"difftime", u"localtime", u"strftime",
    u"CLOCKS_PER_SEC", u"mktime", u"gmtime", u"asctime", u"ctime", u"errno", u"offsetof", u"setw", u"setprecision",
    u"fixed", u"scientific", u"setfill", u"left", u"right", u"boolalpha", u"noboolalpha", u"showpoint", u"hex",
    u"dec", u"oct", u"flush", u"numeric_limits", u"ios", u"ios_base", u"count", u"count_if", u"find_if",
    u"accumulate", u"fill", u"copy", u"unique", u"lower_bound", u"upper_bound", u"binary_search", u"max_element",
    u"min_element", u"next_permutation", u"prev_permutation", u"transform", u"for_each", u"all_of", u"any_of",
    u"none_of", u"iota", u"stable_sort", u"partial_sort", u"nth_element", u"shuffle", u"remove_if", u"replace",
    u"rotate", u"equal", u"gcd", u"lcm", u"stoll", u"stoul", u"stof", u"stold", u"make_tuple", u"tie",
    u"unique_ptr", u"shared_ptr", u"make_unique", u"make_shared", u"move", u"greater", u"less", u"plus",
    u"minus", u"function", u"hash", u"exception", u"runtime_error", u"invalid_argument", u"out_of_range",
    u"logic_error", u"wcout", u"wcin", u"random_device", u"mt19937", u"uniform_int_distribution",
    u"uniform_real_distribution", u"chrono", u"this_thread", u"sleep_for", u"milliseconds", u"seconds",
    u"unordered_map", u"unordered_set", u"multimap", u"multiset", u"priority_queue", u"bitset", u"tuple",
    u"ifstream", u"ofstream", u"fstream", u"stringstream", u"istringstream", u"ostringstream", u"istream",
    u"ostream", u"streamsize", u"int8_t", u"int16_t", u"int32_t", u"int64_t", u"uint8_t", u"uint16_t",
    u"uint32_t", u"uint64_t", u"ptrdiff_t", u"wchar_t", u"time_t", u"clock_t", u"FILE", u"wstring",
    u"isalnum", u"abs", u"max", u"min"};

// Looks the name up in a set built from both tables on the first call. The match is
// case-sensitive, unlike the comparison with declared names in undefinedNames.
bool isKnownLibraryName(const QString& name) {
  static const QSet<QString> names = [] {
    QSet<QString> s;
    for (const char16_t* w : kLibraryNames) s.insert(QString::fromUtf16(w));
    for (const char16_t* w : kMoreLibraryNames) s.insert(QString::fromUtf16(w));
    return s;
  }();
  return names.contains(name);
}

// Tokens that carry a statement on to the next line, so the line before
// them needs no ";".
bool continuesStatement(const CTok& t) {
  // "*" is not in the set, because a line such as "*p = 1;" begins a statement of its own. "{" is,
  // so a "struct Node" with its brace on the next line gives no warning.
  static const WordSet set{u"<<", u">",  u"<",  u"==", u"!=", u"<=", u">=", u"&&", u"||", u"+",  u"-", u"/",
                           u"%",  u"?",  u":",  u".",  u"->", u"=",  u"+=", u"-=", u"*=", u"/=", u"%=", u"|",
                           u"^",  u",",  u";",  u")",  u"]",  u"::", u"{"};
  // Adjacent string literals are joined by the language, so a line that opens with a quote can
  // continue the text of the line before.
  return set.contains(t.text) || t.text.startsWith(QLatin1Char('"'));
}

}  // namespace

// Keeps table order, since an earlier name wins a tie between suggestions. Names repeated in the
// second table, such as "abs" and "max", are skipped and keep their first place.
const QStringList& CDiagnostics::knownLibraryNames() {
  static const QStringList names = [] {
    QStringList list;
    for (const char16_t* w : kLibraryNames) list << QString::fromUtf16(w);
    for (const char16_t* w : kMoreLibraryNames) {
      const QString name = QString::fromUtf16(w);
      if (!list.contains(name)) list << name;
    }
    return list;
  }();
  return names;
}

QList<DartDiagnostic> CDiagnostics::bracketBalance(const QList<CTok>& tokens) { return bracketDiagnostics(tokens); }

// Looks at the last token of each line and warns when it could end a statement, no ";" follows and
// the next token does not carry the statement on. In "int main() {" followed by "int x = 5" and
// "return x;", the token "5" ends its line, the next token is "return", and the warning offers
// "5;" as replacement. It works on tokens alone, without parsing, so it favours silence wherever a
// line may be complete.
QList<DartDiagnostic> CDiagnostics::missingSemicolons(const QList<CTok>& tokens) {
  QList<DartDiagnostic> out;
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // Collected before the main pass because the last token of "#define N 10" looks like an
  // unfinished statement; the whole line of a directive is exempt.
  QSet<int> directiveLines;
  for (const CTok& t : tokens)
    if (cwords::isDirective(t.text)) directiveLines.insert(t.line);

  // The innermost "{" around each position, and whether it opens an
  // initializer list or an enum body (whose entries end in "," or nothing).
  QList<int> braces;
  // Decides from the tokens before a "{" whether its content is a list. Takes the index of the
  // brace, which must be a valid position in tokens.
  auto listBrace = [&](int open) {
    // A brace that is the very first token has nothing before it to look at.
    if (open == 0) return false;
    const QString& before = tokens[open - 1].text;
    static const WordSet initializers{u"=", u",", u"(", u"{", u"return", u"["};
    if (initializers.contains(before)) return true;
    // Walks backwards from the brace to a possible "enum". For "enum class E : int {" k starts at
    // "int", jumps over ":" to "E", steps to "class" and then to "enum". Each step checks k first,
    // so a short token list cannot be read before its start.
    int k = open - 1;
    if (k >= 1 && tokens[k - 1].text == QLatin1String(":")) k -= 2;  // "enum E : int {"
    if (k >= 0 && tokens[k].isIdent && !cwords::isKeyword(tokens[k].text)) --k;
    if (k >= 0 && (tokens[k].text == QLatin1String("class") || tokens[k].text == QLatin1String("struct")) && k >= 1 &&
        tokens[k - 1].text == QLatin1String("enum"))
      --k;
    return k >= 0 && tokens[k].text == QLatin1String("enum");
  };
  int lastBrace = -1;  // index of the latest "{" or "}"
  for (int i = 0; i < tokens.size(); ++i) {
    const CTok& t = tokens[i];
    // A line ends where the next token has another line number, or at the last token, so blank
    // lines and gaps between tokens do not matter.
    const bool lastOfLine = i + 1 == tokens.size() || tokens[i + 1].line != t.line;
    if (lastOfLine && !directiveLines.contains(t.line)) {
      const QString& s = t.text;
      // Tokens after which a missing ";" cannot be told from a complete line. ")" is among them
      // because "if (x)" and a function header end the same way.
      const bool skipped = s == QLatin1String(";") || s == QLatin1String("{") || s == QLatin1String("}") ||
                           s == QLatin1String(")") || s.startsWith(QLatin1Char('#')) || cwords::isKeyword(s);
      // What is left must be able to end an expression or declaration: a name, a number, or a
      // closed string or character literal. The test for a code below 128 is needed because
      // isDigit() also accepts digits of other scripts.
      const bool candidate =
          !skipped && (identifier.match(s).hasMatch() || (!s.isEmpty() && s[0].isDigit() && s[0].unicode() < 128) ||
                       (s.size() >= 2 && s.front() == QLatin1Char('"') && s.back() == QLatin1Char('"')) ||
                       (s.size() >= 2 && s.front() == QLatin1Char('\'') && s.back() == QLatin1Char('\'')));
      // Only lines whose latest brace is a "{" are judged, which leaves out the text before the
      // first brace and the lines after a closed block. The innermost open brace must also not
      // start a list, where "RED" or "3" may rightly end a line. The replacement is the token's
      // own text with ";" added.
      if (candidate && lastBrace >= 0 && tokens[lastBrace].text == QLatin1String("{") &&
          !(i + 1 < tokens.size() && continuesStatement(tokens[i + 1])) && !(!braces.isEmpty() && listBrace(braces.last())))
        out.append(diagAt(t, DiagSeverity::warning, QStringLiteral("Kemungkinan kurang tanda titik koma (;) di akhir baris ini."),
                          fix_kinds::rename, s + QLatin1Char(';')));
    }
    // Updated after the check, so a token is judged by the braces before it. lastBrace remembers
    // the latest brace of either kind, while the stack braces holds only those still open; the two
    // differ once a block closes.
    if (t.text == QLatin1String("{")) {
      lastBrace = i;
      braces.append(i);
    } else if (t.text == QLatin1String("}")) {
      lastBrace = i;
      // A surplus "}" finds the stack empty and is ignored here; the pass goes on with the tokens
      // that follow.
      if (!braces.isEmpty()) braces.removeLast();
    }
  }
  return out;
}

std::optional<QString> CDiagnostics::suggest(const QStringList& candidates, const QString& name) {
  return spellingSuggestion(candidates, name);
}

// Reports references that the index could not tie to a declaration, after filtering out language
// words, library names and names starting with "_". Each occurrence gets its own diagnostic, so a
// name misspelt three times is reported three times.
QList<DartDiagnostic> CDiagnostics::undefinedNames(const CSymbolIndex& index) {
  QList<DartDiagnostic> out;
  QSet<QString> declared;
  // Names are compared in lower case, so a reference that differs from a declaration only in case,
  // "Total" for "total", is not reported.
  for (const DartSymDecl& d : index.decls()) declared.insert(d.name.toLower());
  const QStringList candidates = spellingCandidates(index.decls(), knownLibraryNames());
  // Remembers the result for each name, including "no suggestion", so the search through all
  // candidates runs once per distinct name however often it occurs.
  QHash<QString, std::optional<QString>> suggestions;
  const QList<DartSymRef>& refs = index.refs();
  // Runs by index because isQualifiedRef() is asked by the position of the reference in this list.
  for (int r = 0; r < refs.size(); ++r) {
    const DartSymRef& ref = refs[r];
    if (ref.declId) continue;
    const QString& name = ref.name;
    if (cwords::isKeyword(name) || cwords::isBasicType(name) || cwords::isExtraKeyword(name) || isKnownLibraryName(name) ||
        name.startsWith(QLatin1Char('_')) || declared.contains(name.toLower()))
      continue;
    // A member or a qualified name ("s.length()", "std::fixed") depends on a
    // type the index does not know.
    if (index.isQualifiedRef(r)) continue;
    auto found = suggestions.constFind(name);
    if (found == suggestions.cend()) found = suggestions.insert(name, suggest(candidates, name));
    out.append(unknownNameError(
        ref, QStringLiteral("Nama '") + name + QStringLiteral("' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu."),
        *found));
  }
  return out;
}

// Counts how often each declared variable is referred to and reports those without a use. Ordinary
// variables are counted by declaration, so two variables of the same name in different scopes stay
// separate; members are counted by name.
QList<DartDiagnostic> CDiagnostics::unusedVariables(const QString& source, const CSymbolIndex& index) {
  QList<DartDiagnostic> out;
  // Variables declared before the first "{" of the source are not judged, and a source without any
  // brace yields nothing.
  const qsizetype firstBrace = source.indexOf(QLatin1Char('{'));
  if (firstBrace < 0) return out;
  const QList<DartSymRef>& refs = index.refs();
  const QList<DartSymDecl>& decls = index.decls();
  // One counter per declaration, indexed by its id; this relies on an id being the position of the
  // declaration in decls.
  std::vector<int> uses(decls.size(), 0);
  QHash<QString, int> usesByName;
  for (const DartSymRef& r : refs) {
    // The range check keeps an unexpected id from indexing outside the counters. A reference at
    // the declaration's own offset is the declaration itself and does not count as a use.
    if (r.declId && *r.declId >= 0 && *r.declId < decls.size() && decls[*r.declId].offset != r.offset) ++uses[*r.declId];
    // Unlike uses, this count includes the declaration's own occurrence, which is why a member
    // needs more than 1 to be taken as used.
    ++usesByName[r.name];
  }
  for (const DartSymDecl& d : decls) {
    if (d.kind != DartSymKind::variable || d.name.startsWith(QLatin1Char('_')) || d.offset <= firstBrace) continue;
    // Members are reached through objects of any type ("p.x", "this->x") and
    // from methods written before them: any other occurrence of the name counts.
    const bool used = index.isMember(d.id) ? usesByName.value(d.name) > 1 : uses[d.id] > 0;
    if (used) continue;
    // One name of a structured binding left unused is usual ("for (auto &[key, value] : m)").
    const QList<int> partners = index.bindingPartners(d.id);
    // A single used partner is enough: with "auto [key, value]" and only value read, key is passed
    // over. When none of the names is used, each of them is reported.
    if (std::any_of(partners.begin(), partners.end(), [&](int p) { return p >= 0 && p < int(uses.size()) && uses[p] > 0; }))
      continue;
    out.append(DartDiagnostic{DiagSeverity::warning,
                              QStringLiteral("Nilai variabel '") + d.name + QStringLiteral("' tidak pernah dipakai — hapus atau gunakan."),
                              d.offset, d.length, std::nullopt, std::nullopt});
  }
  return out;
}

// Runs every check over one index, so all offsets refer to the same source text. Each check
// appends its findings as a block, and only the final sort puts them in source order; a new check
// has to be added before it.
QList<DartDiagnostic> CDiagnostics::analyze(const QString& source) {
  const CSymbolIndex index = CSymbolIndex::analyze(source);
  const QList<CTok>& tokens = index.tokens();
  QList<DartDiagnostic> out = bracketBalance(tokens);
  out += missingSemicolons(tokens);
  out += literalTypeMismatches(tokens);
  out += functionReturnMismatches(tokens);
  out += callArgTypeMismatches(tokens);
  out += undefinedNames(index);
  out += unusedVariables(source, index);
  sortByOffset(out);
  return out;
}
