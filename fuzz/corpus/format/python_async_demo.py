import asyncio


async def fetch(name, delay):
    await asyncio.sleep(delay)
    if not name:
        raise ValueError("nama kosong")
    return {"nama": name, "skor": len(name) * 10}


async def main():
    tasks = [fetch(n, 0) for n in ["ani", "budi", ""]]
    results = await asyncio.gather(*tasks, return_exceptions=True)
    for r in results:
        if isinstance(r, Exception):
            print("gagal:", r)
        else:
            print(r["nama"], r["skor"])
    async with asyncio.timeout(1):
        await asyncio.sleep(0)
    print("selesai")


asyncio.run(main())
