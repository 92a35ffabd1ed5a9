/// Doc comment with [references] and `code { }`.
/* A block comment /* nested inside */ still a comment { } */
void main() {
  // a line comment with an apostrophe: don't
  var x = 1; /* inline */ x++;
  /*
   * multi-line
   *   with indentation
   */
  print(x); // trailing { brace
}
