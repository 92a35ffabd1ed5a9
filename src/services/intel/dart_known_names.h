#pragma once
// The fixed word tables of the Dart checks: type words, the members each
// core type is known to have, the libraries that must be imported for a name
// and the names dart:core brings without an import.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace dartnames {

// int, double, String, bool, num.
bool isScalarType(QStringView w);
// The scalar types, then List, Map, Set, IOSink, Stdin, File, Random,
// DateTime, Duration.
bool isInferableType(QStringView w);
// int, double, num, String, bool, List, Map, Set.
bool isNullableCapable(QStringView w);
// The 24 words that start a typed declaration, var, final, const and late included.
bool isTypeKeyword(QStringView w);
// var, final, const, late.
bool isDeclStarter(QStringView w);

// The members the checks accept for an inferable type, in suggestion order;
// nullptr for any other type.
const QStringList* knownMembers(QStringView type);

struct ImportLibrary {
  QString uri;
  QStringList names;
};
// The libraries whose names need an import, in check order.
const QList<ImportLibrary>& importLibraries();
// The library of a name from importLibraries(); empty when none.
QString libraryOf(QStringView name);

// Every name a Dart file knows without declaring it: the type words, the
// core library's classes and functions and every importable library name.
bool isKnownTopLevelName(QStringView w);

}  // namespace dartnames
