// The interpreter against the programs of c_gcc_cases.h: each runs to what
// gcc's build prints, and each that gcc refuses is refused on gcc's line.

#include <gtest/gtest.h>

#include <string>

#include "c_gcc_cases.h"
#include "services/runners/c/c_engine.h"

namespace {

TEST(CGccCases, ProgramsPrintWhatGccBuildsPrint) {
  for (const cgcc::RunCase& c : cgcc::kRunCases) {
    SCOPED_TRACE(c.name);
    const EngineResult r = cinterp::runCProgram(c.source, "", c.cpp);
    EXPECT_EQ(r.status, EngineStatus::finished) << r.text.toStdString();
    EXPECT_EQ(r.text.toStdString(), c.output);
  }
}

TEST(CGccCases, RefusedProgramsNameGccsLine) {
  for (const cgcc::ErrorCase& c : cgcc::kErrorCases) {
    SCOPED_TRACE(c.name);
    const EngineResult r = cinterp::runCProgram(c.source, "", c.cpp);
    EXPECT_EQ(r.status, EngineStatus::error);
    EXPECT_TRUE(r.beforeStart) << "nothing may run before the refusal";
    const std::string message = r.message.toStdString();
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_NE(message.find("(baris " + std::to_string(c.line) + ")"), std::string::npos) << message;
  }
}

}  // namespace
