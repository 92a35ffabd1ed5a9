from typing import Callable, Dict, List, Optional, Tuple, TypeVar

T = TypeVar("T")


def first(items: List[T], default: Optional[T] = None) -> Optional[T]:
    return items[0] if items else default


def apply(fn: Callable[[int, int], int], pairs: List[Tuple[int, int]]) -> List[int]:
    return [fn(a, b) for a, b in pairs]


def group(words: List[str]) -> Dict[int, List[str]]:
    out: Dict[int, List[str]] = {}
    for w in words:
        out.setdefault(len(w), []).append(w)
    return out


print(first([3, 4]), first([], default=0), apply(lambda a, b: a * b, [(2, 3), (4, 5)]), group(["a", "bb", "cc"]))
