// qrv mobile-code: the code the phone screen's code sheet shows for a chart —
// generated in one language, with the narrower indentation — and, with
// --spans, the sheet's colouring, token by token.
#include "controllers/mobile/mobile_code_text.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/translation/code_generator.h"

namespace {

int runMobileCode(const QStringList& argsIn) {
  QStringList args = argsIn;
  const bool spans = qrv::takeFlag(args, QStringLiteral("--spans"));
  if (args.size() != 2) {
    qrv::err() << "usage: qrv mobile-code LANG FILE [--spans]   (LANG: dart, python, c, cpp, pascal, ...)\n";
    return 2;
  }
  std::optional<TargetLang> lang;
  for (TargetLang l : kAllTargetLangs)
    if (targetLangName(l) == args[0]) lang = l;
  if (!lang) {
    QStringList names;
    for (TargetLang l : kAllTargetLangs) names << targetLangName(l);
    qrv::err() << "qrv mobile-code: no language \"" << args[0] << "\"; one of: " << names.join(", ") << "\n";
    return 2;
  }
  FlowchartModel model;
  if (!qrv::loadFlowchartFile(args[1], model, false)) return 1;
  const QString code = mobileIndentCode(generateCode(model, *lang), *lang);
  if (!spans) {
    qrv::out() << code;
    return 0;
  }
  // line:column class text, for every token but white space.
  int line = 1, column = 1;
  qsizetype at = 0;
  for (const MobileCodeSpan& s : mobileSyntaxSpans(code, *lang)) {
    for (; at < s.start; ++at) {
      if (code[at] == u'\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    const QString text = code.mid(s.start, s.length);
    if (!text.trimmed().isEmpty())
      qrv::out() << line << ":" << column << "\t" << mobileTokenClassName(s.cls) << "\t"
                 << QString(text).replace(u'\n', QStringLiteral("⏎")) << "\n";
  }
  return 0;
}

}  // namespace

QRV_COMMAND("mobile-code", "mobile-code LANG FILE [--spans]",
            "print the phone screen's code sheet for a chart (narrow indentation; --spans: its colouring)",
            runMobileCode);
