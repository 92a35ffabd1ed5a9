/*
 * Holds two constant tables of small C and C++ programs, one for programs that run and one for
 * programs that are refused. A test loops over a table, hands each entry's source and language
 * flag to the runner, and compares the result with the remaining fields. The arrays are inline, so
 * several test sources can include the header and share one definition. A new case needs only a
 * new entry, since the loops take the table's size from the array itself.
 */
#pragma once
// Programs on which the interpreter once parted from gcc, with what gcc and
// g++ make of them: the output of a program that runs, or the line of the
// first error of one that does not compile. tests/crunner checks the
// interpreter against the table; tests/toolchains checks the table against
// /usr/bin/gcc and /usr/bin/g++.

namespace cgcc {

// Entries are filled by position, and three of the four fields are plain strings, so swapping two
// of those would still compile.
struct RunCase {
  const char* name;
  // Chooses the language the runner applies: true for C++, false for C.
  bool cpp;
  const char* source;
  // Compared as a whole, so trailing spaces and newlines count: show() prints a space after each
  // number, hence "1 2 3 4 \n".
  const char* output;  // what the program prints
};

// A program gcc refuses: the line it names first, and the words the
// interpreter's message holds.
struct ErrorCase {
  const char* name;
  bool cpp;
  const char* source;
  // Counted from 1 over the newlines inside source, #include lines too, so adding a line above the
  // error shifts it. The test looks for it in the message as "(baris N)".
  int line;
  // Only a fragment, searched for within the full message; it must follow the interpreter's
  // Indonesian wording exactly.
  const char* message;
};

// The sizeof results follow from bytes plus NUL: "halo" gives 4 + 1 = 5, "ab" "cd" joins first and
// also gives 5, and the escape in "a\n" is one byte, giving 3. In the array case, twice() prints
// before it writes 99, so the change shows only in main's next printf.
inline const RunCase kRunCases[] = {
    {"sizeof of string literals counts their bytes and the closing NUL", false,
     "#include <stdio.h>\n"
     "int main() {\n"
     "  printf(\"%d %d %d %d\\n\", (int)sizeof(\"halo\"), (int)sizeof \"\", (int)sizeof(\"ab\" \"cd\"),"
     " (int)sizeof(\"a\\n\"));\n"
     "  char s[] = \"halo\";\n"
     "  printf(\"%d %d\\n\", (int)sizeof(s), (int)(sizeof(\"Indonesia\") - 1));\n"
     "  return 0;\n"
     "}\n",
     "5 1 5 3\n5 9\n"},
    {"sizeof of a string literal in C++", true,
     "#include <iostream>\nusing namespace std;\n"
     "int main() { cout << sizeof(\"Quorvane\") << endl; return 0; }\n",
     "9\n"},
    {"an array passed on through pointer parameters", false,
     "#include <stdio.h>\n"
     "void show(int b[], int n) { for (int i = 0; i < n; i++) printf(\"%d \", b[i]); printf(\"\\n\"); }\n"
     "void pass(int *b, int n) { show(b, n); }\n"
     "void twice(int *b, int n) { pass(b, n); b[0] = 99; }\n"
     "void setFirst(int *p) { *p = 7; }\n"
     "int main() {\n"
     "  int a[4] = {1, 2, 3, 4};\n"
     "  pass(a, 4);\n"
     "  twice(a, 2);\n"
     "  printf(\"%d\\n\", a[0]);\n"
     "  setFirst(a);\n"
     "  printf(\"%d %d\\n\", a[0], a[1]);\n"
     "  return 0;\n"
     "}\n",
     "1 2 3 4 \n1 2 \n99\n7 2\n"},
    {"a pointer passed on before the function that indexes it is defined", true,
     "#include <iostream>\nusing namespace std;\n"
     "double total(double *v, int n);\n"
     "double mean(double *v, int n) { return total(v, n) / n; }\n"
     "double total(double *v, int n) { double s = 0; for (int i = 0; i < n; i++) s += v[i]; return s; }\n"
     "int main() { double d[3] = {1.5, 2.5, 5}; cout << mean(d, 3) << endl; return 0; }\n",
     "3\n"},
    {"a pointer that only aliases one variable still does", false,
     "#include <stdio.h>\n"
     "void bump(int *q) { (*q)++; }\n"
     "void inc(int *p) { bump(p); bump(p); }\n"
     "int main() { int x = 1; inc(&x); printf(\"%d\\n\", x); return 0; }\n",
     "3\n"},
};

inline const ErrorCase kErrorCases[] = {
    {"missing ';' after an expression statement", false,
     "#include <stdio.h>\nint main() {\n  int x = 5;\n  x = x + 1\n\n  printf(\"%d\\n\", x);\n  return 0;\n}\n", 4,
     "diharapkan \";\""},
    {"missing ';' after a call", false,
     "#include <stdio.h>\nint main() {\n  printf(\"a\")\n  return 0;\n}\n", 3, "diharapkan \";\""},
    {"missing ';' after return", false, "int main() {\n  return 0\n}\n", 2, "diharapkan \";\""},
    {"missing ';' after a declaration without a value", false, "int main() {\n  int x\n  int y;\n  return 0;\n}\n", 2,
     "diharapkan \";\""},
    {"missing ';' after do-while", false,
     "int main() {\n  int x = 5;\n  do { x--; } while (x > 0)\n  return 0;\n}\n", 3, "diharapkan \";\""},
    {"missing ';' after break", false, "int main() {\n  for (;;) { break\n  }\n  return 0;\n}\n", 2,
     "diharapkan \";\""},
    // After an initialiser gcc names the token that follows.
    {"missing ';' after an initialiser", false, "int main() {\n  int x = 5\n  x = 3;\n  return 0;\n}\n", 3,
     "diharapkan \";\""},
    {"missing ';' after a stream statement", true,
     "#include <iostream>\nusing namespace std;\nint main() {\n  cout << 1 << endl\n\n  return 0;\n}\n", 4,
     "diharapkan \";\""},
    {"a call above main", false, "#include <stdio.h>\nprintf(\"hai\\n\");\nint main() { return 0; }\n", 2,
     "Kode ini berada di luar fungsi"},
    {"an assignment above main", true, "int x;\nx = 5;\nint main() { return x; }\n", 2,
     "Kode ini berada di luar fungsi"},
    {"an increment above main", false, "int x;\nx++;\nint main() { return x; }\n", 2,
     "Kode ini berada di luar fungsi"},
    {"statements left after main's closing brace", false,
     "#include <stdio.h>\nint main() {\n  int x = 1;\n}\n  printf(\"%d\", 1);\n  return 0;\n}\n", 5,
     "Kode ini berada di luar fungsi"},
    {"a loop outside any function", false, "int main() { return 0; }\nfor (int i = 0; i < 3; i++) {}\n", 2,
     "Kode ini berada di luar fungsi"},
    {"a stream statement outside any function", true,
     "#include <iostream>\nusing namespace std;\ncout << \"hai\";\nint main() { return 0; }\n", 3,
     "Kode ini berada di luar fungsi"},
};

}  // namespace cgcc
