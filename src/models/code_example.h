#pragma once
// A ready-made example program of the workspace's examples tab. The Dart set
// has a record type of its own with the same fields, turned into a
// CodeExample where the workspace lists it.

#include <QString>

struct CodeExample {
  QString title;        // heading; the new project's name derives from it
  QString description;  // one line under the title
  QString code;         // one whole file, ending with a line feed
  bool operator==(const CodeExample&) const = default;
};

struct DartExample {
  QString title;
  QString description;
  QString code;
  bool operator==(const DartExample&) const = default;
  CodeExample toCodeExample() const { return {title, description, code}; }
};
