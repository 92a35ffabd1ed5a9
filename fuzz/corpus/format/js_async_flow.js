const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function fetchScore(name) {
  await sleep(1);
  if (name === "") {
    throw new Error("nama kosong");
  }
  return { name, score: name.length * 10 };
}

async function main() {
  const names = ["ani", "budi", ""];
  const results = await Promise.allSettled(names.map(fetchScore));
  for (const r of results) {
    if (r.status === "fulfilled") {
      console.log(r.value.name, r.value.score);
    } else {
      console.log("gagal:", r.reason.message);
    }
  }
  try {
    await fetchScore("");
  } catch (e) {
    console.log(e?.message ?? "?");
  } finally {
    console.log("selesai");
  }
}

main().then(() => console.log("ok"));
