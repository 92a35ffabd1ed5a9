const s = "if (x) { y(); } // not a comment";
const single = 'it\'s a "quote" and a \\ backslash';
const braces = "}}}{{{";
const reversed = s.split("").reverse().join("");
const words = "  satu dua   tiga ".trim().split(/\s+/);
const padded = "7".padStart(3, "0") + "|" + "x".repeat(3);
const escaped = "tab\there\nnew line";
console.log(s.length, single, braces.length, reversed.length, words, padded, escaped.includes("\t"));
