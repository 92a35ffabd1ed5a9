// The corpus of learner programs in tests/data/dart (the same programs the
// Dart runner runs with their inputs) parses without a single diagnostic,
// into trees that the consumers can walk safely.

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "dart_test_util.h"
#include "support/test_env.h"

using namespace dart;

namespace {

QStringList corpusFiles() {
  const QDir dir(QStringLiteral(QV_TEST_DATA_DIR "/dart"));
  QStringList files;
  for (const QString& name : dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name))
    files << dir.filePath(name);
  return files;
}

}  // namespace

TEST(DartCorpus, EveryProgramParsesCleanlyAndHasItsInput) {
  const QStringList files = corpusFiles();
  ASSERT_GE(files.size(), 40);
  for (const QString& path : files) {
    const QString src = qvtest::readTextFile(path);
    ASSERT_FALSE(src.isEmpty()) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path.chopped(5) + QStringLiteral(".stdin"))) << path.toStdString();
    auto u = darttest::parse(src);
    EXPECT_TRUE(u->diagnostics().empty()) << path.toStdString() << "\n"
                                          << diagnosticsText(*u, QFileInfo(path).fileName()).toStdString();
    // Every program has a main function.
    bool hasMain = false;
    for (const Declaration* d : u->root()->declarations)
      if (const auto* f = d->as<FunctionDeclaration>()) hasMain |= u->name(f->name) == u"main";
    EXPECT_TRUE(hasMain) << path.toStdString();
  }
}

TEST(DartCorpus, TreesAreWellFormed) {
  // Spans nest in source order, no placeholder stands in a clean tree, and
  // every name is a real name.
  for (const QString& path : corpusFiles()) {
    auto u = darttest::parse(qvtest::readTextFile(path));
    const std::string file = QFileInfo(path).fileName().toStdString();
    int nodes = 0;
    walk(u->root(), [&](const Node* parent) {
      ++nodes;
      EXPECT_NE(parent->kind, NodeKind::ErrorExpression) << file;
      if (const auto* id = parent->as<Identifier>()) {
        EXPECT_FALSE(u->name(id).isEmpty()) << file << " at " << id->offset;
        if (u->name(id) != u"unary-") {
          EXPECT_EQ(u->name(id), u->text(id)) << file;
        }
      }
      int prevEnd = parent->offset;
      forEachChild(parent, [&](const Node* child) {
        EXPECT_GE(child->offset, prevEnd) << file << ": " << nodeKindName(child->kind) << " in "
                                          << nodeKindName(parent->kind) << " at " << child->offset;
        EXPECT_LE(child->end(), parent->end()) << file << ": " << nodeKindName(child->kind) << " in "
                                               << nodeKindName(parent->kind) << " at " << child->offset;
        prevEnd = child->end();
      });
      return true;
    });
    EXPECT_GT(nodes, 20) << file;
  }
}
