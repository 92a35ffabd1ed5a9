#pragma once
// The Dart compiler: syntax trees of a package's files -> executable nodes,
// classes and functions in an Interp. Private to dart/.

#include <QList>
#include <QString>
#include <utility>

#include "services/runners/dart/dart_rt.h"

namespace dartrun {

// Built-ins the compiler binds names to (dart_core.cpp).
BuiltinFnPtr findGlobalBuiltin(Sym name);                  // print, identical
BuiltinFnPtr findStaticBuiltin(const QString& type, Sym name);  // int.parse, List.filled
BuiltinFnPtr findMathBuiltin(Sym name);                   // sqrt, max, Random ...
bool findMathConstant(Sym name, Value* out);              // pi, e
bool findStaticConstant(const QString& type, Sym name, Value* out);  // double.infinity
bool isBuiltinTypeName(const QString& name);
// The Dart source of the part of dart:core written in Dart (exceptions, MapEntry, Duration).
const char* coreLibrarySource();

// Compiles `files` into `in` and returns the entry library's `main`-like
// function named `entryFunction`. Throws DartCompileFailure.
FuncCode* compileProgram(Interp& in, const QList<std::pair<QString, QString>>& files, const QString& entryPath,
                         const QString& entryFunction);

}  // namespace dartrun
