// qrv index --lang L FILE [--query Q --caret N|--at LINE:COL [--to NAME]]:
// the symbol index of a source file. Without a query: its declarations and
// references; with one, the answer of that query at the caret.
//   definition  the declaration meant at the caret
//   references  the declaration and every use
//   signature   the call open at the caret and the active argument
//   hover       the hover card
//   rename      the whole text with the symbol renamed (--to NAME)
//   explain     the Indonesian explanation

#include "qrv_command.h"
#include "services/intel/source_analysis.h"
#include "source_position.h"

namespace {

QString kindName(DartSymKind kind) {
  switch (kind) {
    case DartSymKind::function: return QStringLiteral("function");
    case DartSymKind::method: return QStringLiteral("method");
    case DartSymKind::klass: return QStringLiteral("class");
    case DartSymKind::variable: return QStringLiteral("variable");
    case DartSymKind::parameter: return QStringLiteral("parameter");
    case DartSymKind::property: return QStringLiteral("property");
    case DartSymKind::cStruct: return QStringLiteral("struct");
    case DartSymKind::cUnion: return QStringLiteral("union");
    case DartSymKind::cEnum: return QStringLiteral("enum");
    case DartSymKind::cTypedef: return QStringLiteral("typedef");
  }
  return QStringLiteral("symbol");
}

QString where(const QString& text, int offset) {
  const qrv::LineColumn at = qrv::lineColumnAt(text, offset);
  return QString::number(at.line) + QLatin1Char(':') + QString::number(at.column);
}

void printDecl(const QString& text, const DartSymDecl& d) {
  qrv::out() << "#" << d.id << " " << kindName(d.kind) << " " << d.name << " " << where(text, d.offset);
  if (!d.signature.isEmpty()) qrv::out() << "  " << d.signature;
  qrv::out() << "\n";
}

void printRef(const QString& text, const DartSymRef& r) {
  qrv::out() << r.name << " " << where(text, r.offset) << " -> " << (r.declId ? QLatin1Char('#') + QString::number(*r.declId) : QStringLiteral("?"))
             << "\n";
}

int runIndex(const QStringList& argsIn) {
  QStringList args = argsIn;
  const auto lang = qrv::takeLanguage(args);
  if (!lang) return 2;
  const auto query = qrv::takeOption(args, QStringLiteral("--query"));
  const auto to = qrv::takeOption(args, QStringLiteral("--to"));
  QStringList rest = args;
  // The caret options are read after the file, which they refer to.
  QStringList files;
  for (int i = 0; i < rest.size(); ++i) {
    if (rest[i] == QLatin1String("--caret") || rest[i] == QLatin1String("--at")) {
      ++i;
      continue;
    }
    files << rest[i];
  }
  if (files.size() != 1) {
    qrv::err() << "usage: qrv index --lang L FILE [--query definition|references|signature|hover|rename|explain "
                  "--caret N|--at LINE:COL [--to NAME]]"
               << Qt::endl;
    return 2;
  }
  const auto text = qrv::readFileOrComplain(files[0]);
  if (!text) return 1;
  const auto index = symbolIndexFor(*lang, *text);

  if (!query) {
    qrv::out() << "declarations:\n";
    for (const DartSymDecl& d : index->decls()) printDecl(*text, d);
    qrv::out() << "references:\n";
    for (const DartSymRef& r : index->refs()) printRef(*text, r);
    return 0;
  }
  const auto caret = qrv::takeCaret(args, *text);
  if (!caret) return 2;
  if (*query == QLatin1String("definition")) {
    const DartSymDecl* d = index->symbolAt(*caret);
    if (!d) {
      qrv::out() << "no symbol\n";
      return 1;
    }
    printDecl(*text, *d);
  } else if (*query == QLatin1String("references")) {
    const QList<DartSymRef> refs = index->referencesAt(*caret);
    if (refs.isEmpty()) {
      qrv::out() << "no symbol\n";
      return 1;
    }
    for (const DartSymRef& r : refs) printRef(*text, r);
  } else if (*query == QLatin1String("signature")) {
    const auto sig = index->signatureAt(*caret);
    if (!sig) {
      qrv::out() << "no call\n";
      return 1;
    }
    qrv::out() << sig->decl.signature << "  argument " << sig->activeParam << "  ( at " << where(*text, sig->openParenOffset) << "\n";
  } else if (*query == QLatin1String("hover")) {
    const auto hover = index->hoverAt(*caret);
    if (!hover) {
      qrv::out() << "no symbol\n";
      return 1;
    }
    qrv::out() << hover->title << "  (line " << hover->line << ")\n";
  } else if (*query == QLatin1String("rename")) {
    if (!to) {
      qrv::err() << "qrv: rename needs --to NAME" << Qt::endl;
      return 2;
    }
    const auto renamed = index->renameAt(*caret, *to);
    if (!renamed) {
      qrv::out() << "refused\n";
      return 1;
    }
    qrv::out() << *renamed;
  } else if (*query == QLatin1String("explain")) {
    qrv::out() << index->explainAt(*caret) << "\n";
  } else {
    qrv::err() << "qrv: unknown query " << *query << Qt::endl;
    return 2;
  }
  return 0;
}

}  // namespace

QRV_COMMAND("index", "index --lang L FILE [--query Q --caret N|--at L:C]",
            "symbol index of a C, C++, Python or Pascal file and its queries", runIndex);
