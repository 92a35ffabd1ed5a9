// qrv complete --lang dart|python|c|cpp|pascal|js FILE --caret N|--at LINE:COL
// [--force] [--json]: the completion the editor would offer at the caret.
//
//   replaceStart 42
//   1.5 function print()  built-in  insert "print()" caret 6

#include <nlohmann/json.hpp>

#include "qrv_command.h"
#include "services/intel/completion.h"
#include "source_position.h"

namespace {

// The switch has no default, so a compiler can warn when a new kind is added without a name. The
// return after it covers values outside the enum.
QString kindName(SuggestionKind k) {
  switch (k) {
    case SuggestionKind::keyword: return QStringLiteral("keyword");
    case SuggestionKind::snippet: return QStringLiteral("snippet");
    case SuggestionKind::member: return QStringLiteral("member");
    case SuggestionKind::import: return QStringLiteral("import");
    case SuggestionKind::type: return QStringLiteral("type");
    case SuggestionKind::variable: return QStringLiteral("variable");
    case SuggestionKind::function: return QStringLiteral("function");
    case SuggestionKind::class_: return QStringLiteral("class");
  }
  return QStringLiteral("?");
}

// Line breaks and quotes shown escaped, so every item stays on one line.
QString quoted(const QString& s) {
  QString out = s;
  // Backslashes must be doubled first. If quotes or line breaks went first, the backslashes they
  // add would be doubled as well. A text of a"b comes out as "a\"b".
  out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\"")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  return QLatin1Char('"') + out + QLatin1Char('"');
}

// Returns 2 for bad arguments and 1 for a file that cannot be read. An empty list of suggestions
// is still a success.
int runComplete(const QStringList& argsIn) {
  QStringList args = argsIn;
  const auto lang = qrv::takeOption(args, QStringLiteral("--lang"));
  const bool force = qrv::takeFlag(args, QStringLiteral("--force"));
  const bool json = qrv::takeFlag(args, QStringLiteral("--json"));
  // Both names for JavaScript are accepted, and the chosen one is handed to the engine unchanged.
  static const QStringList languages = {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"),
                                        QStringLiteral("cpp"), QStringLiteral("pascal"), QStringLiteral("js"),
                                        QStringLiteral("javascript")};
  if (!lang || !languages.contains(*lang)) {
    qrv::err() << "qrv: --lang must be dart, python, c, cpp, pascal or js" << Qt::endl;
    return 2;
  }
  if (args.isEmpty()) {
    qrv::err() << "usage: qrv complete --lang L FILE --caret N|--at LINE:COL [--force] [--json]" << Qt::endl;
    return 2;
  }
  // The named options are gone by now but --caret or --at is still in the list, so FILE has to
  // stand before it: the first argument left is taken as the path.
  const QString path = args.takeFirst();
  const auto text = qrv::readFileOrComplain(path);
  if (!text) return 1;
  // The caret is read after the file because LINE:COL can be turned into an offset only with the
  // text at hand.
  const auto caret = qrv::takeCaret(args, *text);
  if (!caret) return 2;
  if (!args.isEmpty()) {
    qrv::err() << "qrv: unexpected argument " << args.first() << Qt::endl;
    return 2;
  }
  CompletionContext ctx;
  ctx.text = *text;
  ctx.caret = *caret;
  ctx.language = *lang;
  ctx.force = force;
  const CompletionResult r = AutocompleteService::engine().complete(ctx);
  if (json) {
    // ordered_json keeps keys in the order they are added, so the output reads the same from run
    // to run.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const CompletionItem& i : r.items) {
      nlohmann::ordered_json item{{"label", i.label.toStdString()}, {"kind", kindName(i.kind).toStdString()}, {"score", i.score}};
      // An optional value that is absent is written as null instead of being left out, so a reader
      // of the JSON finds the same keys in each item. The same holds for insertText and
      // caretOffset.
      item["detail"] = i.detail ? nlohmann::ordered_json(i.detail->toStdString()) : nlohmann::ordered_json();
      item["insertText"] = i.insertText ? nlohmann::ordered_json(i.insertText->toStdString()) : nlohmann::ordered_json();
      item["caretOffset"] = i.caretOffset ? nlohmann::ordered_json(*i.caretOffset) : nlohmann::ordered_json();
      nlohmann::ordered_json imports = nlohmann::ordered_json::array();
      for (const QString& u : i.imports) imports.push_back(u.toStdString());
      item["imports"] = imports;
      items.push_back(item);
    }
    nlohmann::ordered_json all{{"replaceStart", r.replaceStart}, {"items", items}};
    qrv::out() << QString::fromStdString(all.dump(2)) << "\n";
    return 0;
  }
  qrv::out() << "replaceStart " << r.replaceStart << "\n";
  // Items keep the engine's order. The score is rounded to one decimal here, so 1.46 shows as 1.5,
  // while --json gives the full value. Optional parts that are absent are simply left off the
  // line.
  for (const CompletionItem& i : r.items) {
    qrv::out() << QString::number(i.score, 'f', 1) << " " << kindName(i.kind) << " " << i.label;
    if (i.detail) qrv::out() << "  " << *i.detail;
    // Only the inserted text is quoted, since a snippet may span several lines.
    if (i.insertText) qrv::out() << "  insert " << quoted(*i.insertText);
    if (i.caretOffset) qrv::out() << " caret " << *i.caretOffset;
    if (!i.imports.isEmpty()) qrv::out() << "  imports " << i.imports.join(QLatin1Char(','));
    qrv::out() << "\n";
  }
  return 0;
}

}  // namespace

QRV_COMMAND("complete", "complete --lang L FILE --caret N|--at LINE:COL [--force] [--json]",
            "completion at a caret of a Dart, Python, C, C++, Pascal or JavaScript file", runComplete);
