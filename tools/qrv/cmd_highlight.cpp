// qrv highlight: the code editor's syntax colouring of one file, one span a
// line: "LINE:COL-COL class text" (1-based line and columns, end exclusive).

#include "qrv_command.h"
#include "services/editing/editor_settings.h"
#include "services/editing/syntax_highlight.h"

namespace {

int runHighlight(const QStringList& input) {
  QStringList args = input;
  const auto lang = qrv::takeOption(args, QStringLiteral("--lang"));
  if (args.size() != 1) {
    qrv::err() << "error: give exactly one file\n";
    return 2;
  }
  static const QStringList keys = {"c",    "cpp",    "java",   "javascript", "js",
                                   "dart", "python", "pascal", "html"};
  // Without --lang the key comes from the file name. Either way it must pass the same list below,
  // so a file of another kind ends with 2 unless a language is named.
  QString key = lang ? lang->toLower() : languageFor(args.first());
  if (key == u"c++") key = QStringLiteral("cpp");
  if (!keys.contains(key)) {
    qrv::err() << "error: unknown language \"" << key << "\" (" << keys.join(u", ") << ")\n";
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args.first());
  if (!text) return 2;
  QString source = *text;
  // Line ends are unified before both the split and the highlighting, so the span positions and
  // the lines they index come from the same text and no line ends in a carriage return of such a
  // pair.
  source.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = source.split(u'\n');
  for (const TextSpan& t : highlightText(highlightModeForKey(key), source)) {
    const HighlightSpan& s = t.span;
    // Spans count from 0 and the output from 1: a span with start 4 and length 3 is printed as
    // 5-8, where 8 is the first column after it.
    qrv::out() << (t.line + 1) << ':' << (s.start + 1) << '-' << (s.start + s.length + 1) << ' ' << s.cls << ' '
               << lines[t.line].mid(s.start, s.length) << '\n';
  }
  return 0;
}

}  // namespace

QRV_SERVICE_COMMAND("highlight", "highlight FILE [--lang c|cpp|java|js|dart|python|pascal|html]",
                 "print the editor's syntax colouring of FILE: LINE:COL-COL class text", runHighlight);
