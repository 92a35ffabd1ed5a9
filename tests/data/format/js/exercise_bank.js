"use strict";

// A bank of small exercises.

function exercise000(xs) {
  return xs.filter((x) => x % 5 === 0).length;
}

const exercise001 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 4; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise002(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

function exercise003(xs) {
  const text = `lesson 3 { ${xs.length} }`;
  const re = /\d+\/9/g;
  switch (xs.length % 3) {
    case 0: return text.length + 9;
    case 1:
      return (text.match(re) || []).length - 9;
    default:
      return 0;
  }
}

function exercise004(xs) {
	const f = (a, b) => a * 3 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise005(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise006 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 9; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise007(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

function exercise008(xs) {
  const text = `lesson 8 { ${xs.length} }`;
  const re = /\d+\/5/g;
  switch (xs.length % 3) {
    case 0: return text.length + 5;
    case 1:
      return (text.match(re) || []).length - 5;
    default:
      return 0;
  }
}

function exercise009(xs) {
	const f = (a, b) => a * 5 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise010(xs) {
  return xs.filter((x) => x % 9 === 0).length;
}

const exercise011 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 9; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise012(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

function exercise013(xs) {
  const text = `lesson 13 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise014(xs) {
	const f = (a, b) => a * 5 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise015(xs) {
  return xs.filter((x) => x % 4 === 0).length;
}

const exercise016 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 8; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise017(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise018(xs) {
  const text = `lesson 18 { ${xs.length} }`;
  const re = /\d+\/3/g;
  switch (xs.length % 3) {
    case 0: return text.length + 3;
    case 1:
      return (text.match(re) || []).length - 3;
    default:
      return 0;
  }
}

function exercise019(xs) {
	const f = (a, b) => a * 4 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise020(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise021 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise022(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise023(xs) {
  const text = `lesson 23 { ${xs.length} }`;
  const re = /\d+\/6/g;
  switch (xs.length % 3) {
    case 0: return text.length + 6;
    case 1:
      return (text.match(re) || []).length - 6;
    default:
      return 0;
  }
}

function exercise024(xs) {
	const f = (a, b) => a * 9 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise025(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise026 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 8; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise027(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

function exercise028(xs) {
  const text = `lesson 28 { ${xs.length} }`;
  const re = /\d+\/9/g;
  switch (xs.length % 3) {
    case 0: return text.length + 9;
    case 1:
      return (text.match(re) || []).length - 9;
    default:
      return 0;
  }
}

function exercise029(xs) {
	const f = (a, b) => a * 4 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise030(xs) {
  return xs.filter((x) => x % 7 === 0).length;
}

const exercise031 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 3; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise032(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise033(xs) {
  const text = `lesson 33 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise034(xs) {
	const f = (a, b) => a * 9 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise035(xs) {
  return xs.filter((x) => x % 5 === 0).length;
}

const exercise036 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise037(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

function exercise038(xs) {
  const text = `lesson 38 { ${xs.length} }`;
  const re = /\d+\/6/g;
  switch (xs.length % 3) {
    case 0: return text.length + 6;
    case 1:
      return (text.match(re) || []).length - 6;
    default:
      return 0;
  }
}

function exercise039(xs) {
	const f = (a, b) => a * 8 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise040(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise041 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 7; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise042(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

function exercise043(xs) {
  const text = `lesson 43 { ${xs.length} }`;
  const re = /\d+\/5/g;
  switch (xs.length % 3) {
    case 0: return text.length + 5;
    case 1:
      return (text.match(re) || []).length - 5;
    default:
      return 0;
  }
}

function exercise044(xs) {
	const f = (a, b) => a * 7 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise045(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise046 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise047(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>4){s+=xs[i];}else{s-=1;}}return s;}

function exercise048(xs) {
  const text = `lesson 48 { ${xs.length} }`;
  const re = /\d+\/7/g;
  switch (xs.length % 3) {
    case 0: return text.length + 7;
    case 1:
      return (text.match(re) || []).length - 7;
    default:
      return 0;
  }
}

function exercise049(xs) {
	const f = (a, b) => a * 3 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise050(xs) {
  return xs.filter((x) => x % 5 === 0).length;
}

const exercise051 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise052(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

function exercise053(xs) {
  const text = `lesson 53 { ${xs.length} }`;
  const re = /\d+\/3/g;
  switch (xs.length % 3) {
    case 0: return text.length + 3;
    case 1:
      return (text.match(re) || []).length - 3;
    default:
      return 0;
  }
}

function exercise054(xs) {
	const f = (a, b) => a * 3 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise055(xs) {
  return xs.filter((x) => x % 9 === 0).length;
}

const exercise056 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 9; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise057(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

function exercise058(xs) {
  const text = `lesson 58 { ${xs.length} }`;
  const re = /\d+\/7/g;
  switch (xs.length % 3) {
    case 0: return text.length + 7;
    case 1:
      return (text.match(re) || []).length - 7;
    default:
      return 0;
  }
}

function exercise059(xs) {
	const f = (a, b) => a * 3 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise060(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise061 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 4; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise062(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise063(xs) {
  const text = `lesson 63 { ${xs.length} }`;
  const re = /\d+\/6/g;
  switch (xs.length % 3) {
    case 0: return text.length + 6;
    case 1:
      return (text.match(re) || []).length - 6;
    default:
      return 0;
  }
}

function exercise064(xs) {
	const f = (a, b) => a * 8 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise065(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise066 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 3; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise067(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise068(xs) {
  const text = `lesson 68 { ${xs.length} }`;
  const re = /\d+\/2/g;
  switch (xs.length % 3) {
    case 0: return text.length + 2;
    case 1:
      return (text.match(re) || []).length - 2;
    default:
      return 0;
  }
}

function exercise069(xs) {
	const f = (a, b) => a * 8 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise070(xs) {
  return xs.filter((x) => x % 7 === 0).length;
}

const exercise071 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise072(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>5){s+=xs[i];}else{s-=1;}}return s;}

function exercise073(xs) {
  const text = `lesson 73 { ${xs.length} }`;
  const re = /\d+\/2/g;
  switch (xs.length % 3) {
    case 0: return text.length + 2;
    case 1:
      return (text.match(re) || []).length - 2;
    default:
      return 0;
  }
}

function exercise074(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise075(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise076 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 3; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise077(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

function exercise078(xs) {
  const text = `lesson 78 { ${xs.length} }`;
  const re = /\d+\/2/g;
  switch (xs.length % 3) {
    case 0: return text.length + 2;
    case 1:
      return (text.match(re) || []).length - 2;
    default:
      return 0;
  }
}

function exercise079(xs) {
	const f = (a, b) => a * 5 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise080(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise081 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise082(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

function exercise083(xs) {
  const text = `lesson 83 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise084(xs) {
	const f = (a, b) => a * 2 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise085(xs) {
  return xs.filter((x) => x % 7 === 0).length;
}

const exercise086 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 7; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise087(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

function exercise088(xs) {
  const text = `lesson 88 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise089(xs) {
	const f = (a, b) => a * 8 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise090(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise091 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 9; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise092(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>8){s+=xs[i];}else{s-=1;}}return s;}

function exercise093(xs) {
  const text = `lesson 93 { ${xs.length} }`;
  const re = /\d+\/3/g;
  switch (xs.length % 3) {
    case 0: return text.length + 3;
    case 1:
      return (text.match(re) || []).length - 3;
    default:
      return 0;
  }
}

function exercise094(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise095(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise096 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 5; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise097(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

function exercise098(xs) {
  const text = `lesson 98 { ${xs.length} }`;
  const re = /\d+\/8/g;
  switch (xs.length % 3) {
    case 0: return text.length + 8;
    case 1:
      return (text.match(re) || []).length - 8;
    default:
      return 0;
  }
}

function exercise099(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise100(xs) {
  return xs.filter((x) => x % 6 === 0).length;
}

const exercise101 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 7; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise102(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise103(xs) {
  const text = `lesson 103 { ${xs.length} }`;
  const re = /\d+\/8/g;
  switch (xs.length % 3) {
    case 0: return text.length + 8;
    case 1:
      return (text.match(re) || []).length - 8;
    default:
      return 0;
  }
}

function exercise104(xs) {
	const f = (a, b) => a * 7 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise105(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise106 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 8; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise107(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>4){s+=xs[i];}else{s-=1;}}return s;}

function exercise108(xs) {
  const text = `lesson 108 { ${xs.length} }`;
  const re = /\d+\/2/g;
  switch (xs.length % 3) {
    case 0: return text.length + 2;
    case 1:
      return (text.match(re) || []).length - 2;
    default:
      return 0;
  }
}

function exercise109(xs) {
	const f = (a, b) => a * 7 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise110(xs) {
  return xs.filter((x) => x % 9 === 0).length;
}

const exercise111 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 7; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise112(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

function exercise113(xs) {
  const text = `lesson 113 { ${xs.length} }`;
  const re = /\d+\/6/g;
  switch (xs.length % 3) {
    case 0: return text.length + 6;
    case 1:
      return (text.match(re) || []).length - 6;
    default:
      return 0;
  }
}

function exercise114(xs) {
	const f = (a, b) => a * 9 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise115(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise116 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 2; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise117(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise118(xs) {
  const text = `lesson 118 { ${xs.length} }`;
  const re = /\d+\/7/g;
  switch (xs.length % 3) {
    case 0: return text.length + 7;
    case 1:
      return (text.match(re) || []).length - 7;
    default:
      return 0;
  }
}

function exercise119(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise120(xs) {
  return xs.filter((x) => x % 9 === 0).length;
}

const exercise121 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise122(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

function exercise123(xs) {
  const text = `lesson 123 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise124(xs) {
	const f = (a, b) => a * 7 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise125(xs) {
  return xs.filter((x) => x % 4 === 0).length;
}

const exercise126 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 7; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise127(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

function exercise128(xs) {
  const text = `lesson 128 { ${xs.length} }`;
  const re = /\d+\/6/g;
  switch (xs.length % 3) {
    case 0: return text.length + 6;
    case 1:
      return (text.match(re) || []).length - 6;
    default:
      return 0;
  }
}

function exercise129(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise130(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise131 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 3; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise132(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>2){s+=xs[i];}else{s-=1;}}return s;}

function exercise133(xs) {
  const text = `lesson 133 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise134(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise135(xs) {
  return xs.filter((x) => x % 5 === 0).length;
}

const exercise136 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 6; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise137(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>5){s+=xs[i];}else{s-=1;}}return s;}

function exercise138(xs) {
  const text = `lesson 138 { ${xs.length} }`;
  const re = /\d+\/7/g;
  switch (xs.length % 3) {
    case 0: return text.length + 7;
    case 1:
      return (text.match(re) || []).length - 7;
    default:
      return 0;
  }
}

function exercise139(xs) {
	const f = (a, b) => a * 4 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise140(xs) {
  return xs.filter((x) => x % 8 === 0).length;
}

const exercise141 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 3; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise142(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>3){s+=xs[i];}else{s-=1;}}return s;}

function exercise143(xs) {
  const text = `lesson 143 { ${xs.length} }`;
  const re = /\d+\/7/g;
  switch (xs.length % 3) {
    case 0: return text.length + 7;
    case 1:
      return (text.match(re) || []).length - 7;
    default:
      return 0;
  }
}

function exercise144(xs) {
	const f = (a, b) => a * 7 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise145(xs) {
  return xs.filter((x) => x % 5 === 0).length;
}

const exercise146 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 9; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise147(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>4){s+=xs[i];}else{s-=1;}}return s;}

function exercise148(xs) {
  const text = `lesson 148 { ${xs.length} }`;
  const re = /\d+\/3/g;
  switch (xs.length % 3) {
    case 0: return text.length + 3;
    case 1:
      return (text.match(re) || []).length - 3;
    default:
      return 0;
  }
}

function exercise149(xs) {
	const f = (a, b) => a * 7 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise150(xs) {
  return xs.filter((x) => x % 5 === 0).length;
}

const exercise151 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 9; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise152(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>6){s+=xs[i];}else{s-=1;}}return s;}

function exercise153(xs) {
  const text = `lesson 153 { ${xs.length} }`;
  const re = /\d+\/5/g;
  switch (xs.length % 3) {
    case 0: return text.length + 5;
    case 1:
      return (text.match(re) || []).length - 5;
    default:
      return 0;
  }
}

function exercise154(xs) {
	const f = (a, b) => a * 3 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

function exercise155(xs) {
  return xs.filter((x) => x % 2 === 0).length;
}

const exercise156 = (xs) => {
    const groups = new Map();
    for (const x of xs) { const k = x % 5; groups.set(k, [...(groups.get(k) ?? []), x]); }
    let best = 0;
    for (const [, g] of groups) best = Math.max(best, g.length);
    return best;
};

function exercise157(xs){let s=0;for(let i=0;i<xs.length;i++){if(xs[i]>7){s+=xs[i];}else{s-=1;}}return s;}

function exercise158(xs) {
  const text = `lesson 158 { ${xs.length} }`;
  const re = /\d+\/4/g;
  switch (xs.length % 3) {
    case 0: return text.length + 4;
    case 1:
      return (text.match(re) || []).length - 4;
    default:
      return 0;
  }
}

function exercise159(xs) {
	const f = (a, b) => a * 6 + b;
	let acc = 0;
	for (const x of xs) acc = f(acc % 1000, x);
	return acc;
}

const data = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10];
const all = [
  exercise000, exercise001, exercise002, exercise003, exercise004,
  exercise005, exercise006, exercise007, exercise008, exercise009,
  exercise010, exercise011, exercise012, exercise013, exercise014,
  exercise015, exercise016, exercise017, exercise018, exercise019,
  exercise020, exercise021, exercise022, exercise023, exercise024,
  exercise025, exercise026, exercise027, exercise028, exercise029,
  exercise030, exercise031, exercise032, exercise033, exercise034,
  exercise035, exercise036, exercise037, exercise038, exercise039,
  exercise040, exercise041, exercise042, exercise043, exercise044,
  exercise045, exercise046, exercise047, exercise048, exercise049,
  exercise050, exercise051, exercise052, exercise053, exercise054,
  exercise055, exercise056, exercise057, exercise058, exercise059,
  exercise060, exercise061, exercise062, exercise063, exercise064,
  exercise065, exercise066, exercise067, exercise068, exercise069,
  exercise070, exercise071, exercise072, exercise073, exercise074,
  exercise075, exercise076, exercise077, exercise078, exercise079,
  exercise080, exercise081, exercise082, exercise083, exercise084,
  exercise085, exercise086, exercise087, exercise088, exercise089,
  exercise090, exercise091, exercise092, exercise093, exercise094,
  exercise095, exercise096, exercise097, exercise098, exercise099,
  exercise100, exercise101, exercise102, exercise103, exercise104,
  exercise105, exercise106, exercise107, exercise108, exercise109,
  exercise110, exercise111, exercise112, exercise113, exercise114,
  exercise115, exercise116, exercise117, exercise118, exercise119,
  exercise120, exercise121, exercise122, exercise123, exercise124,
  exercise125, exercise126, exercise127, exercise128, exercise129,
  exercise130, exercise131, exercise132, exercise133, exercise134,
  exercise135, exercise136, exercise137, exercise138, exercise139,
  exercise140, exercise141, exercise142, exercise143, exercise144,
  exercise145, exercise146, exercise147, exercise148, exercise149,
  exercise150, exercise151, exercise152, exercise153, exercise154,
  exercise155, exercise156, exercise157, exercise158, exercise159,
];
console.log(all.reduce((sum, f) => sum + f(data), 0));
