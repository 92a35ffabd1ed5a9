#pragma once
// The built-in teaching content: the tutorials and the example programs,
// read from the files of src/data (a Qt resource of the engine, ":/data"),
// or from a folder on disk with the same layout (the content check, tests).
// README.md beside this file gives the layout and the rules of the files.
//
// Nothing is read when the application starts: each language's tutorial and
// example set is built on its first use, then shared read-only for the rest
// of the run (the references stay valid as long as the repository).
// Everything that could not be read is kept as a problem line
// ("path:line: message") beside what could; the content check fails on them.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "models/code_example.h"
#include "models/tutorial.h"

namespace content {

// What a program prints for a given input: the whole standard input and the
// console text, as the runners give it back.
struct RunRecord {
  bool present = false;
  QString stdinText;     // each input line ends with "\n"; "" when none
  QStringList output;    // the console text line by line
  // The program draws random numbers: `output` lists the lines it prints
  // whatever the draw, in order, and others may stand between them.
  bool random = false;
  // The program is left unfinished on purpose and stops on this name (a
  // starter that calls the function the learner is to write): the runner's
  // console ends with its error line, and a real compiler refuses it for
  // that name alone.
  QString fails;
  // The console text: the lines joined with line feeds. Runners differ in
  // whether a text ends with a line feed (Dart's never does), so a record
  // leaves it out and comparisons ignore one there.
  QString consoleText() const;
  // Whether a runner's console text is what the record says (for a random
  // program: holds its lines, in order).
  bool matches(const QString& console, QString* why = nullptr) const;
  bool operator==(const RunRecord&) const = default;
};

struct ProgramFile {
  QString path;   // relative to the content root; empty for a program made from a starter
  QString text;   // the source
  RunRecord run;
};

struct LessonFiles {
  int line = 0;              // the lesson's line in tutorial.json
  QString explanationPath;   // relative to the content root
  ProgramFile code;
  int example = 0;           // the code is this example (1-based) of the language's set; 0: its own file
};

struct ChallengeFiles {
  int line = 0;
  ProgramFile starter;
};

struct PhaseFiles {
  int line = 0;
  QList<LessonFiles> lessons;
  QList<ChallengeFiles> challenges;
  QList<int> questionLines;
};

struct Tutorial {
  QString lang;   // the folder: "dart", "python", "c", "cpp", "pascal"
  QString path;   // "tutorials/<lang>/tutorial.json"
  bool exists = false;
  QList<DartPhase> phases;
  QList<PhaseFiles> files;   // beside `phases`, index for index
  QStringList problems;
};

struct ExampleFiles {
  int line = 0;
  ProgramFile program;
  QString starterProject;   // the program is the language's starter for this project name
};

struct ExampleSet {
  QString lang;   // the folder: "dart", "python", "c", "pascal"
  QString path;   // "examples/<lang>/examples.json"
  bool exists = false;
  QList<CodeExample> examples;
  QList<ExampleFiles> files;   // beside `examples`
  QStringList problems;
};

class ContentRepository {
 public:
  // `root`: ":/data" for the built-in content, or a folder with its layout.
  explicit ContentRepository(QString root);
  ~ContentRepository();
  ContentRepository(const ContentRepository&) = delete;
  ContentRepository& operator=(const ContentRepository&) = delete;

  // The content compiled into the application.
  static const ContentRepository& builtIn();

  const QString& root() const { return root_; }

  // The tutorial folder a language key reads: "python", "c", "cpp",
  // "pascal" their own; any other key Dart's.
  static QString tutorialFolder(const QString& key);
  // The example folder: "c" for C and C++, "python", "pascal"; any other key "dart".
  static QString examplesFolder(const QString& key);

  // Built on first use, then the same object for the repository's life.
  const Tutorial& tutorial(const QString& key) const;
  const ExampleSet& examples(const QString& key) const;

  // The folders present, in the order dart, python, c, cpp, pascal.
  QStringList tutorialFolders() const;
  QStringList exampleFolders() const;

  // A content file as text: UTF-8 only; nullopt (and `error` set) when it is
  // missing or not valid UTF-8.
  std::optional<QString> readText(const QString& path, QString* error = nullptr) const;

  // How many tutorials and example sets all repositories have built since
  // the process started (start-up must build none).
  static int buildCount();

 private:
  struct Cache;
  QString root_;
  std::unique_ptr<Cache> cache_;
};

// The lists by the names the teaching content gives them, from the built-in
// repository (empty while a language has no content).
const QList<DartPhase>& dartTutorialPhases();
const QList<DartPhase>& pythonTutorialPhases();
const QList<DartPhase>& cTutorialPhases();
const QList<DartPhase>& cppTutorialPhases();
const QList<DartPhase>& pascalTutorialPhases();
QList<DartExample> dartExamples();
const QList<CodeExample>& cExamples();
const QList<CodeExample>& pythonExamples();
const QList<CodeExample>& pascalExamples();

}  // namespace content
