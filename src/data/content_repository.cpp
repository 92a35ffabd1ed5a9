/*
 * Turns the JSON and program files under one root folder into tutorials and example sets, built on
 * first request and then kept. A request maps its key to a folder, locks the cache and returns the
 * slot if it is filled. Otherwise the file is read, decoded, parsed and walked entry by entry; a
 * lesson that names an example pulls in the example set under the same lock. A bad entry does not
 * stop the build: it becomes a "path:line: message" in the result, its line found by a separate
 * walk over the text. Recorded runs are read along the way.
 */
#include "data/content_repository.h"

#include <QFile>
#include <QHash>
#include <QRecursiveMutex>
#include <QMutexLocker>
#include <QStringDecoder>
#include <atomic>
#include <map>

#include "services/core/json.h"
#include "services/projects/starters.h"

namespace content {

namespace {

// Shared by all repositories, each of which has its own mutex, hence atomic. It goes up once for
// each file found and built; cached results and absent files do not count.
std::atomic<int> gBuilds{0};

const QStringList& tutorialOrder() {
  static const QStringList order = {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"),
                                    QStringLiteral("cpp"), QStringLiteral("pascal")};
  return order;
}

// ---- Where a value stands in a JSON file ------------------------------------------

// The line each value of a (valid) JSON text starts on, by its pointer
// ("/phases/0/lessons/2"), so that problems can name their line.
class JsonLines {
 public:
  explicit JsonLines(const QByteArray& text) : s_(text) { value(QString()); }
  int line(const QString& pointer) const { return lines_.value(pointer, 1); }

 private:
  bool more() const { return pos_ < s_.size(); }
  char peek() const { return more() ? s_[pos_] : '\0'; }
  // The only place that counts lines. That is enough because valid JSON has no raw line feed
  // inside a string, and the scan over numbers and words stops before one.
  void blanks() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) {
      if (peek() == '\n') ++line_;
      ++pos_;
    }
  }
  // Returns the text between the quotes with its escapes left as written. A backslash is taken
  // together with the byte after it, so an escaped quote does not end the string.
  QString string() {
    QByteArray out;
    ++pos_;  // the opening quote
    while (more() && peek() != '"') {
      if (peek() == '\\' && pos_ + 1 < s_.size()) out += s_[pos_++];
      out += s_[pos_++];
    }
    ++pos_;
    return QString::fromUtf8(out);
  }
  void value(const QString& pointer) {
    blanks();
    lines_.insert(pointer, line_);
    const char c = peek();
    if (c == '{' || c == '[') {
      const bool object = c == '{';
      ++pos_;
      blanks();
      // An empty object or array has to leave here, as the loop below expects at least one member.
      if (peek() == (object ? '}' : ']')) {
        ++pos_;
        return;
      }
      // An object replaces the index by its key; an array uses it as the pointer's last part. The
      // more() test ends the loop if the text runs out.
      for (int index = 0; more(); ++index) {
        blanks();
        QString key = QString::number(index);
        if (object) {
          key = string();
          blanks();
          ++pos_;  // ':'
        }
        value(pointer + u'/' + key);
        blanks();
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        ++pos_;  // '}' or ']'
        return;
      }
      return;
    }
    // Strings get their own scan, since a comma or bracket inside one must not end the value.
    // Other scalars run up to the next delimiter, which is left for the caller to read.
    if (c == '"') {
      string();
      return;
    }
    while (more() && !QByteArrayView(",]} \t\r\n").contains(peek())) ++pos_;
  }

  const QByteArray& s_;
  qsizetype pos_ = 0;
  int line_ = 1;
  QHash<QString, int> lines_;
};

// ---- Reading one file ------------------------------------------------------------

// Collects what a file could not give, as "path:line: message".
struct Problems {
  QString path;
  const JsonLines* lines = nullptr;
  QStringList* out = nullptr;
  void add(const QString& pointer, const QString& message) const {
    out->append(path + u':' + QString::number(lines ? lines->line(pointer) : 1) + QStringLiteral(": ") + message);
  }
};

QString pointerOf(const QString& base, const char* key) { return base + u'/' + QLatin1String(key); }

