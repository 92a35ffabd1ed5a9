// Fuzzes the Dart front end: any text parses into a tree and diagnostics
// without a crash, a hang or undefined behaviour; every diagnostic and node
// lies inside the text, children nest in their parents in source order, and
// the tree stays shallow enough for the recursive walks of its consumers.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "services/dart/dart_outline.h"
#include "services/dart/dart_unit.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::unique_ptr<dart::ParsedUnit> unit = dart::parseUnit(text);
  const int n = static_cast<int>(text.size());

  for (const dart::SyntaxDiagnostic& d : unit->diagnostics()) {
    check(d.offset >= 0 && d.offset <= n);
    check(d.length >= 1);
    check(!d.message.isEmpty());
  }
  const std::vector<dart::Token>& tokens = unit->tokens();
  check(!tokens.empty() && tokens.back().kind == dart::Tok::Eof);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    check(tokens[i].offset >= 0 && tokens[i].end() <= n);
    if (i > 0) check(tokens[i].offset >= tokens[i - 1].end());
    if (tokens[i].pair >= 0) check(tokens[static_cast<std::size_t>(tokens[i].pair)].pair == static_cast<int>(i));
  }

  // Spans and depth, without recursion.
  std::vector<std::pair<const dart::Node*, int>> stack{{unit->root(), 1}};
  while (!stack.empty()) {
    const dart::Node* parent = stack.back().first;
    const int depth = stack.back().second;
    stack.pop_back();
    check(depth <= 4 * dart::kMaxNesting);
    check(parent->offset >= 0 && parent->length >= 0 && parent->end() <= n);
    int prevEnd = parent->offset;
    dart::forEachChild(parent, [&](const dart::Node* child) {
      check(child->offset >= prevEnd && child->end() <= parent->end());
      prevEnd = child->end();
      stack.emplace_back(child, depth + 1);
    });
  }

  // The readable views walk the tree recursively.
  (void)dart::outlineText(*unit);
  (void)dart::diagnosticsText(*unit, QStringLiteral("f.dart"));
  for (const dart::Declaration* d : unit->root()->declarations) {
    (void)dart::dumpTree(*unit, d);
    (void)unit->firstToken(d);
    (void)unit->lastToken(d);
  }
  for (const dart::Declaration* d : unit->root()->directives)
    if (const auto* im = d->as<dart::ImportDirective>()) (void)unit->stringValue(im->uri);
  return 0;
}
