#pragma once
// Console input and output of a Pascal run: readln and read take values from
// the prepared standard input, write and writeln append formatted values to
// the output.
//
// Input is whole lines: readln takes the next line (or what a read left of the
// current one); with one variable the variable gets the whole line, with
// several each gets one blank-separated piece. read takes one piece for a
// number (crossing line ends), the rest of the line for a string and one
// character for a char. When no input is left the run stops and the console
// text ends with the end-of-input marker, so the caller can ask the learner
// for one more line and run again; with the input closed, a read past its end
// gives the type's empty value instead, as at end of file.

#include "services/runners/pascal/pascal_runtime.h"

namespace pascal {

// One variable that a read statement fills.
struct ReadTarget {
  XEP var;       // the variable (VarNode); null when the name is not declared
  DT type = DT::string;
  bool declared = false;
  QString name;
};

XSP makeReadln(std::vector<ReadTarget> targets, bool wholeLines);

struct WriteItem {
  XEP value, width, decimals;
};
XSP makeWrite(std::vector<WriteItem> items, bool newline);

// Standard input as the run sees it: "" gives no lines; "\r\n" and "\r" end
// lines too; a text that ends with a line break ends with one empty line.
QStringList splitInput(const QString& text);

// The text of `v` in write/writeln, with optional decimals and width.
QString formatForWrite(const Value& v, const std::int64_t* decimals, const std::int64_t* width);

}  // namespace pascal
