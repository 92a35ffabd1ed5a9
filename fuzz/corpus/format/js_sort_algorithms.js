function bubbleSort(a){const r=[...a];for(let i=0;i<r.length;i++){for(let j=0;j<r.length-1-i;j++){if(r[j]>r[j+1]){[r[j],r[j+1]]=[r[j+1],r[j]];}}}return r;}

function quickSort(a) {
  if (a.length < 2) return a;
  const [pivot, ...rest] = a;
  return [...quickSort(rest.filter((x) => x < pivot)), pivot, ...quickSort(rest.filter((x) => x >= pivot))];
}

function mergeSort(a) {
  if (a.length <= 1) { return a; }
  const mid = Math.floor(a.length / 2);
  const left = mergeSort(a.slice(0, mid)), right = mergeSort(a.slice(mid));
  const out = [];
  while (left.length && right.length) out.push(left[0] <= right[0] ? left.shift() : right.shift());
  return out.concat(left, right);
}

const data = [5, 3, 8, 1, 9, 2, 7];
console.log(bubbleSort(data), quickSort(data), mergeSort(data));