// A text field, or a list of lines joined with line feeds.
QString textOrLines(const Json& object, const char* key, const QString& pointer, const Problems& problems) {
  // An absent or null field is simply empty and no problem. ["a", "b"] gives "a\nb", with no line
  // feed at the end. One entry that is not a text discards the whole list, and the problem is put
  // on the field's line.
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_array()) {
    QStringList lines;
    for (const Json& l : *it) {
      if (!l.is_string()) {
        problems.add(pointerOf(pointer, key), QStringLiteral("\"%1\": every line must be a text").arg(QLatin1String(key)));
        return {};
      }
      lines.append(QString::fromStdString(l.get<std::string>()));
    }
    return lines.join(u'\n');
  }
  problems.add(pointerOf(pointer, key), QStringLiteral("\"%1\": expected a text or a list of lines").arg(QLatin1String(key)));
  return {};
}

RunRecord readRun(const Json& object, const QString& pointer, const Problems& problems) {
  RunRecord run;
  const auto it = object.find("run");
  if (it == object.end() || it->is_null()) return run;
  const QString at = pointer + QStringLiteral("/run");
  if (!it->is_object()) {
    problems.add(at, QStringLiteral("\"run\": expected an object"));
    return run;
  }
  // Set before the fields are checked, so a run with faulty fields still counts as present, with
  // its problems listed.
  run.present = true;
  // Reads a list of texts. An absent or null key gives an empty list and leaves `ok` alone; a
  // wrong type clears it and returns what was read so far. It never sets `ok` back to true, so the
  // caller does that between two reads.
  const auto lines = [&](const char* key, bool* ok) {
    QStringList out;
    const auto v = it->find(key);
    if (v == it->end() || v->is_null()) return out;
    if (!v->is_array()) {
      *ok = false;
      return out;
    }
    for (const Json& l : *v) {
      if (!l.is_string()) {
        *ok = false;
        return out;
      }
      out.append(QString::fromStdString(l.get<std::string>()));
    }
    return out;
  };
  bool ok = true;
  const QStringList input = lines("stdin", &ok);
  if (!ok) problems.add(at, QStringLiteral("\"stdin\": expected a list of lines"));
  // Each input line gets its own line feed, the last one included: ["3", "4"] becomes "3\n4\n",
  // and no lines give an empty input.
  for (const QString& l : input) run.stdinText += l + u'\n';
  ok = true;
  run.output = lines("output", &ok);
  // Unlike "stdin", this key is required. The lambda stays silent about an absent key, so that is
  // tested here; a program that prints nothing records an empty list.
  if (!ok || !it->contains("output")) problems.add(at, QStringLiteral("\"output\": expected a list of lines"));
  if (const auto v = it->find("random"); v != it->end()) {
    if (v->is_boolean()) run.random = v->get<bool>();
    else problems.add(at, QStringLiteral("\"random\": expected true or false"));
  }
  if (const auto v = it->find("fails"); v != it->end() && !v->is_null()) {
    if (v->is_string() && !v->get<std::string>().empty()) run.fails = QString::fromStdString(v->get<std::string>());
    else problems.add(at, QStringLiteral("\"fails\": expected the name the program stops on"));
  }
  return run;
}

// Judges the text of the name only; whether the file exists shows when it is read. "code/a.py"
// passes. "/a.py", "../a.py" and "a//b.py" do not, the last because the split leaves an empty
// part. Refusing a colon also keeps out drive letters and resource paths.
bool safeRelativePath(const QString& path) {
  if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':')) return false;
  for (const QString& part : path.split(u'/'))
    if (part.isEmpty() || part == u"." || part == u"..") return false;
  return true;
}

}  // namespace

// Has no line feed after the last line, which is why matches() takes one off the console text
// before comparing.
QString RunRecord::consoleText() const { return output.join(u'\n'); }

