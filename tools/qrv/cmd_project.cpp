// qrv project: the workspace's projects from the shell — list, create, the
// files of one, the prompts of a source, and a whole run through the
// interactive re-run loop with the input lines given.


#include "qrv_command.h"
#include "services/projects/interactive_run.h"
#include "services/projects/project_rules.h"
#include "services/projects/project_storage.h"
#include "services/projects/run_plan.h"
#include "services/projects/stdin_prompts.h"
#include "services/runners/isolate_runner.h"

namespace {

using namespace projects;

// Serves each verb with a function of its own over the project storage, with runProjectCommand
// choosing between them. run is the long path: the project's files become a map, the map becomes a
// plan, and the plan is run again and again with the input gathered so far until the program stops
// asking or the lines given run out. Messages about wrong use go to the error stream with exit
// code 2.
int usage() {
  qrv::err() << "usage: qrv project list | create NAME --lang L | files NAME | prompts FILE | "
                "run NAME [--input LINE]...\n";
  return 2;
}

// The names are sorted here, so the output does not depend on the order the storage gives. A
// project without a stored language is listed as dart.
int listProjects() {
  ProjectStorage store;
  QStringList names = store.listProjects();
  names.sort();
  for (const QString& name : names)
    qrv::out() << name << "\t" << store.getProjectLanguage(name).value_or(QStringLiteral("dart")) << "\n";
  return 0;
}

int createProject(QStringList args) {
  const QString lang = qrv::takeOption(args, QStringLiteral("--lang")).value_or(QStringLiteral("dart"));
  if (args.size() != 1 || !isWorkspaceLanguage(lang)) {
    qrv::err() << "error: give one NAME and --lang dart|c|cpp|python|pascal\n";
    return 2;
  }
  // The project is created under the slug, not the name as typed, and a name may leave nothing
  // after that step. This is why the slug is checked for being empty and printed at the end.
  const QString name = slug(args.first());
  if (name.isEmpty()) {
    qrv::err() << "error: the name gives an empty project name\n";
    return 2;
  }
  if (!ProjectStorage().createProject(name, lang)) {
    qrv::err() << "error: project \"" << name << "\" exists or cannot be created\n";
    return 1;
  }
  qrv::out() << name << "\n";
  return 0;
}

int listFiles(const QStringList& args) {
  if (args.size() != 1) return usage();
  ProjectStorage store;
  if (!store.getProjectDir(args.first())) {
    qrv::err() << "error: no project \"" << args.first() << "\"\n";
    return 1;
  }
  QStringList files = store.listFiles(args.first());
  files.sort();
  // Without an entry file this is an empty string, so no listed name gets the entry mark.
  const QString entry = store.getEntryFile(args.first()).value_or(QString());
  for (const QString& f : files)
    if (isSupportedFilename(f)) qrv::out() << f << (f == entry ? "\tentry" : "") << "\n";
  return 0;
}

int printPrompts(const QStringList& args) {
  if (args.size() != 1) return usage();
  const auto text = qrv::readFileOrComplain(args.first());
  if (!text) return 2;
  // The extension alone picks the extractor; the content is not examined to find the language.
  const QString ext = fileExt(args.first());
  QStringList prompts;
  if (ext == u"dart") prompts = extractDartPrompts(*text);
  else if (ext == u"py") prompts = extractPythonPrompts(*text);
  else if (ext == u"pas" || ext == u"pp") prompts = extractPascalPrompts(*text);
  else if (isCFamilyExt(ext)) prompts = extractCPrompts(*text);
  else {
    qrv::err() << "error: " << unsupportedFileLine() << "\n";
    return 2;
  }
  for (const QString& p : prompts) qrv::out() << p << "\n";
  return 0;
}

int runProject(QStringList args) {
  // The input lines are taken out first, so that the project's name is the one argument left.
  QStringList inputs = qrv::takeAll(args, QStringLiteral("--input"));
  if (args.size() != 1) return usage();
  const QString project = args.first();
  ProjectStorage store;
  if (!store.getProjectDir(project)) {
    qrv::err() << "error: no project \"" << project << "\"\n";
    return 1;
  }
  // The map is built from the listed names and a callback that reads each file from the storage,
  // so planning needs no access to the folder.
  const FileMap files = buildFileMap(store.listFiles(project), {},
                                     [&](const QString& f) { return store.readFile(project, f); });
  const RunPlan plan = planProjectRun(files, store.getEntryFile(project));
  // A plan of kind none has nothing to run; its own line says why.
  if (plan.kind == RunKind::none) {
    qrv::out() << plan.errorLine << "\n";
    return 1;
  }
  InteractiveRun run(plan.prompts);
  // Each pass starts the program from the beginning with the input known so far. feed() takes the
  // pass's text and whether the program wanted more, and gives the next step. A question has to be
  // met with answer() or cancel() before the loop tests the step again.
  while (run.step() == InteractiveRun::Step::run) {
    // The input is read before feed() and answer() can change the state, so the pass line below
    // shows what this pass really ran with.
    const auto input = run.input();
    const RunnerResult result = runPlanBlocking(plan, input);
    const auto step = run.feed(result.text, InteractiveRun::wantsInput(result));
    // Line ends in the input are written as \n to keep the pass line whole, and a final line end
    // is added to the output only if it has none.
    qrv::out() << "== pass " << run.passes() << " input: "
               << (input ? QStringLiteral("\"") + QString(*input).replace(u'\n', QStringLiteral("\\n")) + u'"'
                         : QStringLiteral("(none)"))
               << "\n"
               << run.shownText() << (run.shownText().endsWith(u'\n') ? "" : "\n");
    if (step == InteractiveRun::Step::ask) {
      const QString label = labelForPrompt(run.question(), run.shownText().split(u'\n'));
      qrv::out() << "== label: \"" << label << "\"\n";
      // Each question uses up one --input line. With a single line given, the first question gets
      // it and a second one cancels the run, which still returns 0.
      if (inputs.isEmpty()) {
        qrv::out() << "== no more input: stopped\n";
        run.cancel();
      } else {
        run.answer(inputs.takeFirst());
      }
    }
  }
  return 0;
}

int runProjectCommand(const QStringList& input) {
  QStringList args = input;
  if (args.isEmpty()) return usage();
  const QString verb = args.takeFirst();
  if (verb == u"list") return listProjects();
  if (verb == u"create") return createProject(args);
  if (verb == u"files") return listFiles(args);
  if (verb == u"prompts") return printPrompts(args);
  if (verb == u"run") return runProject(args);
  return usage();
}

}  // namespace

QRV_CORE_COMMAND("project", "project list | create NAME --lang L | files NAME | prompts FILE | run NAME [--input LINE]...",
                 "the workspace's projects: list, create, files, input prompts, a run through the re-run loop",
                 runProjectCommand);
