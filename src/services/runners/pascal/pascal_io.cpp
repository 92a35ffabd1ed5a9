#include "services/runners/pascal/pascal_io.h"

#include <QRegularExpression>
#include <algorithm>

#include "services/core/numbers.h"
#include "services/runners/pascal/pascal_nodes.h"

namespace pascal {

QStringList splitInput(const QString& text) {
  if (text.isEmpty()) return {};
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  // A final line break ends the last line, as a console's Enter does; an
  // empty line before it is still a line.
  if (t.endsWith(u'\n')) t.chop(1);
  return t.split(u'\n');
}

// ------------------------------------------------------------ input

namespace {

// One piece of input as a value of type `t`.
Value parseInput(const QString& piece, DT t) {
  const QString s = piece.trimmed();
  switch (t) {
    case DT::integer:
      if (const auto i = qv::parseInt64(s)) return Value::ofInt(wrap32(*i));
      raise(QStringLiteral("Nilai input '") + s + QStringLiteral("' bukan bilangan bulat (integer)."));
    case DT::real:
      if (isDecimalReal(s))
        if (const auto d = qv::parseReal(s)) return Value::ofReal(*d);
      raise(QStringLiteral("Nilai input '") + s + QStringLiteral("' bukan bilangan real."));
    case DT::char_: return Value::ofText(s.left(1));
    case DT::boolean: {
      const QString w = s.toLower();
      if (w == QLatin1String("true") || w == QLatin1String("t") || w == QLatin1String("1")) return Value::ofBool(true);
      if (w == QLatin1String("false") || w == QLatin1String("f") || w == QLatin1String("0")) return Value::ofBool(false);
      raise(QStringLiteral("Nilai input '") + s + QStringLiteral("' bukan boolean (true/false)."));
    }
    case DT::string: return Value::ofText(piece);
  }
  return {};
}

// What a read past the end gives when the input is closed: end of file.
Value atEndOfFile(DT t) {
  if (t == DT::char_) return Value::ofText(QString(QChar(26)));
  return defaultValue(t);
}

[[noreturn]] void raiseUndeclared(const QString& name) {
  raise(QStringLiteral("Variabel '") + name +
        QStringLiteral("' belum dideklarasikan. Tambahkan deklarasi di bagian var, misalnya: var ") + name +
        QStringLiteral(": integer;"));
}

struct ReadStmt : XS {
  std::vector<ReadTarget> targets;
  bool wholeLines = true;

  void store(Ctx& c, const ReadTarget& t, Value v) {
    if (!t.declared) raiseUndeclared(t.name);
    *t.var->slot(c) = std::move(v);
  }

  // The next line (or the rest of one a read began); false at end of input
  // when the input is closed.
  bool takeLine(Ctx& c, QString& line) {
    if (c.inLine) {
      line = c.rest;
      c.inLine = false;
      c.rest.clear();
      return true;
    }
    if (c.inputPos < c.inputLines.size()) {
      line = c.inputLines[c.inputPos++];
      return true;
    }
    if (!c.stdinClosed) throw InputExhausted{};
    return false;
  }

  // Makes sure a line is under way for read; false at the closed end.
  bool beginLine(Ctx& c) {
    if (c.inLine) return true;
    QString line;
    if (!takeLine(c, line)) return false;
    c.rest = line;
    c.inLine = true;
    return true;
  }