// A run not marked random must match line for line. A random one only needs its recorded lines to
// appear in order, with other lines allowed between them. `why` may be null and is written only on
// a mismatch.
bool RunRecord::matches(const QString& console, QString* why) const {
  QString text = console;
  if (text.endsWith(u'\n')) text.chop(1);
  const QStringList got = text.split(u'\n');
  if (!random) {
    if (text == consoleText()) return true;
    // Walks to the first difference. If one side is a prefix of the other, the index stops at the
    // shorter one's length and value() supplies "(end)" for it.
    qsizetype i = 0;
    while (i < got.size() && i < output.size() && got[i] == output[i]) ++i;
    if (why)
      *why = QStringLiteral("line %1: printed \"%2\", recorded \"%3\"")
                 .arg(i + 1)
                 .arg(got.value(i, QStringLiteral("(end)")), output.value(i, QStringLiteral("(end)")));
    return false;
  }
  // The search for each line starts after the previous hit, so a line recorded twice must be
  // printed twice. With a, b, c printed, the record [a, c] matches at 0 and 2; [c, a] fails, as
  // nothing is left to search after c.
  qsizetype from = 0;
  for (const QString& line : output) {
    const qsizetype at = got.indexOf(line, from);
    if (at < 0) {
      if (why) *why = QStringLiteral("the line \"%1\" is not printed (in order)").arg(line);
      return false;
    }
    from = at + 1;
  }
  return true;
}

// ---- The repository ------------------------------------------------------------

struct ContentRepository::Cache {
  // Recursive: a tutorial being built asks for its language's examples.
  QRecursiveMutex mutex;
  // The callers keep references to these objects. Entries are never erased, and a map of owning
  // pointers does not move them when another language is added.
  std::map<QString, std::unique_ptr<Tutorial>> tutorials;
  std::map<QString, std::unique_ptr<ExampleSet>> examples;
};

// Trailing slashes go because each path is joined with its own: ":/" is cut to ":" and becomes
// ":/tutorials/..." again.
ContentRepository::ContentRepository(QString root) : root_(std::move(root)), cache_(std::make_unique<Cache>()) {
  while (root_.size() > 1 && root_.endsWith(u'/')) root_.chop(1);
}

ContentRepository::~ContentRepository() = default;

const ContentRepository& ContentRepository::builtIn() {
  // A function static, so it is made on first use and lives as long as the process; references
  // into its cache can be kept.
  static const ContentRepository repository(QStringLiteral(":/data"));
  return repository;
}

// Every key not listed here falls back to Dart, unknown ones included, so a lookup always has a
// folder.
QString ContentRepository::tutorialFolder(const QString& key) {
  if (key == u"python" || key == u"c" || key == u"cpp" || key == u"pascal") return key;
  return QStringLiteral("dart");
}

// C and C++ share one set. The cache is keyed by the folder, so both also share one built object.
QString ContentRepository::examplesFolder(const QString& key) {
  if (key == u"c" || key == u"cpp") return QStringLiteral("c");
  if (key == u"python" || key == u"pascal") return key;
  return QStringLiteral("dart");
}

int ContentRepository::buildCount() { return gBuilds.load(); }

// `error` may be null. An empty file is a valid, empty text; only an unreadable or wrongly encoded
// one returns nothing.
std::optional<QString> ContentRepository::readText(const QString& path, QString* error) const {
  QFile f(root_ + u'/' + path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read ") + path;
    return std::nullopt;
  }
  const QByteArray bytes = f.readAll();
  // Stateless makes a character cut off at the end of the file an error, where the decoder would
  // otherwise wait for more bytes.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    if (error) *error = path + QStringLiteral(" is not valid UTF-8");
    return std::nullopt;
  }
  return text;
}

QStringList ContentRepository::tutorialFolders() const {
  QStringList out;
  // Only the file's existence is tested, so a language whose file does not parse is listed too,
  // and its problems show once it is built.
  for (const QString& lang : tutorialOrder())
    if (QFile::exists(root_ + QStringLiteral("/tutorials/") + lang + QStringLiteral("/tutorial.json"))) out << lang;
  return out;
}

QStringList ContentRepository::exampleFolders() const {
  QStringList out;
  // Looks at the folder names directly and not through examplesFolder(), so a shared set is listed
  // under its own folder only.
  for (const QString& lang : tutorialOrder())
    if (QFile::exists(root_ + QStringLiteral("/examples/") + lang + QStringLiteral("/examples.json"))) out << lang;
  return out;
}

