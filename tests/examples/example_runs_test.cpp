// Every built-in chart, run in both languages, prints what its title
// promises (Fibonacci of 7 is 13, 9 is not prime, ...).
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/execution/flow_executor.h"
#include "services/l10n/app_localizations.h"

namespace {

// One run of one chart: key finds the chart, lang picks the texts, inputs are the answers in the
// order the chart asks for them, and outputs is the complete printed list, order included.
struct RunCase {
  QString key;
  QString lang;
  QStringList inputs;
  QStringList outputs;
};

// Inserts the chart into a fresh model and runs it against scripted answers. The inputs are taken
// by value because the callback consumes them. An unknown key returns early without writing
// *success, so the caller must set it beforehand.
QStringList runChart(const QString& key, const QString& lang, QStringList inputs, bool* success) {
  FlowchartModel model;
  const ExampleChart* chart = findExample(key);
  EXPECT_TRUE(chart);
  if (!chart) return {};
  EXPECT_TRUE(insertExampleChart(*chart, AppLocalizations::forLocaleName(lang), model, kFallbackExampleBase).ok);
  QStringList outputs;
  FlowExecutor executor(model, [&](const QString& text, bool isInput) -> std::optional<QString> {
    if (!isInput) {
      outputs << text;
      return std::nullopt;
    }
    // Once the script is used up, a further question gets no answer instead of a takeFirst() on an
    // empty list.
    if (inputs.isEmpty()) return std::nullopt;
    return inputs.takeFirst();
  });
  // The callback holds references to inputs and outputs, so both must still be alive while run()
  // executes.
  const FlowExecutorResult r = executor.run();
  *success = r.success;
  EXPECT_TRUE(r.success) << r.error.value_or("").toStdString();
  return outputs;
}

}  // namespace

// Each row can be checked by hand: sides 5 and 3 give area 5 * 3 = 15 and perimeter 2 * (5 + 3) =
// 16. The row answering "x" shows that a bad choice prints a message and asks again, which is why
// it needs a fourth input.
TEST(ExampleRuns, EveryChartComputesWhatItsTitleSays) {
  const QList<RunCase> cases = {
      {"Hello World", "id", {}, {"Halo, Dunia!"}},
      {"Hello World", "en", {}, {"Hello, World!"}},
      {"Bangun Datar", "id", {"5", "3", "luas"}, {"Luas/Keliling Persegi Panjang", "Luas: 15"}},
      {"Bangun Datar", "id", {"5", "3", "keliling"}, {"Luas/Keliling Persegi Panjang", "Keliling: 16"}},
      {"Bangun Datar", "en", {"5", "3", "x", "perimeter"},
       {"Rectangle Area/Perimeter", "Invalid choice. Use area or perimeter.", "Perimeter: 16"}},
      {"If (Logika If)", "id", {"5"}, {"positif"}},
      {"If (Logika If)", "en", {"-2"}, {"negative"}},
      {"Switch / Case", "id", {"1"}, {"Case 1"}},
      {"Switch / Case", "en", {"2"}, {"Case 2"}},
      {"Switch / Case", "id", {"3"}, {"Default"}},  // offered, no arrow: the default one
      {"For Loop", "id", {}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"While Loop", "id", {}, {"Main game...", "Main game...", "Main game..."}},
      {"While Loop", "en", {}, {"Playing game...", "Playing game...", "Playing game..."}},
      {"Do-While Loop", "en", {}, {"Playing game...", "Playing game...", "Playing game..."}},
      {"Jumlah 1..n", "id", {"5"}, {"15"}},
      {"Jumlah 1..n", "en", {"100"}, {"5050"}},
      {"Bilangan Prima", "id", {"7"}, {"Bilangan Prima"}},
      {"Bilangan Prima", "id", {"9"}, {"Bukan Prima"}},
      {"Bilangan Prima", "en", {"1"}, {"Not Prime"}},
      {"Bilangan Prima", "en", {"2"}, {"Prime Number"}},
      {"Factorial", "id", {"5"}, {"120"}},
      {"Factorial", "en", {"0"}, {"1"}},
      {"Fibonacci", "id", {"7"}, {"13"}},
      {"Fibonacci", "en", {"10"}, {"55"}},
      {"Star Triangle", "id", {"3"}, {"*", "**", "***"}},
      {"Star Pyramid", "en", {"3"}, {"  *", " ***", "*****"}},
  };
  for (const RunCase& c : cases) {
    // Starts as false so that a chart that is not found also fails the check below.
    bool success = false;
    const QStringList out = runChart(c.key, c.lang, c.inputs, &success);
    EXPECT_TRUE(success) << c.key.toStdString() << " " << c.lang.toStdString();
    // Compares whole lists, so a missing, extra or reordered line fails too.
    EXPECT_EQ(out, c.outputs) << c.key.toStdString() << " " << c.lang.toStdString() << " got: "
                              << out.join(" | ").toStdString();
  }
}
