let found = null;
outer: for (let i = 0; i < 5; i++) {
  for (let j = 0; j < 5; j++) {
    if (i * j === 6) { found = [i, j]; break outer; }
    if (j > i) continue outer;
  }
}
let k = 0;
do { k += 2; } while (k < 7);
while (k > 0) k -= 3;
const obj = { a: 1, b: 2 };
for (const key in obj) { if (Object.hasOwn(obj, key)) console.log(key, obj[key]); }
console.log(found, k);