const Tutorial& ContentRepository::tutorial(const QString& key) const {
  const QString lang = tutorialFolder(key);
  // Held for the whole build, so a second thread asking at the same time waits and then finds the
  // slot filled.
  QMutexLocker lock(&cache_->mutex);
  std::unique_ptr<Tutorial>& slot = cache_->tutorials[lang];
  if (slot) return *slot;
  // Stored before anything is read. Every early return below hands out this object, so an absent
  // or broken file is remembered with its problems and not tried again.
  slot = std::make_unique<Tutorial>();
  Tutorial& t = *slot;
  t.lang = lang;
  t.path = QStringLiteral("tutorials/") + lang + QStringLiteral("/tutorial.json");
  if (!QFile::exists(root_ + u'/' + t.path)) return t;  // no content for this language yet
  t.exists = true;
  ++gBuilds;

  QString error;
  const std::optional<QString> text = readText(t.path, &error);
  if (!text) {
    t.problems << t.path + QStringLiteral(":1: ") + error;
    return t;
  }
  QString parseError;
  const std::optional<Json> json = qv::tryParseJson(text->toUtf8(), &parseError);
  if (!json || !json->is_object()) {
    t.problems << t.path + QStringLiteral(":1: not a JSON object: ") + parseError;
    return t;
  }
  // Built only after the parse succeeded, because the walk relies on valid JSON.
  const JsonLines lines(text->toUtf8());
  const Problems problems{t.path, &lines, &t.problems};
  const QString folder = QStringLiteral("tutorials/") + lang + u'/';

  // A file named by the tutorial, relative to its folder.
  const auto program = [&](const Json& object, const char* key, const QString& pointer, ProgramFile* out) {
    // On any problem the program's text stays empty and the caller carries on, so the lesson or
    // challenge still appears. An absent name has no line of its own and is reported on the line
    // of its object.
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
      problems.add(pointer, QStringLiteral("\"%1\": expected a file name").arg(QLatin1String(key)));
      return;
    }
    const QString name = QString::fromStdString(it->get<std::string>());
    if (!safeRelativePath(name)) {
      problems.add(pointerOf(pointer, key), QStringLiteral("\"%1\" is not a file inside the tutorial's folder").arg(name));
      return;
    }
    out->path = folder + name;
    QString readError;
    if (const auto source = readText(out->path, &readError)) out->text = *source;
    else problems.add(pointerOf(pointer, key), readError);
  };

  const auto phasesIt = json->find("phases");
  if (phasesIt == json->end() || !phasesIt->is_array()) {
    problems.add(QString(), QStringLiteral("\"phases\": expected a list"));
    return t;
  }
  // `phases` and `files` grow together: an entry that is not an object is skipped in both, so one
  // index serves both lists.
  for (std::size_t p = 0; p < phasesIt->size(); ++p) {
    const Json& phase = (*phasesIt)[p];
    const QString pp = QStringLiteral("/phases/") + QString::number(p);
    PhaseFiles files;
    files.line = lines.line(pp);
    if (!phase.is_object()) {
      problems.add(pp, QStringLiteral("a phase must be an object"));
      continue;
    }
    QList<DartLesson> lessons;
    const auto lessonList = phase.find("lessons");
    // A phase without a proper list runs this loop zero times; the problem is added after it.
    for (std::size_t l = 0; lessonList != phase.end() && lessonList->is_array() && l < lessonList->size(); ++l) {
      const Json& lesson = (*lessonList)[l];
      const QString lp = pp + QStringLiteral("/lessons/") + QString::number(l);
      LessonFiles lf;
      lf.line = lines.line(lp);
      // Skipped before either list grows, which keeps `lessons` and `files.lessons` in step.
      if (!lesson.is_object()) {
        problems.add(lp, QStringLiteral("a lesson must be an object"));
        continue;
      }
      QString explanation;
      if (const auto e = lesson.find("explanation"); e != lesson.end() && e->is_string()) {
        const QString name = QString::fromStdString(e->get<std::string>());
        // Whatever goes wrong with the explanation, the lesson is kept with an empty one.
        if (safeRelativePath(name)) {
          lf.explanationPath = folder + name;
          QString readError;
          if (const auto source = readText(lf.explanationPath, &readError)) {
            explanation = *source;
            if (explanation.endsWith(u'\n')) explanation.chop(1);  // no line feed after the last line
          } else {
            problems.add(lp + QStringLiteral("/explanation"), readError);
          }
        } else {
          problems.add(lp + QStringLiteral("/explanation"), QStringLiteral("\"%1\" is not a file inside the tutorial's folder").arg(name));
        }
      } else {
        problems.add(lp, QStringLiteral("\"explanation\": expected a file name"));
      }
      // "example" takes precedence: the lesson's own "code" and "run" are then not read, even if
      // the number is wrong. The copied program brings its recorded run with it.
      if (const auto ex = lesson.find("example"); ex != lesson.end()) {
        // The code is one of the language's examples, kept once.
        const ExampleSet& set = examples(lang);
        // Numbers count from 1, and anything but an integer becomes 0, which the range test
        // refuses. In a set of 12, number 12 takes files[11], while 0 and 13 are problems.
        const qint64 n = ex->is_number_integer() ? ex->get<qint64>() : 0;
        if (n >= 1 && n <= set.examples.size()) {
          lf.example = int(n);
          lf.code = set.files[n - 1].program;
        } else {
          problems.add(lp + QStringLiteral("/example"),
                       QStringLiteral("\"example\": no example %1 in %2").arg(QString::fromStdString(ex->dump()), set.path));
        }
      } else {
        program(lesson, "code", lp, &lf.code);
        lf.code.run = readRun(lesson, lp, problems);
      }
      const QString title = textOrLines(lesson, "title", lp, problems);
      lessons.append(DartLesson(title, explanation, lf.code.text, textOrLines(lesson, "exercise", lp, problems)));
      files.lessons.append(lf);
    }
    if (lessonList == phase.end() || !lessonList->is_array()) problems.add(pp, QStringLiteral("\"lessons\": expected a list"));

    QList<TutorialChallenge> challenges;
    const auto challengeList = phase.find("challenges");
    for (std::size_t c = 0; challengeList != phase.end() && challengeList->is_array() && c < challengeList->size(); ++c) {
      const Json& challenge = (*challengeList)[c];
      const QString cp = pp + QStringLiteral("/challenges/") + QString::number(c);
      ChallengeFiles cf;
      cf.line = lines.line(cp);
      if (!challenge.is_object()) {
        problems.add(cp, QStringLiteral("a challenge must be an object"));
        continue;
      }
      program(challenge, "starter", cp, &cf.starter);
      // The recorded run stands on the challenge object itself, beside "starter", so the challenge
      // is what is passed.
      cf.starter.run = readRun(challenge, cp, problems);
      challenges.append(TutorialChallenge(textOrLines(challenge, "title", cp, problems),
                                          textOrLines(challenge, "description", cp, problems), cf.starter.text));
      files.challenges.append(cf);
    }
    if (challengeList == phase.end() || !challengeList->is_array())
      problems.add(pp, QStringLiteral("\"challenges\": expected a list"));

    PhaseQuiz quiz;
    const QString qp = pp + QStringLiteral("/quiz");
    if (const auto q = phase.find("quiz"); q != phase.end() && q->is_object()) {
      QList<PhaseQuizQuestion> questions;
      const auto list = q->find("questions");
      for (std::size_t i = 0; list != q->end() && list->is_array() && i < list->size(); ++i) {
        const QString ip = qp + QStringLiteral("/questions/") + QString::number(i);
        // Added before the question is read, so refused questions have a line here too: the index
        // is that of the JSON list, not of the quiz's questions.
        files.questionLines.append(lines.line(ip));
        qv::Expected<PhaseQuizQuestion> question = PhaseQuizQuestion::fromJson((*list)[i]);
        if (!question) {
          problems.add(ip, question.error());
          continue;
        }
        questions.append(std::move(question).value());
      }
      if (list == q->end() || !list->is_array()) problems.add(qp, QStringLiteral("\"questions\": expected a list"));
      quiz = PhaseQuiz(textOrLines(*q, "title", qp, problems), std::move(questions));
    } else {
      problems.add(pp, QStringLiteral("\"quiz\": expected an object"));
    }
    // The lists are moved out here, so nothing after this line may use them.
    t.phases.append(DartPhase(textOrLines(phase, "title", pp, problems), textOrLines(phase, "icon", pp, problems),
                              std::move(lessons), std::move(challenges), std::move(quiz)));
    // Appended for every phase that was appended above, with its problems or without.
    t.files.append(files);
  }
  return t;
}

