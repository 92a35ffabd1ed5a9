function makeCounter(start = 0) {
	let n = start;
	return {
		inc: () => ++n,
		dec: () => --n,
		get value() { return n; },
	};
}

const counters = Array.from({ length: 3 }, (_, i) => makeCounter(i * 10));
counters.forEach((c, i) => {
	for (let k = 0; k <= i; k++) c.inc();
});
const memo = (fn) => {
	const cache = new Map();
	return (x) => cache.has(x) ? cache.get(x) : (cache.set(x, fn(x)), cache.get(x));
};
const slowSquare = (x) => x * x;
const fast = memo(slowSquare);
console.log(counters.map((c) => c.value), fast(9), fast(9));
