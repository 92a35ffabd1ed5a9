// qrv code-run: the workbench's run of edited code. The questions it would
// ask are answered from --input in order (none left: cancelled); each
// question and the final console are printed.
#include <QEventLoop>
#include <deque>

#include "controllers/desktop/edited_code_runner.h"
#include "qrv_command.h"
#include "services/projects/program_runners.h"
#include "services/translation/target_lang.h"

namespace {

// The exit code tells whether the run could be set up: 2 for bad arguments, 1 for an unreadable
// file. A program that fails while running still gives 0, and its console text tells the story.
int runCodeRun(const QStringList& argsIn) {
  QStringList args = argsIn;
  const QStringList inputs = qrv::takeAll(args, QStringLiteral("--input"));
  if (args.size() != 2) {
    qrv::err() << "usage: qrv code-run dart|python|c|cpp|pascal FILE [--input TEXT ...]\n";
    return 2;
  }
  const TargetLang lang = targetLangFromName(args[0]);
  // Turning the language back into its name catches a name that was not recognised, whatever
  // targetLangFromName returned for it. The list then turns away known languages that cannot be
  // run here.
  if (targetLangName(lang) != args[0] ||
      !QList<TargetLang>{TargetLang::dart, TargetLang::python, TargetLang::c, TargetLang::cpp, TargetLang::pascal}
           .contains(lang)) {
    qrv::err() << "qrv: code-run runs dart, python, c, cpp or pascal, not " << args[0] << "\n";
    return 2;
  }
  const std::optional<QString> code = qrv::readFileOrComplain(args[1]);
  if (!code) return 1;

  EditedCodeRunner runner(ProgramRunners::real());
  std::deque<QString> answers(inputs.begin(), inputs.end());
  // Questions use up the inputs from the front. With --input 3 --input 4, the third question finds
  // the queue empty and gets nullopt, which counts as cancelled.
  runner.ask = [&answers](const QString& text, EditedCodeRunner::Answer answer) {
    auto& o = qrv::out();
    if (answers.empty()) {
      o << "? " << text << " -> cancelled\n";
      answer(std::nullopt);
      return;
    }
    const QString a = answers.front();
    answers.pop_front();
    o << "? " << text << " -> " << a << "\n";
    answer(a);
  };
  runner.emptyCode = [] { qrv::out() << "(empty code: nothing runs)\n"; };
  QEventLoop loop;
  bool shown = false;
  QObject::connect(&runner, &EditedCodeRunner::finished, [&shown](const QString& text) {
    // Set even when the text is empty, so an empty console differs from a run that never reported
    // one.
    shown = true;
    qrv::out() << "--- console\n" << text << (text.endsWith(u'\n') || text.isEmpty() ? "" : "\n");
  });
  QObject::connect(&runner, &EditedCodeRunner::runningChanged, &loop, [&loop](bool running) {
    if (!running) loop.quit();
  });
  runner.run(*code, lang);
  // The run may already be over when run() returns. Its quit() would then have come before exec()
  // and been lost, and the loop would wait forever, hence the test.
  if (runner.isRunning()) loop.exec();
  if (!shown) qrv::out() << "--- console unchanged\n";
  return 0;
}

}  // namespace

QRV_COMMAND("code-run", "code-run dart|python|c|cpp|pascal FILE [--input TEXT ...]",
            "run edited code as the workbench's Code tab does, answering its questions from --input", runCodeRun);