const ExampleSet& ContentRepository::examples(const QString& key) const {
  const QString lang = examplesFolder(key);
  QMutexLocker lock(&cache_->mutex);
  // Same pattern as tutorial(): the slot is filled first and the lock held throughout. This
  // function never calls tutorial(), so the nesting goes one way only.
  std::unique_ptr<ExampleSet>& slot = cache_->examples[lang];
  if (slot) return *slot;
  slot = std::make_unique<ExampleSet>();
  ExampleSet& set = *slot;
  set.lang = lang;
  set.path = QStringLiteral("examples/") + lang + QStringLiteral("/examples.json");
  if (!QFile::exists(root_ + u'/' + set.path)) return set;
  set.exists = true;
  ++gBuilds;

  QString error;
  const std::optional<QString> text = readText(set.path, &error);
  if (!text) {
    set.problems << set.path + QStringLiteral(":1: ") + error;
    return set;
  }
  QString parseError;
  const std::optional<Json> json = qv::tryParseJson(text->toUtf8(), &parseError);
  if (!json || !json->is_object() || !json->contains("examples") || !(*json)["examples"].is_array()) {
    set.problems << set.path + QStringLiteral(":1: expected an object with the list \"examples\" ") + parseError;
    return set;
  }
  // Points into `json`, which must stay alive until the loop is done.
  const Json* list = &(*json)["examples"];
  const JsonLines lines(text->toUtf8());
  const Problems problems{set.path, &lines, &set.problems};
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    const QString ep = QStringLiteral("/examples/") + QString::number(i);
    ExampleFiles files;
    files.line = lines.line(ep);
    if (!e.is_object()) {
      problems.add(ep, QStringLiteral("an example must be an object"));
      continue;
    }
    // "starter" wins over "file" when both are given. Its text is generated and not read, so
    // program.path stays empty.
    if (const auto starter = e.find("starter"); starter != e.end() && starter->is_string()) {
      // The language's starter made for a fixed project name.
      files.starterProject = QString::fromStdString(starter->get<std::string>());
      files.program.text = starterTemplate(lang, files.starterProject);
    } else if (const auto file = e.find("file"); file != e.end() && file->is_string()) {
      const QString name = QString::fromStdString(file->get<std::string>());
      if (safeRelativePath(name)) {
        files.program.path = QStringLiteral("examples/") + lang + u'/' + name;
        QString readError;
        if (const auto source = readText(files.program.path, &readError)) files.program.text = *source;
        else problems.add(ep + QStringLiteral("/file"), readError);
      } else {
        problems.add(ep + QStringLiteral("/file"), QStringLiteral("\"%1\" is not a file inside the set's folder").arg(name));
      }
    } else {
      problems.add(ep, QStringLiteral("an example names its \"file\" or the \"starter\" project"));
    }
    files.program.run = readRun(e, ep, problems);
    // `examples` and `files` must grow together, since tutorial() checks an example number against
    // the size of one and then indexes the other.
    set.examples.append({textOrLines(e, "title", ep, problems), textOrLines(e, "description", ep, problems),
                         files.program.text});
    set.files.append(files);
  }
  return set;
}

