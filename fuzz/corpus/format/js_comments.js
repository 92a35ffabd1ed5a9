// A line comment with code inside: if (x) { y(); }
/* A block comment
   spanning lines with a ` backtick and a / slash
     and { braces } */
/**
 * JSDoc with an @param {number} n tag.
 */
function half(n) { // trailing
  return n / 2; /* inline */ }
const url = "http://contoh.id/path"; // the // in the string is not a comment
console.log(half(9), url);
