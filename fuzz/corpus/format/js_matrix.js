const identity = (n) => Array.from({ length: n }, (_, i) => Array.from({ length: n }, (_, j) => (i === j ? 1 : 0)));
const multiply = (a, b) =>
  a.map((row) =>
    b[0].map((_, j) =>
      row.reduce((sum, v, k) => sum + v * b[k][j], 0)
    )
  );
const transpose = (m) => m[0].map((_, j) => m.map((row) => row[j]));
const a = [[1, 2], [3, 4]];
const b = [
  [0, 1],
  [1, 0],
];
console.log(multiply(a, b), transpose(a), multiply(a, identity(2)));
