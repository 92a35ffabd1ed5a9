function* range(start, end, step = 1) {
  for (let i = start; i < end; i += step) yield i;
}

function* fib() {
  let [a, b] = [0, 1];
  while (true) { yield a; [a, b] = [b, a + b]; }
}

const take = (n, it) => {
  const out = [];
  for (const v of it) { if (out.length >= n) break; out.push(v); }
  return out;
};

console.log([...range(0, 10, 3)], take(8, fib()));
