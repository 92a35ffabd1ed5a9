// The vocabulary of the engine error translator: each known Indonesian engine
// message and its English sentence. Tried in this order; the first match wins,
// so a specific form must stand before the general one it would also match.

#include <QList>
#include <QRegularExpression>

#include "services/runners/console_error_text.h"
#include "services/runners/console_error_text_p.h"
#include "services/core/ecma_regex.h"

namespace engine_error_rules {

namespace {

struct RuleText {
  const char* pattern;
  const char* english;
};

// clang-format off
const RuleText kRules[] = {
      /*   1 */ {R"~(program tidak selesai dalam (?<sec>\d+) detik)~", R"~(the program did not finish within {sec} seconds (possible endless loop).)~"},
      /*   2 */ {R"~(^Terlalu banyak langkah eksekusi)~", R"~(too many execution steps — the program is likely looping forever.)~"},
      /*   3 */ {R"~(^(Loop terlalu lama|Perulangan \w+ tidak pernah berhenti))~", R"~(this loop never ends — check the condition and the value it changes.)~"},
      /*   4 */ {R"~(^string tidak ditutup( dengan [^ ]+)?)~", R"~(unterminated string — add the missing closing quote.)~"},
      /*   5 */ {R"~(^komentar tidak ditutup( dengan .+)?)~", R"~(unterminated comment — close it before the end of the file.)~"},
      /*   6 */ {R"~(^karakter tidak dikenal)~", R"~(unknown character — remove or replace it.)~"},
      /*   7 */ {R"~(^diharapkan "(?<t>[^"]+)" tapi ditemukan "(?<x>[^"]*)")~", R"~(expected "{t}" but found "{x}" — check what is missing at this position.)~"},
      /*   8 */ {R"~(^diharapkan '(?<t>[^']+)', ditemukan '(?<x>[^']*)')~", R"~(expected {t} but found {x} — check what is missing at this position.)~"},
      /*   9 */ {R"~(^diharapkan (?<t>.+?) \(baris)~", R"~(expected {t} here — check the keyword that should appear next.)~"},
      /*  10 */ {R"~(^(di)?harapkan (?<t>.+?) pada (?<w>.+)$)~", R"~(expected {t} in {w} — check the syntax of that statement.)~"},
      /*  11 */ {R"~(^diharapkan (?<t>.+)$)~", R"~(expected {t} here — check what should appear next.)~"},
      /*  12 */ {R"~(^token tak terduga "(?<t>[^"]*)")~", R"~(unexpected token "{t}" — there is an extra or misplaced symbol here.)~"},
      /*  13 */ {R"~(^ekspresi tidak lengkap)~", R"~(this expression is incomplete — finish it on this line.)~"},
      /*  14 */ {R"~(^statement belum selesai)~", R"~(this statement is not finished — complete the expression.)~"},
      /*  15 */ {R"~(^statement tidak dikenali)~", R"~(this statement is not recognized — check the syntax.)~"},
      /*  16 */ {R"~(^array belum didukung)~", R"~(array types are not supported here yet — use a simple variable instead.)~"},
      /*  17 */ {R"~(^tipe data '(?<t>[^']+)' tidak dikenal)~", R"~(unknown data type {t} — use int, real, char, string or boolean.)~"},
      /*  18 */ {R"~(^string f-string tidak lengkap|^f-string tidak lengkap)~", R"~(incomplete f-string — close the braces and the quotes.)~"},
      /*  19 */ {R"~(^ekspresi f-string tidak valid)~", R"~(invalid f-string expression — check the value inside the braces.)~"},
      /*  20 */ {R"~(^blok '(?<b>[^']+)' belum ditutup)~", R"~(the {b} block is never closed — add the matching end.)~"},
      /*  21 */ {R"~(^'(?<b>case|repeat)' belum ditutup( dengan .+)?)~", R"~(the {b} block is never closed — add the matching end/until.)~"},
      /*  22 */ {R"~(^Program kosong)~", R"~(the program is empty — add some code.)~"},
      /*  23 */ {R"~(^Variabel "(?<n>[^"]+)" (belum dideklarasikan|belum didefinisikan|tidak dikenal))~", R"~(variable {n} is not declared — check the spelling or declare it first.)~"},
      /*  24 */ {R"~(^Variabel '(?<n>[^']+)' (belum dideklarasikan|belum didefinisikan|tidak dikenal))~", R"~(variable {n} is not declared — check the spelling or declare it first.)~"},
      /*  25 */ {R"~(^Nama "(?<n>[^"]+)" (belum didefinisikan|tidak ada di modul|tidak terdefinisi))~", R"~(the name {n} is not defined — check the spelling.)~"},
      /*  26 */ {R"~(^Variabel atau fungsi "(?<n>[^"]+)" tidak dikenal)~", R"~(the variable or function {n} is unknown — check its name and declaration.)~"},
      /*  27 */ {R"~(^Fungsi "(?<n>[^"]+)" tidak terdefinisi)~", R"~(the function {n} is not defined — define it first or check the spelling.)~"},
      /*  28 */ {R"~(^Class "(?<n>[^"]+)" tidak terdefinisi)~", R"~(the class {n} is not defined — create the class first.)~"},
      /*  29 */ {R"~(^file utama "(?<n>[^"]+)" tidak ditemukan di file proyek)~", R"~(the entry file {n} was not found in the project files.)~"},
      /*  30 */ {R"~(^tidak ada fungsi main\(\))~", R"~(no main() function found — add int main() { ... } as the program entry point.)~"},
      /*  31 */ {R"~(^Pembagian dengan nol)~", R"~(division by zero.)~"},
      /*  32 */ {R"~(^Modulo dengan nol)~", R"~(modulo by zero.)~"},
      /*  33 */ {R"~(^Operator (?<o>"[^"]*"|[^ ]+) tidak bisa dipakai untuk (?<a>[^ ]+) dan (?<b>[^ ]+))~", R"~(operator {o} can't be used for {a} and {b} — check the operand types.)~"},
      /*  34 */ {R"~(^Unary (?<o>[+-]) tidak bisa dipakai untuk (?<v>[^ ]+))~", R"~(unary {o} can't be used for {v}.)~"},
      /*  35 */ {R"~(^Operator unary (?<o>.+?) tidak didukung)~", R"~(this unary operator is not supported here yet.)~"},
      /*  36 */ {R"~(^Operator (?<o>.+?) tidak didukung)~", R"~(operator {o} is not supported here yet.)~"},
      /*  37 */ {R"~(^Perbandingan tidak valid)~", R"~(invalid comparison.)~"},
      /*  38 */ {R"~(^"in" hanya bisa dipakai untuk)~", R"~('in' only works with a string, list, dictionary or set.)~"},
      /*  39 */ {R"~(^Tidak bisa mengubah (?<v>.+) menjadi bilangan bulat)~", R"~(cannot convert {v} to a whole number — check that the text is really a number.)~"},
      /*  40 */ {R"~(^Tidak bisa mengubah (?<v>.+) menjadi bilangan pecahan)~", R"~(cannot convert {v} to a decimal number — check that the text is really a number.)~"},
      /*  41 */ {R"~(^len\(\) tidak bisa dipakai untuk (?<v>.+))~", R"~(len() cannot be used for {v} — it only works on values that have a length.)~"},
      /*  42 */ {R"~(^(Indeks|Index) .*di luar jangkauan)~", R"~(the index is out of range — it must be smaller than the collection length.)~"},
      /*  43 */ {R"~(^Indeks harus berupa bilangan bulat)~", R"~(the index must be a whole number, not text or a decimal.)~"},
      /*  44 */ {R"~(^Nilai bukan (array|string|struct))~", R"~(this value cannot be indexed — it is not an array, string or struct.)~"},
      /*  45 */ {R"~(^\S+ tidak bisa diindeks)~", R"~(this value cannot be indexed — it is not a list, string or dictionary.)~"},
      /*  46 */ {R"~(^Kunci "(?<k>[^"]+)" tidak ada)~", R"~(the key {k} does not exist — check its spelling or add it first.)~"},
      /*  47 */ {R"~(^Nilai (?<v>.+) tidak ada di (set|list))~", R"~(the value {v} is not in the collection.)~"},
      /*  48 */ {R"~(^pop dari list kosong)~", R"~(cannot pop from an empty list — check the list before popping.)~"},
      /*  49 */ {R"~(^Nilai tidak bisa diiterasi)~", R"~(this value cannot be iterated — check that it is a list, string or dictionary.)~"},
      /*  50 */ {R"~(^Nilai tidak bisa di-slice)~", R"~(this value cannot be sliced.)~"},
      /*  51 */ {R"~(^(min|max)\(\) dari list kosong)~", R"~(this function was called on an empty list — make sure the list has values.)~"},
      /*  52 */ {R"~(^Atribut "(?<f>[^"]+)" tidak ada pada)~", R"~(the attribute {f} does not exist on this object — check the attribute name.)~"},
      /*  53 */ {R"~(^Modul tidak punya "(?<f>[^"]+)")~", R"~(the module has no member {f} — check the name.)~"},
      /*  54 */ {R"~(^Atribut "(?<f>[^"]+)" tidak didukung untuk tipe ini)~", R"~(the attribute {f} is not supported for this type.)~"},
      /*  55 */ {R"~(^Tidak bisa menetapkan (atribut|elemen) pada tipe ini)~", R"~(cannot assign an attribute or element of this type.)~"},
      /*  56 */ {R"~(^Field "(?<f>[^"]+)" tidak ada di struct)~", R"~(the struct has no field {f} — check the field name.)~"},
      /*  57 */ {R"~(^(Nilai bukan struct|Nilai bukan array|Bukan array))~", R"~(this value is not a struct or array.)~"},
      /*  58 */ {R"~(^Target assignment tidak valid)~", R"~(invalid assignment target — the left side must be a variable or element.)~"},
      /*  59 */ {R"~(^Target increment/decrement tidak valid)~", R"~(invalid increment/decrement target.)~"},
      /*  60 */ {R"~(^Bukan fungsi yang bisa dipanggil)~", R"~(this is not a function and cannot be called.)~"},
      /*  61 */ {R"~(^Fungsi "(?<n>[^"]+)" tidak bisa dipanggil)~", R"~(the function {n} cannot be called.)~"},
      /*  62 */ {R"~(^Metode "(?<m>[^"]+)" tidak bisa dipanggil)~", R"~(the method {m} cannot be called — check the object and the method name.)~"},
      /*  63 */ {R"~(^Fungsi "(?<f>[^"]+)" memerlukan argumen "(?<p>[^"]+)")~", R"~(the function {f} needs the argument {p} — pass it when calling.)~"},
      /*  64 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima (?<n>\d+) argumen, tetapi dipanggil dengan (?<m>\d+))~", R"~(the function {f} takes {n} arguments but was called with {m}.)~"},
      /*  65 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima (?<n>\d+) argumen, diberikan (?<m>\d+))~", R"~(the function {f} takes {n} arguments but was given {m}.)~"},
      /*  66 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima (?<n>\d+) argumen)~", R"~(the function {f} takes {n} arguments — check the values you pass.)~"},
      /*  67 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima argumen kata kunci tak)~", R"~(the function {f} received an unexpected keyword argument.)~"},
      /*  68 */ {R"~(^Fungsi "(?<m>[^"]+)" tidak ditemukan di class (?<c>[^ ]+))~", R"~(the method {m} was not found in class {c} — check the name.)~"},
      /*  69 */ {R"~(^Memanggil (?<m>.+?)\(\) hanya bisa pada variabel string)~", R"~(calling {m}() only works on a string variable.)~"},
      /*  70 */ {R"~(^Ekspresi tidak (didukung|dikenal))~", R"~(this expression is not supported yet — split it into simpler steps.)~"},
      /*  71 */ {R"~(^(Statement|Perintah) tidak dikenal)~", R"~(this statement is not recognized.)~"},
      /*  72 */ {R"~(^Dereference pointer belum didukung)~", R"~(pointer dereference is not supported in this learning subset yet.)~"},
      /*  73 */ {R"~(^Nama tidak dikenal '(?<n>[^']+)'\. Try '(?<s>[^']+)'\.)~", R"~(unknown name {n} — did you mean {s}?)~"},
      /*  74 */ {R"~(^Nama tidak dikenal '(?<n>[^']+)')~", R"~(unknown name {n} — check the spelling or declare it first.)~"},
      /*  75 */ {R"~(^Kelas tidak dikenal '(?<n>[^']+)')~", R"~(unknown class {n} — create the class first or check the import.)~"},
      /*  76 */ {R"~(^Fungsi tidak dikenal '(?<n>[^']+)')~", R"~(unknown function {n} — check the spelling or define it first.)~"},
      /*  77 */ {R"~(^Nilai bertipe '(?<a>[^']+)' \((?<h>[^)]+)\) tidak bisa diisi ke variabel bertipe '(?<b>[^']+)')~", R"~(a value of type {a} can't be assigned to a variable of type {b}.)~"},
      /*  78 */ {R"~(^Tipe data tidak cocok)~", R"~(the value type does not match the variable type.)~"},
      /*  79 */ {R"~(^Kurang tanda titik koma ';')~", R"~(missing semicolon ';' at the end of this line.)~"},
      /*  80 */ {R"~(^Seharusnya ada nama/identifier)~", R"~(a name (identifier) is expected here — check the code spelling.)~"},
      /*  81 */ {R"~(^Kode ini berada di luar fungsi)~", R"~(this code is outside a function — all code must be inside main() { ... }.)~"},
      /*  82 */ {R"~(^Teks tidak sesuai)~", R"~(unexpected text — there is something extra here.)~"},
      /*  83 */ {R"~(^Nama '(?<n>[^']+)' belum didefinisikan)~", R"~(the name {n} is not defined — check the spelling or declare it first.)~"},
      /*  84 */ {R"~(^Rekursi terlalu dalam)~", R"~(recursion is too deep — make sure the function has a base case that stops it.)~"},
      /*  85 */ {R"~(^Input habis)~", R"~(no more input — the program asked for more values than were provided.)~"},
      /*  86 */ {R"~(^Nilai input '(?<v>[^']+)' bukan bilangan bulat)~", R"~(the input {v} is not a whole number — enter an integer.)~"},
      /*  87 */ {R"~(^Nilai input '(?<v>[^']+)' bukan bilangan real)~", R"~(the input {v} is not a number — enter a decimal number.)~"},
      /*  88 */ {R"~(^Nilai input '(?<v>[^']+)' bukan boolean)~", R"~(the input {v} is not a boolean — enter true or false.)~"},
      /*  89 */ {R"~(^Nilai input "(?<v>[^"]+)" bukan bilangan bulat)~", R"~(the input {v} is not a whole number — enter an integer.)~"},
      /*  90 */ {R"~(^Nilai input "(?<v>[^"]+)" bukan bilangan real)~", R"~(the input {v} is not a number — enter a decimal number.)~"},
      /*  91 */ {R"~(^Nilai input "(?<v>[^"]+)" bukan boolean)~", R"~(the input {v} is not a boolean — enter true or false.)~"},
      /*  92 */ {R"~(^target (augmented )?assignment tidak valid)~", R"~(invalid assignment target — the left side must be a variable or element.)~"},
      /*  93 */ {R"~(^parameter tidak valid)~", R"~(invalid parameter — check the name inside the parentheses.)~"},
      /*  94 */ {R"~(^try harus diikuti except)~", R"~(try must be followed by except — add the except block.)~"},
      /*  95 */ {R"~(^Nilai tidak ada di (list|set))~", R"~(the value is not in the collection.)~"},
      /*  96 */ {R"~(^tipe tidak dikenal)~", R"~(unknown type — use a data type the interpreter knows.)~"},
      /*  97 */ {R"~(^Fungsi "(?<n>[^"]+)" tidak dikenal)~", R"~(the function {n} is unknown — check the name or declare it first.)~"},
      /*  98 */ {R"~(^tipe '(?<t>[^']+)' belum didukung)~", R"~(the {t} type is not supported by this interpreter yet — try it in another language.)~"},
      /*  99 */ {R"~(^Operator '(?<o>[^']+)' tidak dikenal)~", R"~(unknown operator {o} — check the symbol you used.)~"},
      /* 100 */ {R"~(^sqrt tidak terdefinisi untuk bilangan negatif)~", R"~(sqrt is not defined for negative numbers — make sure the value is not negative.)~"},
      /* 101 */ {R"~(^readln dipakai sebagai statement)~", R"~(readln is used as a statement, not inside an expression.)~"},
      /* 102 */ {R"~(^Fungsi bawaan '(?<f>[^']+)' tidak dikenal)~", R"~(unknown built-in function {f} — check the spelling.)~"},
      /* 103 */ {R"~(^Fungsi (?<f>\w+) membutuhkan (?<n>\w+) argumen)~", R"~(the function {f} needs {n} arguments.)~"},
      /* 104 */ {R"~(^Fungsi/prosedur '(?<f>[^']+)' menerima (?<n>\d+) argumen, diberikan (?<m>\d+))~", R"~(the function/procedure {f} takes {n} arguments but was given {m}.)~"},
      /* 105 */ {R"~(^Fungsi '(?<f>[^']+)' tidak mengembalikan nilai)~", R"~(the function {f} does not return a value — assign to the function name (e.g. {f} := ...).)~"},
      /* 106 */ {R"~(^readln hanya menerima variabel)~", R"~(readln only accepts a variable as its argument.)~"},
      /* 107 */ {R"~(^Prosedur/fungsi '(?<f>[^']+)' tidak dikenal)~", R"~(the procedure/function {f} is unknown — check its name.)~"},
      /* 108 */ {R"~(^Nilai tidak bisa dipakai sebagai kondisi)~", R"~(this value cannot be used as a condition — use a boolean comparison.)~"},
      /* 109 */ {R"~(^Nilai (?<v>.+) bukan bilangan\.?$)~", R"~(the value {v} is not a number.)~"},
      /* 110 */ {R"~(^Nilai (?<v>.+) harus bilangan bulat)~", R"~(the value {v} must be a whole number.)~"},
      // The worker's own lines for a run that died or could not start.
      /* 111 */ {R"~(^program berhenti mendadak: stack habis)~", R"~(the program stopped abruptly: it ran out of stack (the recursion is probably too deep).)~"},
      /* 112 */ {R"~(^program berhenti mendadak: memori habis)~", R"~(the program stopped abruptly: it ran out of memory (it uses too much memory).)~"},
      /* 113 */ {R"~(^program berhenti mendadak: worker mati karena (?<s>\S+))~", R"~(the program stopped abruptly: its worker died of {s}.)~"},
      /* 114 */ {R"~(^program berhenti mendadak)~", R"~(the program stopped abruptly.)~"},
      /* 115 */ {R"~(^runner tidak bisa dijalankan)~", R"~(the runner could not be started.)~"},
      /* 116 */ {R"~(^bahasa "(?<l>[^"]+)" tidak dikenal oleh runner)~", R"~(the runner does not know the language {l}.)~"},
};
// clang-format on

struct Rule {
  QRegularExpression pattern;
  QString english;
};

const QList<Rule>& rules() {
  static const QList<Rule> list = [] {
    QList<Rule> built;
    for (const RuleText& r : kRules)
      built.append({ecmaRegex(QString::fromUtf8(r.pattern)), QString::fromUtf8(r.english)});
    return built;
  }();
  return list;
}

}  // namespace

std::optional<QString> matchMessageRule(const QString& text) {
  for (const Rule& rule : rules()) {
    const auto m = rule.pattern.match(text);
    if (m.hasMatch()) return fillTemplate(rule.english, m);
  }
  return std::nullopt;
}

int messageRuleCount() { return int(std::size(kRules)); }

QString fillTemplate(const QString& templ, const QRegularExpressionMatch& match) {
  static const QRegularExpression placeholder(QStringLiteral(R"(\{(\w+)\})"));
  QString out;
  qsizetype last = 0;
  auto it = placeholder.globalMatch(templ);
  while (it.hasNext()) {
    const auto p = it.next();
    out += QStringView(templ).mid(last, p.capturedStart() - last);
    QString value = match.captured(p.captured(1));
    if (value.endsWith(QLatin1Char('.'))) value.chop(1);
    out += value;
    last = p.capturedEnd();
  }
  out += QStringView(templ).mid(last);
  return out;
}

}  // namespace engine_error_rules
