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

// A row of the table in its raw form: two pointers to string literals, so the table itself needs
// no Qt object before the first message is translated. The rows are filled by position and both
// fields have the same type, so a row with the two texts swapped would still compile and would
// simply stop matching its message.
struct RuleText {
  // The literals use the delimiter ~ because many patterns contain a parenthesis followed by a
  // quote, as in (?<t>[^"]+)" of rule 12, which would end a plain raw string early. Most patterns
  // start with '^' and have no '$', so they fix how a message begins and ignore what follows.
  // Changing the wording of an engine message at its source therefore means changing its pattern
  // here as well, or the message no longer matches.
  const char* pattern;
  // A template whose {name} parts refer to named groups of the pattern in the same row. A name may
  // appear more than once, as {o} does in rule 125, and a group may go unused, as h does in rule
  // 82. Unnamed groups such as (di)? in rule 15 have no influence, since the lookup goes by name
  // and not by number, so parentheses can be added to a pattern without renumbering anything.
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
      /*   7 */ {R"~(^diharapkan nama, ditemukan (?<x>.+)$)~", R"~(a name was expected here but {x} was found — check the spelling.)~"},
      /*   8 */ {R"~(^diharapkan tipe data, ditemukan (?<x>.+)$)~", R"~(a data type was expected here but {x} was found — use integer, real, char, string or boolean.)~"},
      /*   9 */ {R"~(^diharapkan (?<t>'[^']+'), ditemukan (?<x>.+)$)~", R"~(expected {t} but found {x} — check what is missing at this position.)~"},
      /*  10 */ {R"~(^diharapkan (?<t>'[^']+') setelah kondisi (?<w>if|while))~", R"~(expected {t} after the {w} condition.)~"},
      /*  11 */ {R"~(^diharapkan 'to' atau 'downto')~", R"~(expected 'to' or 'downto' in the for loop.)~"},
      /*  12 */ {R"~(^diharapkan "(?<t>[^"]+)" tapi ditemukan "(?<x>[^"]*)")~", R"~(expected "{t}" but found "{x}" — check what is missing at this position.)~"},
      /*  13 */ {R"~(^diharapkan '(?<t>[^']+)', ditemukan '(?<x>[^']*)')~", R"~(expected {t} but found {x} — check what is missing at this position.)~"},
      /*  14 */ {R"~(^diharapkan (?<t>.+?) \(baris)~", R"~(expected {t} here — check the keyword that should appear next.)~"},
      /*  15 */ {R"~(^(di)?harapkan (?<t>.+?) pada (?<w>.+)$)~", R"~(expected {t} in {w} — check the syntax of that statement.)~"},
      /*  16 */ {R"~(^diharapkan (?<t>.+)$)~", R"~(expected {t} here — check what should appear next.)~"},
      /*  17 */ {R"~(^token tak terduga "(?<t>[^"]*)")~", R"~(unexpected token "{t}" — there is an extra or misplaced symbol here.)~"},
      /*  18 */ {R"~(^ekspresi tidak lengkap)~", R"~(this expression is incomplete — finish it on this line.)~"},
      /*  19 */ {R"~(^statement belum selesai)~", R"~(this statement is not finished — complete the expression.)~"},
      /*  20 */ {R"~(^statement tidak dikenali)~", R"~(this statement is not recognized — check the syntax.)~"},
      /*  21 */ {R"~(^array belum didukung)~", R"~(array types are not supported here yet — use a simple variable instead.)~"},
      /*  22 */ {R"~(^tipe data '(?<t>[^']+)' tidak dikenal)~", R"~(unknown data type {t} — use int, real, char, string or boolean.)~"},
      /*  23 */ {R"~(^string f-string tidak lengkap|^f-string tidak lengkap)~", R"~(incomplete f-string — close the braces and the quotes.)~"},
      /*  24 */ {R"~(^ekspresi f-string tidak valid)~", R"~(invalid f-string expression — check the value inside the braces.)~"},
      /*  25 */ {R"~(^blok '(?<b>[^']+)' belum ditutup)~", R"~(the {b} block is never closed — add the matching end.)~"},
      /*  26 */ {R"~(^'(?<b>case|repeat)' belum ditutup( dengan .+)?)~", R"~(the {b} block is never closed — add the matching end/until.)~"},
      /*  27 */ {R"~(^Program kosong)~", R"~(the program is empty — add some code.)~"},
      /*  28 */ {R"~(^Variabel "(?<n>[^"]+)" (belum dideklarasikan|belum didefinisikan|tidak dikenal))~", R"~(variable {n} is not declared — check the spelling or declare it first.)~"},
      /*  29 */ {R"~(^Variabel '(?<n>[^']+)' (belum dideklarasikan|belum didefinisikan|tidak dikenal))~", R"~(variable {n} is not declared — check the spelling or declare it first.)~"},
      /*  30 */ {R"~(^Nama "(?<n>[^"]+)" (belum didefinisikan|tidak ada di modul|tidak terdefinisi))~", R"~(the name {n} is not defined — check the spelling.)~"},
      /*  31 */ {R"~(^Variabel atau fungsi "(?<n>[^"]+)" tidak dikenal)~", R"~(the variable or function {n} is unknown — check its name and declaration.)~"},
      /*  32 */ {R"~(^Fungsi "(?<n>[^"]+)" tidak terdefinisi)~", R"~(the function {n} is not defined — define it first or check the spelling.)~"},
      /*  33 */ {R"~(^Class "(?<n>[^"]+)" tidak terdefinisi)~", R"~(the class {n} is not defined — create the class first.)~"},
      /*  34 */ {R"~(^file utama "(?<n>[^"]+)" tidak ditemukan di file proyek)~", R"~(the entry file {n} was not found in the project files.)~"},
      /*  35 */ {R"~(^tidak ada fungsi main\(\))~", R"~(no main() function found — add int main() { ... } as the program entry point.)~"},
      /*  36 */ {R"~(^Pembagian dengan nol)~", R"~(division by zero.)~"},
      /*  37 */ {R"~(^Modulo dengan nol)~", R"~(modulo by zero.)~"},
      /*  38 */ {R"~(^Operator (?<o>"[^"]*"|[^ ]+) tidak bisa dipakai untuk (?<a>[^ ]+) dan (?<b>[^ ]+))~", R"~(operator {o} can't be used for {a} and {b} — check the operand types.)~"},
      /*  39 */ {R"~(^Unary (?<o>[+-]) tidak bisa dipakai untuk (?<v>[^ ]+))~", R"~(unary {o} can't be used for {v}.)~"},
      /*  40 */ {R"~(^Operator unary (?<o>.+?) tidak didukung)~", R"~(this unary operator is not supported here yet.)~"},
      /*  41 */ {R"~(^Operator (?<o>.+?) tidak didukung)~", R"~(operator {o} is not supported here yet.)~"},
      /*  42 */ {R"~(^Perbandingan tidak valid)~", R"~(invalid comparison.)~"},
      /*  43 */ {R"~(^"in" hanya bisa dipakai untuk)~", R"~('in' only works with a string, list, dictionary or set.)~"},
      /*  44 */ {R"~(^Tidak bisa mengubah (?<v>.+) menjadi bilangan bulat)~", R"~(cannot convert {v} to a whole number — check that the text is really a number.)~"},
      /*  45 */ {R"~(^Tidak bisa mengubah (?<v>.+) menjadi bilangan pecahan)~", R"~(cannot convert {v} to a decimal number — check that the text is really a number.)~"},
      /*  46 */ {R"~(^len\(\) tidak bisa dipakai untuk (?<v>.+))~", R"~(len() cannot be used for {v} — it only works on values that have a length.)~"},
      /*  47 */ {R"~(^(Indeks|Index) .*di luar jangkauan)~", R"~(the index is out of range — it must be smaller than the collection length.)~"},
      /*  48 */ {R"~(^Indeks harus berupa bilangan bulat)~", R"~(the index must be a whole number, not text or a decimal.)~"},
      /*  49 */ {R"~(^Nilai bukan (array|string|struct))~", R"~(this value cannot be indexed — it is not an array, string or struct.)~"},
      /*  50 */ {R"~(^\S+ tidak bisa diindeks)~", R"~(this value cannot be indexed — it is not a list, string or dictionary.)~"},
      /*  51 */ {R"~(^Kunci "(?<k>[^"]+)" tidak ada)~", R"~(the key {k} does not exist — check its spelling or add it first.)~"},
      /*  52 */ {R"~(^Nilai (?<v>.+) tidak ada di (set|list))~", R"~(the value {v} is not in the collection.)~"},
      /*  53 */ {R"~(^pop dari list kosong)~", R"~(cannot pop from an empty list — check the list before popping.)~"},
      /*  54 */ {R"~(^Nilai tidak bisa diiterasi)~", R"~(this value cannot be iterated — check that it is a list, string or dictionary.)~"},
      /*  55 */ {R"~(^Nilai tidak bisa di-slice)~", R"~(this value cannot be sliced.)~"},
      /*  56 */ {R"~(^(min|max)\(\) dari list kosong)~", R"~(this function was called on an empty list — make sure the list has values.)~"},
      /*  57 */ {R"~(^Atribut "(?<f>[^"]+)" tidak ada pada)~", R"~(the attribute {f} does not exist on this object — check the attribute name.)~"},
      /*  58 */ {R"~(^Modul tidak punya "(?<f>[^"]+)")~", R"~(the module has no member {f} — check the name.)~"},
      /*  59 */ {R"~(^Atribut "(?<f>[^"]+)" tidak didukung untuk tipe ini)~", R"~(the attribute {f} is not supported for this type.)~"},
      /*  60 */ {R"~(^Tidak bisa menetapkan (atribut|elemen) pada tipe ini)~", R"~(cannot assign an attribute or element of this type.)~"},
      /*  61 */ {R"~(^Field "(?<f>[^"]+)" tidak ada di struct)~", R"~(the struct has no field {f} — check the field name.)~"},
      /*  62 */ {R"~(^(Nilai bukan struct|Nilai bukan array|Bukan array))~", R"~(this value is not a struct or array.)~"},
      /*  63 */ {R"~(^Target assignment tidak valid)~", R"~(invalid assignment target — the left side must be a variable or element.)~"},
      /*  64 */ {R"~(^Target increment/decrement tidak valid)~", R"~(invalid increment/decrement target.)~"},
      /*  65 */ {R"~(^Bukan fungsi yang bisa dipanggil)~", R"~(this is not a function and cannot be called.)~"},
      /*  66 */ {R"~(^Fungsi "(?<n>[^"]+)" tidak bisa dipanggil)~", R"~(the function {n} cannot be called.)~"},
      /*  67 */ {R"~(^Metode "(?<m>[^"]+)" tidak bisa dipanggil)~", R"~(the method {m} cannot be called — check the object and the method name.)~"},
      /*  68 */ {R"~(^Fungsi "(?<f>[^"]+)" memerlukan argumen "(?<p>[^"]+)")~", R"~(the function {f} needs the argument {p} — pass it when calling.)~"},
      /*  69 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima (?<n>\d+) argumen, tetapi dipanggil dengan (?<m>\d+))~", R"~(the function {f} takes {n} arguments but was called with {m}.)~"},
      /*  70 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima (?<n>\d+) argumen, diberikan (?<m>\d+))~", R"~(the function {f} takes {n} arguments but was given {m}.)~"},
      /*  71 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima (?<n>\d+) argumen)~", R"~(the function {f} takes {n} arguments — check the values you pass.)~"},
      /*  72 */ {R"~(^Fungsi "(?<f>[^"]+)" menerima argumen kata kunci tak)~", R"~(the function {f} received an unexpected keyword argument.)~"},
      /*  73 */ {R"~(^Fungsi "(?<m>[^"]+)" tidak ditemukan di class (?<c>[^ ]+))~", R"~(the method {m} was not found in class {c} — check the name.)~"},
      /*  74 */ {R"~(^Memanggil (?<m>.+?)\(\) hanya bisa pada variabel string)~", R"~(calling {m}() only works on a string variable.)~"},
      /*  75 */ {R"~(^Ekspresi tidak (didukung|dikenal))~", R"~(this expression is not supported yet — split it into simpler steps.)~"},
      /*  76 */ {R"~(^(Statement|Perintah) tidak dikenal)~", R"~(this statement is not recognized.)~"},
      /*  77 */ {R"~(^Dereference pointer belum didukung)~", R"~(pointer dereference is not supported in this learning subset yet.)~"},
      /*  78 */ {R"~(^Nama tidak dikenal '(?<n>[^']+)'\. Try '(?<s>[^']+)'\.)~", R"~(unknown name {n} — did you mean {s}?)~"},
      /*  79 */ {R"~(^Nama tidak dikenal '(?<n>[^']+)')~", R"~(unknown name {n} — check the spelling or declare it first.)~"},
      /*  80 */ {R"~(^Kelas tidak dikenal '(?<n>[^']+)')~", R"~(unknown class {n} — create the class first or check the import.)~"},
      /*  81 */ {R"~(^Fungsi tidak dikenal '(?<n>[^']+)')~", R"~(unknown function {n} — check the spelling or define it first.)~"},
      /*  82 */ {R"~(^Nilai bertipe '(?<a>[^']+)' \((?<h>[^)]+)\) tidak bisa diisi ke variabel bertipe '(?<b>[^']+)')~", R"~(a value of type {a} can't be assigned to a variable of type {b}.)~"},
      /*  83 */ {R"~(^Tipe data tidak cocok)~", R"~(the value type does not match the variable type.)~"},
      /*  84 */ {R"~(^Kurang tanda titik koma ';')~", R"~(missing semicolon ';' at the end of this line.)~"},
      /*  85 */ {R"~(^Seharusnya ada nama/identifier)~", R"~(a name (identifier) is expected here — check the code spelling.)~"},
      /*  86 */ {R"~(^Kode ini berada di luar fungsi)~", R"~(this code is outside a function — all code must be inside main() { ... }.)~"},
      /*  87 */ {R"~(^Teks tidak sesuai)~", R"~(unexpected text — there is something extra here.)~"},
      /*  88 */ {R"~(^Nama '(?<n>[^']+)' belum didefinisikan)~", R"~(the name {n} is not defined — check the spelling or declare it first.)~"},
      /*  89 */ {R"~(^Rekursi terlalu dalam)~", R"~(recursion is too deep — make sure the function has a base case that stops it.)~"},
      /*  90 */ {R"~(^Input habis)~", R"~(no more input — the program asked for more values than were provided.)~"},
      /*  91 */ {R"~(^Nilai input '(?<v>[^']+)' bukan bilangan bulat)~", R"~(the input {v} is not a whole number — enter an integer.)~"},
      /*  92 */ {R"~(^Nilai input '(?<v>[^']+)' bukan bilangan real)~", R"~(the input {v} is not a number — enter a decimal number.)~"},
      /*  93 */ {R"~(^Nilai input '(?<v>[^']+)' bukan boolean)~", R"~(the input {v} is not a boolean — enter true or false.)~"},
      /*  94 */ {R"~(^Nilai input "(?<v>[^"]+)" bukan bilangan bulat)~", R"~(the input {v} is not a whole number — enter an integer.)~"},
      /*  95 */ {R"~(^Nilai input "(?<v>[^"]+)" bukan bilangan real)~", R"~(the input {v} is not a number — enter a decimal number.)~"},
      /*  96 */ {R"~(^Nilai input "(?<v>[^"]+)" bukan boolean)~", R"~(the input {v} is not a boolean — enter true or false.)~"},
      /*  97 */ {R"~(^target (augmented )?assignment tidak valid)~", R"~(invalid assignment target — the left side must be a variable or element.)~"},
      /*  98 */ {R"~(^parameter tidak valid)~", R"~(invalid parameter — check the name inside the parentheses.)~"},
      /*  99 */ {R"~(^try harus diikuti except)~", R"~(try must be followed by except — add the except block.)~"},
      /* 100 */ {R"~(^Nilai tidak ada di (list|set))~", R"~(the value is not in the collection.)~"},
      /* 101 */ {R"~(^tipe tidak dikenal)~", R"~(unknown type — use a data type the interpreter knows.)~"},
      /* 102 */ {R"~(^Fungsi "(?<n>[^"]+)" tidak dikenal)~", R"~(the function {n} is unknown — check the name or declare it first.)~"},
      /* 103 */ {R"~(^tipe '(?<t>[^']+)' belum didukung)~", R"~(the {t} type is not supported by this interpreter yet — try it in another language.)~"},
      /* 104 */ {R"~(^Operator '(?<o>[^']+)' tidak dikenal)~", R"~(unknown operator {o} — check the symbol you used.)~"},
      /* 105 */ {R"~(^sqrt tidak terdefinisi untuk bilangan negatif)~", R"~(sqrt is not defined for negative numbers — make sure the value is not negative.)~"},
      /* 106 */ {R"~(^readln dipakai sebagai statement)~", R"~(readln is used as a statement, not inside an expression.)~"},
      /* 107 */ {R"~(^Fungsi bawaan '(?<f>[^']+)' tidak dikenal)~", R"~(unknown built-in function {f} — check the spelling.)~"},
      /* 108 */ {R"~(^Fungsi (?<f>\w+) membutuhkan (?<n>\w+) argumen)~", R"~(the function {f} needs {n} arguments.)~"},
      /* 109 */ {R"~(^Fungsi/prosedur '(?<f>[^']+)' menerima (?<n>\d+) argumen, diberikan (?<m>\d+))~", R"~(the function/procedure {f} takes {n} arguments but was given {m}.)~"},
      /* 110 */ {R"~(^Fungsi '(?<f>[^']+)' tidak mengembalikan nilai)~", R"~(the function {f} does not return a value — assign to the function name (e.g. {f} := ...).)~"},
      /* 111 */ {R"~(^readln hanya menerima variabel)~", R"~(readln only accepts a variable as its argument.)~"},
      /* 112 */ {R"~(^Prosedur/fungsi '(?<f>[^']+)' tidak dikenal)~", R"~(the procedure/function {f} is unknown — check its name.)~"},
      /* 113 */ {R"~(^Nilai tidak bisa dipakai sebagai kondisi)~", R"~(this value cannot be used as a condition — use a boolean comparison.)~"},
      /* 114 */ {R"~(^Nilai (?<v>.+) bukan bilangan\.?$)~", R"~(the value {v} is not a number.)~"},
      /* 115 */ {R"~(^Nilai (?<v>.+) harus bilangan bulat)~", R"~(the value {v} must be a whole number.)~"},
      // The worker's own lines for a run that died or could not start.
      /* 116 */ {R"~(^program berhenti mendadak: stack habis)~", R"~(the program stopped abruptly: it ran out of stack (the recursion is probably too deep).)~"},
      /* 117 */ {R"~(^program berhenti mendadak: memori habis)~", R"~(the program stopped abruptly: it ran out of memory (it uses too much memory).)~"},
      /* 118 */ {R"~(^program berhenti mendadak: worker mati karena (?<s>\S+))~", R"~(the program stopped abruptly: its worker died of {s}.)~"},
      /* 119 */ {R"~(^program berhenti mendadak)~", R"~(the program stopped abruptly.)~"},
      /* 120 */ {R"~(^runner tidak bisa dijalankan)~", R"~(the runner could not be started.)~"},
      /* 121 */ {R"~(^bahasa "(?<l>[^"]+)" tidak dikenal oleh runner)~", R"~(the runner does not know the language {l}.)~"},
      // The Pascal runner's own messages.
      /* 122 */ {R"~(^Kode karakter (?<n>-?\d+) di luar jangkauan)~", R"~(the character code {n} is out of range (0..65535).)~"},
      /* 123 */ {R"~(^String terlalu panjang)~", R"~(the string is too long (more than 16 MB).)~"},
      /* 124 */ {R"~(^program bersarang terlalu dalam \(lebih dari (?<n>\d+) tingkat\))~", R"~(the program is nested too deeply (more than {n} levels).)~"},
      /* 125 */ {R"~(^prosedur atau fungsi di dalam '(?<o>[^']+)' \(bersarang\) belum didukung)~", R"~(a procedure or function nested inside {o} is not supported yet — move it out, before {o}.)~"},
      /* 126 */ {R"~(^Argumen ke-(?<i>\d+) untuk '(?<f>[^']+)' \(parameter var\) harus berupa variabel)~", R"~(argument {i} of {f} is a var parameter and must be a variable.)~"},
      /* 127 */ {R"~(^Argumen ke-(?<i>\d+) untuk '(?<f>[^']+)' \(parameter var\) harus variabel bertipe (?<t>\w+))~", R"~(argument {i} of {f} is a var parameter and must be a variable of type {t}.)~"},
      /* 128 */ {R"~(^(?<k>break|continue) hanya bisa dipakai di dalam perulangan)~", R"~({k} can only be used inside a loop.)~"},
      /* 129 */ {R"~(^unit '(?<u>[^']+)' tidak ditemukan di file proyek)~", R"~(the unit {u} was not found in the project files (expected the file {u}.pas).)~"},
      /* 130 */ {R"~(^bilangan (?<n>\d+) terlalu besar)~", R"~(the number {n} is too large (the limit is 9223372036854775807).)~"},
      /* 131 */ {R"~(^Nilai (?<v>.+) tidak bisa dijadikan bilangan bulat)~", R"~(the value {v} cannot be turned into a whole number.)~"},
      /* 132 */ {R"~(^Nilai (?<v>.+) bukan boolean)~", R"~(the value {v} is not a boolean (true/false).)~"},
      // The Python runner's own messages.
      /* 133 */ {R"~(^Variabel "(?<n>[^"]+)" dipakai sebelum diberi nilai di fungsi luarnya)~", R"~(the variable {n} is used before the enclosing function gives it a value.)~"},
      /* 134 */ {R"~(^modul '(?<m>[^']+)' belum didukung)~", R"~(the module {m} is not supported yet.)~"},
      /* 135 */ {R"~(^Terlalu banyak nilai untuk dibongkar \(diharapkan (?<n>\d+)\))~", R"~(too many values to unpack (expected {n}).)~"},
      /* 136 */ {R"~(^Nilai tidak cukup untuk dibongkar \(diharapkan (?<n>\d+), ada (?<m>\d+)\))~", R"~(not enough values to unpack (expected {n}, got {m}).)~"},
      /* 137 */ {R"~(^Tipe (?<t>\S+) tidak bisa dijadikan kunci dictionary)~", R"~(a {t} cannot be a dictionary key or a set member (unhashable).)~"},
      /* 138 */ {R"~(^Teks "(?<t>[^"]*)" tidak ditemukan)~", R"~(the text {t} was not found.)~"},
      /* 139 */ {R"~(^'return' di luar fungsi)~", R"~('return' outside a function.)~"},
      /* 140 */ {R"~(^'(?<k>break|continue)' di luar perulangan)~", R"~('{k}' outside a loop.)~"},
      /* 141 */ {R"~(^Langkah (?<f>range\(\)|randrange\(\)|slice) tidak boleh nol)~", R"~(the step of {f} must not be zero.)~"},
      /* 142 */ {R"~(^pop dari set kosong)~", R"~(cannot pop from an empty set.)~"},
      /* 143 */ {R"~(^popitem\(\): dictionary kosong)~", R"~(popitem(): the dictionary is empty.)~"},
      /* 144 */ {R"~(^sum\(\) tidak bisa menjumlahkan string)~", R"~(sum() cannot add up strings — use ''.join(list).)~"},
      /* 145 */ {R"~(^Hasil [^.]* terlalu besar)~", R"~(the result is too large (overflow).)~"},
      /* 146 */ {R"~(^Memori habis: list, dict atau set terlalu besar)~", R"~(out of memory: the list, dict or set is too large.)~"},
      /* 147 */ {R"~(^Memori habis: teks terlalu panjang)~", R"~(out of memory: the text is too long.)~"},
      /* 148 */ {R"~(^Memori habis: bilangan bulat terlalu besar)~", R"~(out of memory: the integer is too large.)~"},
      /* 149 */ {R"~(^(?<f>factorial|isqrt)\(\) tidak terdefinisi untuk bilangan negatif)~", R"~({f}() is not defined for negative numbers.)~"},
      /* 150 */ {R"~(^Nilai di luar domain fungsi math)~", R"~(the value is outside the domain of the math function.)~"},
      /* 151 */ {R"~(^Tidak bisa memilih dari kumpulan yang kosong)~", R"~(cannot choose from an empty collection.)~"},
      /* 152 */ {R"~(^(?<t>\w+) bukan iterator)~", R"~({t} is not an iterator.)~"},
      /* 153 */ {R"~(^raise hanya bisa dipakai untuk exception)~", R"~(raise only works with an exception (a subclass of Exception).)~"},
      /* 154 */ {R"~(^except hanya bisa menangkap class exception)~", R"~(except can only catch exception classes (subclasses of Exception).)~"},
      /* 155 */ {R"~(^Format "(?<f>[^"]*)" tidak valid)~", R"~(the format {f} is not valid.)~"},
      /* 156 */ {R"~(^Nol tidak bisa dipangkatkan dengan bilangan negatif)~", R"~(zero cannot be raised to a negative power.)~"},
      /* 157 */ {R"~(^Bilangan bulat terlalu panjang untuk diubah menjadi teks)~", R"~(the integer is too long to turn into text (more than 4300 digits).)~"},
      /* 158 */ {R"~(^argumen kata kunci "(?<n>[^"]+)" berulang)~", R"~(the keyword argument {n} is given twice.)~"},
      /* 159 */ {R"~(^argumen posisi setelah argumen kata kunci)~", R"~(a positional argument follows a keyword argument.)~"},
      /* 160 */ {R"~(^bilangan tidak valid "(?<n>[^"]+)")~", R"~(the number {n} is not valid.)~"},
      /* 161 */ {R"~(^(blok|ekspresi) bersarang terlalu dalam)~", R"~(the code is nested too deeply — split it into functions.)~"},
      /* 162 */ {R"~(^import \* hanya boleh di tingkat modul)~", R"~(import * is only allowed at module level.)~"},
      // What the C and C++ runner refuses, and its checks of what gcc checks.
      /* 163 */ {R"~(^Direktif (?<d>#\w+) belum didukung)~", R"~(the {d} directive is not supported in this learning subset yet.)~"},
      /* 164 */ {R"~(^Makro dengan parameter "(?<n>[^"]+)" belum didukung)~", R"~(macros with parameters ({n}) are not supported in this learning subset yet — write a function instead.)~"},
      /* 165 */ {R"~(^File "(?<n>[^"]+)" yang di-include tidak ditemukan)~", R"~(the included file {n} is not in the project.)~"},
      /* 166 */ {R"~(^Fungsi pustaka "(?<n>[^"]+)" belum didukung)~", R"~(the library function {n} is not supported in this learning subset yet.)~"},
      /* 167 */ {R"~(^Fungsi "(?<n>[^"]+)" sudah didefinisikan)~", R"~(the function {n} is defined twice — keep one definition.)~"},
      /* 168 */ {R"~(^Variabel "(?<n>[^"]+)" sudah dideklarasikan)~", R"~(the name {n} is already declared — rename one of them.)~"},
      /* 169 */ {R"~(^(Struct|Class) "(?<n>[^"]+)" sudah didefinisikan)~", R"~(the type {n} is defined twice — keep one definition.)~"},
      /* 170 */ {R"~(^[^.]*\b[Pp]ointer\b[^.]* belum didukung)~", R"~(pointers are not supported in this learning subset yet — use arrays, references or plain variables.)~"},
      /* 171 */ {R"~(^Parameter main\(\) hanya boleh)~", R"~(main() may only take no parameters or (int argc, char *argv[]).)~"},
      /* 172 */ {R"~(^Hasil aritmetika bilangan bulat di luar jangkauan)~", R"~(the integer result is out of range (overflow).)~"},
      /* 173 */ {R"~(^Jumlah geser \(shift\) negatif)~", R"~(a negative shift count is not valid.)~"},
      /* 174 */ {R"~(^Nilai real NaN atau tak hingga tidak bisa diubah ke bilangan bulat)~", R"~(a NaN or infinite real value cannot be converted to an integer.)~"},
      /* 175 */ {R"~(^Peringatan: output dipotong — program mencetak lebih dari (?<n>\d+) karakter)~", R"~(Warning: output cut — the program printed more than {n} characters; the rest is not shown.)~"},
      /* 176 */ {R"~(^blok setelah .+ di baris (?<n>\d+) harus menjorok ke dalam)~", R"~(expected an indented block after the header on line {n} — indent the lines of its block.)~"},
      /* 177 */ {R"~(^indentasi tak terduga)~", R"~(unexpected indent — this line is indented further than its block.)~"},
      /* 178 */ {R"~(^indentasi tidak cocok dengan tingkat blok)~", R"~(this indentation matches no enclosing block — line it up with the block it belongs to.)~"},
      /* 179 */ {R"~(^tab dan spasi dicampur)~", R"~(tabs and spaces are mixed in the indentation — indent with spaces only.)~"},
      /* 180 */ {R"~(^(?<what>.+?) belum didukung di subset pembelajaran)~", R"~(not supported in this learning subset yet: {what}.)~"},
};
// clang-format on

struct Rule {
  // Kept as an object so that a pattern is not built again for each message that is tried against
  // it.
  QRegularExpression pattern;
  // Still the unfilled template; fillTemplate builds a new string from it for each match and
  // leaves this one unchanged, so the rule can be used again.
  QString english;
};

// Turns the raw table into usable rules on the first call and hands out the same list afterwards.
// The list is constant and lives until the program ends, so callers may hold references to its
// elements, as matchMessageRule does while it loops.
const QList<Rule>& rules() {
  // A static local initialised by a lambda that is called at once: the language runs it a single
  // time, even if several threads make the first call together. The cost of building the whole
  // table therefore falls on the first message to be translated and not on program start.
  static const QList<Rule> list = [] {
    QList<Rule> built;
    // Appending in table order keeps the priority of the rules, so sorting or grouping the list
    // here would change translations. For example, "program berhenti mendadak: stack habis" must
    // reach rule 116 before rule 119, whose shorter pattern matches it too and would lose the
    // reason for the stop. In the same way rule 70 has to see a message with both argument counts
    // before rule 71, which knows just one of them.
    for (const RuleText& r : kRules)
      built.append({ecmaRegex(QString::fromUtf8(r.pattern)), QString::fromUtf8(r.english)});
    return built;
  }();
  return list;
}

}  // namespace

// Translates one engine message, or returns nullopt when no rule knows it, which lets the caller
// tell an unknown message from a translated one. The text should begin with the message itself: a
// prefix left in front of it would make the patterns anchored with '^' miss. Empty text matches
// nothing, because each pattern requires some literal words.
std::optional<QString> matchMessageRule(const QString& text) {
  // A linear search that ends at the first hit, so an unknown message is the slowest case, having
  // been tried against the whole table. "Pembagian dengan nol" is passed over by the first 35
  // rules and stops at rule 36.
  for (const Rule& rule : rules()) {
    // This is a search and not a comparison of the whole text. Rule 1 has no '^' and so finds its
    // words in the middle of a longer message, and the end of a message may go unmatched: "String
    // terlalu panjang (lebih dari 16 MB)." is caught by rule 123 through its first three words
    // alone.
    const auto m = rule.pattern.match(text);
    // The template and the match have to come from the same rule, because the placeholder names
    // are looked up among the groups of the pattern that produced m.
    if (m.hasMatch()) return fillTemplate(rule.english, m);
  }
  return std::nullopt;
}

// Counts the rows of the raw table, which is known at compile time, so asking for the number does
// not build the regular expressions. It equals the size of the list from rules(), since that loop
// appends one entry for each row.
int messageRuleCount() { return int(std::size(kRules)); }

// Copies the template piece by piece, putting captured text in place of each {name}. For rule 70
// and the message 'Fungsi "luas" menerima 2 argumen, diberikan 3' the groups are f = luas, n = 2
// and m = 3, and the result is "the function luas takes 2 arguments but was given 3."
QString fillTemplate(const QString& templ, const QRegularExpressionMatch& match) {
  // Requires word characters and nothing else between the braces, so the code sample "{ ... }" in
  // rules 35 and 86 is left as plain text. Group 1 is the bare name without its braces. The
  // expression is static so that it is built once and not for each translated message.
  static const QRegularExpression placeholder(QStringLiteral(R"(\{(\w+)\})"));
  QString out;
  // Index of the first template character not yet copied. Everything before it is already in out,
  // either literally or replaced by a captured value.
  qsizetype last = 0;
  auto it = placeholder.globalMatch(templ);
  // A template without placeholders, such as "division by zero." in rule 36, skips the loop
  // entirely and is copied whole by the last append.
  while (it.hasNext()) {
    const auto p = it.next();
    // Copies the literal text between the previous placeholder and this one. Matches arrive from
    // left to right without overlapping, so the length is not negative. It is 0 when a template
    // opens with a placeholder, as rule 128 does with {k}. In rule 70 the first piece is the 13
    // characters of "the function " and the second is " takes ".
    out += QStringView(templ).mid(last, p.capturedStart() - last);
    // A name that the pattern does not define gives a null string here, not an error, so a
    // misspelled placeholder disappears from the sentence without notice. Check the names on both
    // sides of a row when editing it.
    QString value = match.captured(p.captured(1));
    // Groups that run to the end of a message also take in its closing period, which would then
    // land in the middle of the English sentence. With "diharapkan nilai." rule 16 captures
    // "nilai." and this makes it "nilai", giving "expected nilai here — check what should appear
    // next." Just one period is removed, so a value ending in three keeps two.
    if (value.endsWith(QLatin1Char('.'))) value.chop(1);
    // The value goes straight into out, while the search for placeholders runs over the template.
    // Captured program text that happens to contain something like {n} is therefore shown as it is
    // and not replaced in turn.
    out += value;
    // capturedEnd is the position just after the closing brace, so the placeholder itself is left
    // out of the next literal piece. In rule 70 the first placeholder covers positions 13 to 15
    // and last becomes 16.
    last = p.capturedEnd();
  }
  // Adds what follows the last placeholder, which is the single final period in rule 70. Without
  // this step each sentence would lose its ending, and a template with no placeholder would come
  // out empty. If a template ended in a placeholder, this piece would be empty and do no harm.
  out += QStringView(templ).mid(last);
  return out;
}

}  // namespace engine_error_rules