  Flow readLines(Ctx& c) {
    QString line;
    if (targets.empty()) {
      if (c.inLine) {
        c.inLine = false;
        c.rest.clear();
      } else if (c.inputPos < c.inputLines.size()) {
        ++c.inputPos;
      }
      return Flow::normal;
    }
    if (!takeLine(c, line)) {
      for (const ReadTarget& t : targets) store(c, t, atEndOfFile(t.type));
      return Flow::normal;
    }
    if (targets.size() == 1) {
      const ReadTarget& t = targets[0];
      if (!t.declared) raiseUndeclared(t.name);
      store(c, t, parseInput(line, t.type));
      return Flow::normal;
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString trimmed = line.trimmed();
    const QStringList pieces = trimmed.isEmpty() ? QStringList() : trimmed.split(blanks);
    for (size_t i = 0; i < targets.size(); ++i) {
      const ReadTarget& t = targets[i];
      if (!t.declared) raiseUndeclared(t.name);
      store(c, t, parseInput(qsizetype(i) < pieces.size() ? pieces[qsizetype(i)] : QString(), t.type));
    }
    return Flow::normal;
  }

  Flow readPieces(Ctx& c) {
    for (const ReadTarget& t : targets) {
      if (!t.declared) raiseUndeclared(t.name);
      if (t.type == DT::string) {  // the rest of the line; the line end stays
        if (!beginLine(c)) {
          store(c, t, atEndOfFile(t.type));
          continue;
        }
        store(c, t, Value::ofText(c.rest));
        c.rest.clear();
        continue;
      }
      if (t.type == DT::char_) {  // one character; at the line end, the line end itself
        if (!beginLine(c)) {
          store(c, t, atEndOfFile(t.type));
          continue;
        }
        if (c.rest.isEmpty()) {
          c.inLine = false;
          store(c, t, Value::ofText(QStringLiteral("\n")));
        } else {
          store(c, t, Value::ofText(c.rest.left(1)));
          c.rest.remove(0, 1);
        }
        continue;
      }
      // A number: blanks and line ends are skipped, then one piece is taken.
      bool found = false;
      for (;;) {
        if (!beginLine(c)) break;
        qsizetype k = 0;
        while (k < c.rest.size() && c.rest[k].isSpace()) ++k;
        if (k == c.rest.size()) {
          c.inLine = false;
          c.rest.clear();
          continue;
        }
        qsizetype e = k;
        while (e < c.rest.size() && !c.rest[e].isSpace()) ++e;
        const QString piece = c.rest.mid(k, e - k);
        c.rest.remove(0, e);
        store(c, t, parseInput(piece, t.type));
        found = true;
        break;
      }
      if (!found) store(c, t, atEndOfFile(t.type));
    }
    return Flow::normal;
  }

  Flow exec(Ctx& c) override { return wholeLines ? readLines(c) : readPieces(c); }
};

}  // namespace

XSP makeReadln(std::vector<ReadTarget> targets, bool wholeLines) {
  auto s = std::make_unique<ReadStmt>();
  s->targets = std::move(targets);
  s->wholeLines = wholeLines;
  return s;
}

// ------------------------------------------------------------ output

QString formatForWrite(const Value& v, const std::int64_t* decimals, const std::int64_t* width) {
  QString text;
  if (v.k == VK::real) text = decimals ? fmtFixed(v.d, int(std::clamp<std::int64_t>(*decimals, -1, 64))) : fmtReal(v.d);
  else text = strOf(v);
  if (!width || *width < 1 || text.size() >= *width) return text;
  // Wider than the output may ever grow is as good as the cap.
  const qsizetype w = qsizetype(std::min<std::int64_t>(*width, kRunnerOutputCap + 1));
  const QString pad(w - text.size(), u' ');
  return v.k == VK::text ? text + pad : pad + text;
}

namespace {

std::int64_t toIntRole(const Value& v, const char* role) {
  if (v.k == VK::integer) return v.i;
  if (v.k == VK::real) return realToInt(std::trunc(v.d));
  if (v.k == VK::text)
    if (const auto i = qv::parseInt64(v.text().trimmed()); i && !v.text().trimmed().startsWith(QLatin1String("0x")))
      return *i;
  raise(QStringLiteral("Nilai ") + QLatin1String(role) + QStringLiteral(" harus bilangan bulat (") + describeVal(v) +
        QStringLiteral(")."));
}

struct WriteStmt : XS {
  std::vector<WriteItem> items;
  bool newline = false;

  // Each argument is written as soon as it is evaluated, so what a function
  // called in a later argument prints comes after the earlier arguments.
  Flow exec(Ctx& c) override {
    QString text;
    for (WriteItem& it : items) {
      if (!it.width && !it.decimals) {
        // Whole before it is written: a call inside may print too.
        text.clear();
        it.value->appendText(c, text);
        c.out += text;
      } else {
        const Value v = it.value->eval(c);
        std::int64_t w = 0, d = 0;
        if (it.width) w = toIntRole(it.width->eval(c), "lebar");
        if (it.decimals) d = toIntRole(it.decimals->eval(c), "desimal");
        c.out += formatForWrite(v, it.decimals ? &d : nullptr, it.width ? &w : nullptr);
      }
      c.checkOutput();
    }
    if (newline) c.out += u'\n';
    c.checkOutput();
    return Flow::normal;
  }
};

}  // namespace

XSP makeWrite(std::vector<WriteItem> items, bool newline) {
  auto s = std::make_unique<WriteStmt>();
  s->items = std::move(items);
  s->newline = newline;
  return s;
}

}  // namespace pascal
