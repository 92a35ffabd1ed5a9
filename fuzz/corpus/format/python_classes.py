from dataclasses import dataclass, field
from typing import List, Optional


@dataclass
class Item:
    name: str
    price: float
    tags: List[str] = field(default_factory=list)


class Cart:
    TAX = 0.11

    def __init__(self):
        self._items: List[Item] = []

    def add(self, item: Item, qty: int = 1) -> "Cart":
        for _ in range(qty):
            self._items.append(item)
        return self

    @property
    def subtotal(self) -> float:
        return sum(i.price for i in self._items)

    @staticmethod
    def rounded(x: float) -> float:
        return round(x, 2)

    @classmethod
    def of(cls, *items: Item) -> "Cart":
        c = cls()
        for i in items:
            c.add(i)
        return c

    def total(self, discount: Optional[float] = None) -> float:
        t = self.subtotal * (1 + self.TAX)
        if discount:
            t -= discount
        return self.rounded(t)

    def __len__(self):
        return len(self._items)

    def __repr__(self):
        return f"Cart({len(self)} items)"


cart = Cart.of(Item("buku", 25000.0, ["sekolah"]), Item("pena", 5000.0))
cart.add(Item("penggaris", 3000.0), qty=2)
print(cart, cart.total(), cart.total(discount=1000))
