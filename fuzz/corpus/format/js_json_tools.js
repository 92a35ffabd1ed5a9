const text = '{"name":"Ani","scores":[90,85],"meta":{"kelas":"7A","aktif":true}}';
const data = JSON.parse(text, (key, value) => typeof value === "number" ? value + 1 : value);
const pretty = JSON.stringify(data, null, 2);
const keys = Object.keys(data).sort();
const entries = Object.entries(data.meta).map(([k, v]) => `${k}=${v}`);
const deepCopy = structuredClone ? structuredClone(data) : JSON.parse(JSON.stringify(data));
deepCopy.scores.push(100);
console.log(pretty, keys, entries.join("&"), data.scores.length, deepCopy.scores.length);
