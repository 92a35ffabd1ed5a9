const name = "Ani";
const items = [3, 1, 2];
const greeting = `Halo ${name}, kamu punya ${items.length} item { bukan blok }`;
const nested = `luar ${items.map((x) => `dalam ${x * 2} {${x}}`).join(", ")} selesai`;
const multi = `baris satu
    baris dua dengan ${name}
  baris tiga // bukan komentar
`;
function tag(strings, ...values) { return strings.raw.join("|") + values.length; }
const tagged = tag`a${1}b${2}c`;
console.log(greeting, nested, multi, tagged);
