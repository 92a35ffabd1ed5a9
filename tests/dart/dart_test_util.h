#pragma once
// Helpers shared by the Dart front-end tests.

#include <QString>
#include <QStringList>
#include <memory>

#include "services/dart/dart_outline.h"
#include "services/dart/dart_unit.h"

namespace darttest {

inline std::unique_ptr<dart::ParsedUnit> parse(const QString& src) { return dart::parseUnit(src); }

// The body statements of the first top-level function.
inline const dart::NodeList<dart::Stmt>* bodyOf(const dart::ParsedUnit& u) {
  for (const dart::Declaration* d : u.root()->declarations)
    if (const auto* f = d->as<dart::FunctionDeclaration>())
      if (const auto* b = f->function->body->as<dart::BlockFunctionBody>()) return &b->block->statements;
  return nullptr;
}

// All diagnostics as "message@offset+length", joined by " | ".
inline QString diagnosticList(const dart::ParsedUnit& u) {
  QString out;
  for (const dart::SyntaxDiagnostic& d : u.diagnostics()) {
    if (!out.isEmpty()) out += QStringLiteral(" | ");
    out += d.message + u'@' + QString::number(d.offset) + u'+' + QString::number(d.length);
  }
  return out;
}

}  // namespace darttest
