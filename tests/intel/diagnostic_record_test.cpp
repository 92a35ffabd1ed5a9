#include <gtest/gtest.h>

#include <QSet>

#include "services/intel/dart_diagnostic.h"

namespace {

DartDiagnostic diag(int offset, QString message = QStringLiteral("m")) {
  return DartDiagnostic{DiagSeverity::warning, std::move(message), offset, 1, std::nullopt, std::nullopt};
}

}  // namespace

TEST(DiagnosticRecord, LineOfCountsBreaksBeforeTheClampedOffset) {
  const QString source = QStringLiteral("ab\ncd\n\nx");
  const struct {
    int offset;
    int line;
  } cases[] = {
      {0, 1}, {2, 1}, {3, 2},  // right after the first break
      {6, 3}, {7, 4}, {8, 4},  // the end of the text
      {500, 4},                // past the end: every break counts
      {-7, 1},                 // negative: clamped to the start
  };
  for (const auto& c : cases) EXPECT_EQ(diag(c.offset).lineOf(source), c.line) << "offset " << c.offset;
  EXPECT_EQ(diag(3).lineOf(QString()), 1);
}

TEST(DiagnosticRecord, EqualityAndHashCoverAllSixFields) {
  DartDiagnostic a{DiagSeverity::error, QStringLiteral("x"), 4, 2, QStringLiteral("rename"), QStringLiteral("y")};
  DartDiagnostic b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));

  b.fixArg = QStringLiteral("z");
  EXPECT_NE(a, b);  // only fixArg differs

  // Without a fix both optional fields are absent, and two such records are equal.
  const DartDiagnostic plain1 = diag(4), plain2 = diag(4);
  EXPECT_FALSE(plain1.fixKind.has_value());
  EXPECT_FALSE(plain1.fixArg.has_value());
  EXPECT_EQ(plain1, plain2);
  EXPECT_EQ(qHash(plain1), qHash(plain2));

  // An absent fix differs from an empty one.
  DartDiagnostic emptyFix = plain1;
  emptyFix.fixKind = QString();
  EXPECT_NE(plain1, emptyFix);

  const QSet<DartDiagnostic> set{a, a, plain1};
  EXPECT_EQ(set.size(), 2);
}

TEST(DiagnosticRecord, SeverityOrderAndNamesAreTheContract) {
  EXPECT_EQ(static_cast<int>(DiagSeverity::error), 0);
  EXPECT_EQ(static_cast<int>(DiagSeverity::warning), 1);
  EXPECT_EQ(static_cast<int>(DiagSeverity::info), 2);
  EXPECT_EQ(diagSeverityName(DiagSeverity::error), QStringLiteral("error"));
  EXPECT_EQ(diagSeverityName(DiagSeverity::warning), QStringLiteral("warning"));
  EXPECT_EQ(diagSeverityName(DiagSeverity::info), QStringLiteral("info"));
}

TEST(DiagnosticRecord, SortByOffsetKeepsProductionOrderAtOneOffset) {
  QList<DartDiagnostic> list{diag(9, QStringLiteral("a")), diag(2, QStringLiteral("b")), diag(9, QStringLiteral("c")),
                             diag(2, QStringLiteral("d")), diag(0, QStringLiteral("e"))};
  sortByOffset(list);
  QStringList order;
  for (const auto& d : list) order << d.message;
  EXPECT_EQ(order, (QStringList{"e", "b", "d", "a", "c"}));
}
