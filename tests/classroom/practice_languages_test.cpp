// A solved task in each of the five languages, run by the real runner worker
// and uploaded to the class simulator: full marks everywhere.
#include "classroom_fixture.h"
#include "services/classroom/practice_grader.h"
#include "services/classroom/practice_server_client.h"
#include "services/classroom/practice_template.h"

// Fills in the simulator's sample task for each language, grades it locally with the real runners
// and uploads it as a submission. The untouched template is graded first, so the pass that follows
// must come from the inserted line. The outputs of the second grading become the submission's
// details, so the upload step needs both of its outcomes to be there.
TEST_F(ClassroomFixture, ASolvedTaskInEveryLanguageGetsFullMarksWithTheRealRunners) {
  const struct {
    const char* lang;
    const char* line;  // what the student writes between the markers
  } cases[] = {
      {"dart", "  hasil = a + b;"},
      {"python", "hasil = a + b"},
      {"c", "    hasil = a + b;"},
      {"cpp", "    hasil = a + b;"},
      {"pascal", "  hasil := a + b;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    const PracticeAssignment task = PracticeAssignment::fromJson(qvtest::ClassSimulator::sampleTask(1, c.lang));
    const QString start = PracticeTemplate::startMarkerFor(c.lang) + "\n";
    QString code = task.templateText;
    // The answer line brings no newline, so it lands in front of whatever follows the marker line.
    // If the marker were not found, replace would change nothing and the solved grading below
    // would score like the bare template.
    code.replace(start, start + c.line);
    ASSERT_TRUE(PracticeTemplate::lockedIntact(code, task.templateText, c.lang));

    // The template alone prints 0 and fails its sample.
    const auto before = qvtest::awaitResult<PracticeGrade>(
        [&](auto done) {
          PracticeGrader::grade(PracticeRunner::real(), task, task.templateText, practice::languageOrDart(c.lang),
                                &context, done);
        },
        30000);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->passedWeight, 0) << before->outcomes[0].output.toStdString();

    const auto grade = qvtest::awaitResult<PracticeGrade>(
        [&](auto done) {
          PracticeGrader::grade(PracticeRunner::real(), task, code, practice::languageOrDart(c.lang), &context, done);
        },
        30000);
    ASSERT_TRUE(grade);
    ASSERT_EQ(grade->outcomes.size(), 2);
    EXPECT_EQ(grade->passedWeight, 1) << grade->outcomes[0].output.toStdString();
    // Two outcomes come back, yet the local total is 1, while the server's answer to the upload is
    // 3 and 3.
    EXPECT_EQ(grade->totalWeight, 1);
    EXPECT_EQ(PracticeTemplate::normalizeOutput(grade->outcomes[1].output), "6");

    const std::optional<Json> added = sim.addPracticeTask("RPL-XA", qvtest::ClassSimulator::sampleTask(2, c.lang));
    ASSERT_TRUE(added);
    PracticeServerClient::Submission s;
    s.assignmentId = (*added)["id"].get<qint64>();
    s.classCode = "RPL-XA";
    s.code = code;
    // Input and output are paired by index, so the outcomes must be in the order of task.tests.
    for (int i = 0; i < 2; ++i) s.detail.append({task.tests[i].stdinText, grade->outcomes[i].output});
    s.lang = c.lang;
    s.studentName = "Wulan Nugroho";
    s.studentNis = QString("24A001");
    s.phase = 2;
    const PracticeSubmitResult r =
        await<PracticeSubmitResult>([&](auto done) { PracticeServerClient::submitAssignment(s, &context, done); });
    EXPECT_EQ(r, (PracticeSubmitResult{true, std::nullopt, true, 3, 3}));
  }
}