// ---- The lists by name ------------------------------------------------------------

const QList<DartPhase>& dartTutorialPhases() { return ContentRepository::builtIn().tutorial(QStringLiteral("dart")).phases; }
// These return references into the built-in repository's cache. The first call for a language
// builds its whole tutorial; later ones only look it up.
const QList<DartPhase>& pythonTutorialPhases() { return ContentRepository::builtIn().tutorial(QStringLiteral("python")).phases; }
const QList<DartPhase>& cTutorialPhases() { return ContentRepository::builtIn().tutorial(QStringLiteral("c")).phases; }
const QList<DartPhase>& cppTutorialPhases() { return ContentRepository::builtIn().tutorial(QStringLiteral("cpp")).phases; }
const QList<DartPhase>& pascalTutorialPhases() { return ContentRepository::builtIn().tutorial(QStringLiteral("pascal")).phases; }

// Converts to another element type, so it returns a new list at each call, unlike the functions
// below.
QList<DartExample> dartExamples() {
  QList<DartExample> out;
  for (const CodeExample& e : ContentRepository::builtIn().examples(QStringLiteral("dart")).examples)
    out.append({e.title, e.description, e.code});
  return out;
}
const QList<CodeExample>& cExamples() { return ContentRepository::builtIn().examples(QStringLiteral("c")).examples; }
const QList<CodeExample>& pythonExamples() { return ContentRepository::builtIn().examples(QStringLiteral("python")).examples; }
const QList<CodeExample>& pascalExamples() { return ContentRepository::builtIn().examples(QStringLiteral("pascal")).examples; }

}  // namespace content
