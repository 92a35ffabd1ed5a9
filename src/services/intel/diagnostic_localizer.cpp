/*
 * Rewrites a diagnostic sentence from one language into the other by matching it, whole, against a
 * list of patterns and filling the winning rule's output with the captured parts. Both directions
 * share one lookup, apply(), and differ only in the rule list handed to it. Each list is built on
 * first use and is constant afterwards. The first rule that fits wins, so a rule with loose
 * captures has to stand behind the stricter ones it overlaps.
 */
#include "services/intel/diagnostic_localizer.h"

#include <QList>
#include <QRegularExpression>
#include <functional>

#include "services/core/ecma_regex.h"

namespace {

using Builder = std::function<QString(const QRegularExpressionMatch&)>;

// The output side is a function and not a plain template, so a rule can also choose words by what
// was captured, as the runtime-error rule in idToEn() does. It may only be called with a
// successful match of its own pattern, because it reads that pattern's named groups.
struct Rule {
  QRegularExpression pattern;
  Builder build;
};

// The output template with every "{name}" replaced by that named group.
// Substitution runs over the template only, so braces in a captured text stay.
QString fill(const QString& templ, const QRegularExpressionMatch& m) {
  QString out;
  // The extra 32 characters are room for captures longer than their placeholders. A longer result
  // only costs a reallocation.
  out.reserve(templ.size() + 32);
  for (qsizetype i = 0; i < templ.size(); ++i) {
    if (templ[i] == QLatin1Char('{')) {
      // Without a closing brace indexOf gives -1, the test below fails, and the "{" is copied like
      // any other character.
      const qsizetype close = templ.indexOf(QLatin1Char('}'), i);
      if (close > i) {
        // With "Import '{u}'" the brace is at 8 and close at 10, so the name is the one character
        // "u". Moving i to close lets the loop's ++i step past the brace. A placeholder the
        // pattern has no group for comes out empty, so both sides of a rule must use the same
        // names.
        out += m.captured(templ.mid(i + 1, close - i - 1));
        i = close;
        continue;
      }
    }
    out += templ[i];
  }
  return out;
}

// The lambda holds its own copy of the template, as it lives on in the static list long after this
// call has returned.
Rule rule(const char16_t* pattern, const char16_t* output) {
  const QString templ = QString::fromUtf16(output);
  return Rule{ecmaRegex(QString::fromUtf16(pattern)), [templ](const QRegularExpressionMatch& m) { return fill(templ, m); }};
}

// The patterns span the whole sentence, so the three "Undefined name" rules are told apart by
// their endings: "Undefined name 'foo'. Try 'for'." fits only the second of them and gives "Nama
// 'foo' tidak dikenal — mungkin 'for'.". A quoted part must be non-empty and free of quotes;
// otherwise the rule does not match and the sentence stays English.
const QList<Rule>& enToId() {
  static const QList<Rule> rules = {
      rule(uR"(^The argument type '(?<a>[^']+)' can't be assigned to the parameter type '(?<b>[^']+)'\.$)",
           u"Argumen bertipe '{a}' tidak bisa diisi ke parameter bertipe '{b}' — nilai yang bisa null harus diperiksa "
           u"dulu (mis. tambahkan ! atau bungkus dengan periksa != null)."),
      rule(uR"(^The property '(?<m>[^']+)' can't be unconditionally accessed because the receiver can be 'null'\.$)",
           u"Properti '{m}' tidak bisa diakses langsung karena nilainya bisa null — gunakan '?.' atau periksa dulu "
           u"dengan != null."),
      rule(uR"(^The method '(?<m>[^']+)' can't be unconditionally invoked because the receiver can be 'null'\.$)",
           u"Metode '{m}' tidak bisa dipanggil langsung karena nilainya bisa null — gunakan '?.' atau periksa dulu "
           u"dengan != null."),
      rule(uR"(^Unused import '(?<u>[^']+)'\.$)", u"Import '{u}' tidak dipakai."),
      rule(uR"(^Undefined name '(?<n>[^']+)'\. Try adding `import '(?<i>[^']+)';`\.$)",
           u"Nama '{n}' tidak dikenal — tambahkan `import '{i}';`."),
      rule(uR"(^Undefined name '(?<n>[^']+)'\. Try '(?<s>[^']+)'\.$)", u"Nama '{n}' tidak dikenal — mungkin '{s}'."),
      rule(uR"(^Undefined name '(?<n>[^']+)'\.$)", u"Nama '{n}' tidak dikenal."),
      rule(uR"(^The member '(?<m>[^']+)' isn't defined for the type '(?<t>[^']+)'\. Try '(?<s>[^']+)'\.$)",
           u"Anggota '{m}' tidak ada di tipe '{t}' — mungkin '{s}'."),
      rule(uR"(^The member '(?<m>[^']+)' isn't defined for the type '(?<t>[^']+)'\.$)",
           u"Anggota '{m}' tidak ada di tipe '{t}'."),
      rule(uR"(^The declaration '(?<n>[^']+)' isn't referenced\.$)", u"Deklarasi '{n}' tidak pernah dipakai."),
      rule(uR"(^The field '(?<n>[^']+)' isn't referenced\.$)", u"Field '{n}' tidak pernah dipakai."),
      rule(uR"(^A value of type '(?<a>[^']+)' can't be assigned to a variable of type '(?<b>[^']+)'\.$)",
           u"Nilai bertipe '{a}' tidak bisa ditugaskan ke variabel bertipe '{b}'."),
      rule(uR"(^A value of type '(?<a>[^']+)' can't be returned from a function declared to return '(?<b>[^']+)'\.$)",
           u"Nilai bertipe '{a}' tidak bisa dikembalikan oleh fungsi yang mengembalikan '{b}'."),
  };
  return rules;
}

// Order counts here, because some rules capture free text with ".+". "Nilai bertipe 'String' tidak
// cocok dengan anotasi tipe 'int'." fits the annotation rule and also the looser one right after
// it, which would carry the Indonesian words "Nilai" and "anotasi tipe" into the English result.
// Put a new quoted-name rule before any free-text rule that also accepts its sentence.
const QList<Rule>& idToEn() {
  static const QList<Rule> rules = [] {
    QList<Rule> r = {
        rule(uR"(^File '(?<u>[^']+)' tidak ditemukan di project ini — pastikan nama file benar atau buat file tersebut\.$)",
             u"File '{u}' is not in this project — check the name or create the file."),
        rule(uR"(^Tipe tidak cocok: operator '(?<o>[^']+)' tidak bisa dipakai untuk '(?<a>[^']+)' dan '(?<b>[^']+)'\.$)",
             u"Type mismatch: operator '{o}' can't be used for '{a}' and '{b}'."),
        rule(uR"(^Nilai bertipe '(?<a>[^']+)' tidak cocok dengan anotasi tipe '(?<b>[^']+)'\.$)",
             u"A value of type '{a}' doesn't match the type annotation '{b}'."),
        rule(uR"(^(?<l>.+) bertipe '(?<a>[^']+)' tidak cocok dengan (?<t>.+)\.$)", u"{l} of type '{a}' doesn't match {t}."),
        rule(uR"(^Penutup '(?<c>[^']+)' tanpa pembuka\.$)", u"Closing '{c}' without an opening."),
        rule(uR"(^Kurung tidak seimbang: '(?<o>[^']+)' dibuka tapi ditutup dengan '(?<c>[^']+)'\.$)",
             u"Unbalanced bracket: '{o}' opened but closed with '{c}'."),
        rule(uR"(^'(?<o>[^']+)' tidak ditutup\.$)", u"'{o}' is not closed."),
        rule(uR"(^Kemungkinan kurang tanda titik koma \(;\) di akhir baris ini\.$)",
             u"Possible missing semicolon (;) at the end of this line."),
        rule(uR"(^Nama '(?<n>[^']+)' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu\.$)",
             u"Unknown name '{n}' — check the spelling or declare it first."),
        rule(uR"(^Nilai variabel '(?<v>[^']+)' tidak pernah dipakai — hapus atau gunakan\.$)",
             u"The value of variable '{v}' is never used — remove or use it."),
        rule(uR"(^Nilai variabel '(?<v>[^']+)' di baris ini tidak pernah dibaca — hapus atau pakai nilainya\.$)",
             u"The value of variable '{v}' on this line is never read — remove it or use it."),
        rule(uR"(^Nilai '(?<l>[^']+)' \(desimal\) akan dipotong saat ditugaskan ke '(?<n>[^']+)' bertipe '(?<t>[^']+)'\.$)",
             u"The decimal value '{l}' will be truncated when assigned to '{n}' of type '{t}'."),
        rule(uR"(^Nilai bertipe '(?<a>[^']+)' tidak bisa ditugaskan ke variabel bertipe '(?<b>[^']+)'\.$)",
             u"A value of type '{a}' can't be assigned to a variable of type '{b}'."),
        rule(uR"(^Fungsi '(?<f>[^']+)' mengembalikan '(?<a>[^']+)' \(desimal\) tetapi tipe kembaliannya '(?<b>[^']+)' — nilai akan terpotong\.$)",
             u"Function '{f}' returns the decimal '{a}' but its declared return type is '{b}' — the value will be "
             u"truncated."),
        rule(uR"(^Fungsi '(?<f>[^']+)' mengembalikan nilai bertipe '(?<a>[^']+)' tetapi tipe kembaliannya '(?<b>[^']+)'\.$)",
             u"Function '{f}' returns a value of type '{a}' but its declared return type is '{b}'."),
        rule(uR"(^(?<l>.+) \(desimal\) akan dipotong saat diteruskan ke (?<t>.+)\.$)",
             u"{l} (decimal) will be truncated when passed to {t}."),
        rule(uR"(^Baris header blok \((?<f>[^)]+)\) diakhiri dengan titik dua \(:\)\.$)",
             u"Block header line ({f}) ends with a colon (:)."),
        rule(uR"(^Nama '(?<n>[^']+)' belum didefinisikan — periksa ejaannya atau buat variabelnya lebih dulu\.$)",
             u"Name '{n}' is not defined — check the spelling or declare it first."),
        rule(uR"(^Nama '(?<n>[^']+)' belum dideklarasikan — tambahkan di bagian var\.$)",
             u"Name '{n}' hasn't been declared — add it to the var section."),
        rule(uR"(^File terlalu panjang untuk diperiksa \(lebih dari 200\.000 karakter\)\.$)",
             u"File is too long to check (more than 200,000 characters)."),
    };
    // Written out by hand because its last words depend on a capture. "int('abc') akan error di
    // runtime: 'abc' bukan bilangan bulat." becomes "int('abc') will error at runtime: 'abc' is
    // not an integer.". The arguments use "*" instead of "+", so an empty one, as in int(''),
    // matches too.
    r.append(Rule{ecmaRegex(QString::fromUtf16(
                      uR"(^(?<fn>.+)\('(?<arg>[^']*)'\) akan error di runtime: '(?<arg2>[^']*)' bukan (?<kind>bilangan bulat|angka)\.$)")),
                  [](const QRegularExpressionMatch& m) -> QString {
                    // The pattern allows just two values for kind, so whatever is not "bilangan
                    // bulat" is "angka".
                    return fill(QStringLiteral("{fn}('{arg}') will error at runtime: '{arg2}' is not "), m) +
                           (m.captured(QStringLiteral("kind")) == QLatin1String("bilangan bulat") ? QStringLiteral("an integer")
                                                                                                 : QStringLiteral("a number")) +
                           QLatin1Char('.');
                  }});
    r.append(rule(uR"(^Fungsi beranotasi '(?<h>[^']+)' mengembalikan nilai bertipe '(?<a>[^']+)'\.$)",
                  u"The function annotated '{h}' returns a value of type '{a}'."));
    return r;
  }();
  return rules;
}

QString apply(const QString& message, const QList<Rule>& rules) {
  for (const Rule& r : rules) {
    // A rule whose match stops short of the end is passed over and the later rules still get their
    // turn. "Undefined name 'x'." plus a line break has 20 characters, the match ends at 19, and
    // the message is not translated.
    const QRegularExpressionMatch m = r.pattern.match(message);
    // "$" also matches before a final line break here; the rules mean the end.
    if (m.hasMatch() && m.capturedEnd() == message.size()) return r.build(m);
  }
  return message;
}

}  // namespace

namespace diagnostic_localizer {
QString toId(const QString& message) { return apply(message, enToId()); }
QString toEn(const QString& message) { return apply(message, idToEn()); }
// Asking for the count builds the list if nothing has been translated yet. The header states both
// counts in its comments, so a new rule means changing them there too.
int toIdRuleCount() { return static_cast<int>(enToId().size()); }
int toEnRuleCount() { return static_cast<int>(idToEn().size()); }
}  // namespace diagnostic_localizer

// The comparison is exact: "ID", "id-ID" and an empty code all select English. English text passes
// through toEn() untouched, since its patterns are worded in Indonesian.
QString localizeDiagnostic(const QString& message, const QString& languageCode) {
  return languageCode == QLatin1String("id") ? diagnostic_localizer::toId(message) : diagnostic_localizer::toEn(message);
}
