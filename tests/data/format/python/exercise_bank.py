"""A bank of small exercises."""

import math


def exercise_000(xs):
    return len([x for x in xs if x % 5 == 0])


def exercise_001(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 6, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_002(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>3:s+=xs[i]
        else:s-=1
    return s


def exercise_003(xs):
    text = """lesson 3 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 8
        case 1:
            return -8
        case _:
            return 0


def exercise_004(xs):
	f = lambda a, b: a * 9 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_005(xs):
    return len([x for x in xs if x % 4 == 0])


def exercise_006(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 3, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_007(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>3:s+=xs[i]
        else:s-=1
    return s


def exercise_008(xs):
    text = """lesson 8 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 2
        case 1:
            return -2
        case _:
            return 0


def exercise_009(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_010(xs):
    return len([x for x in xs if x % 6 == 0])


def exercise_011(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_012(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_013(xs):
    text = """lesson 13 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 7
        case 1:
            return -7
        case _:
            return 0


def exercise_014(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_015(xs):
    return len([x for x in xs if x % 4 == 0])


def exercise_016(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 3, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_017(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>6:s+=xs[i]
        else:s-=1
    return s


def exercise_018(xs):
    text = """lesson 18 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 5
        case 1:
            return -5
        case _:
            return 0


def exercise_019(xs):
	f = lambda a, b: a * 2 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_020(xs):
    return len([x for x in xs if x % 6 == 0])


def exercise_021(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 6, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_022(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_023(xs):
    text = """lesson 23 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 4
        case 1:
            return -4
        case _:
            return 0


def exercise_024(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_025(xs):
    return len([x for x in xs if x % 6 == 0])


def exercise_026(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 7, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_027(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>3:s+=xs[i]
        else:s-=1
    return s


def exercise_028(xs):
    text = """lesson 28 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 7
        case 1:
            return -7
        case _:
            return 0


def exercise_029(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_030(xs):
    return len([x for x in xs if x % 5 == 0])


def exercise_031(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 4, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_032(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_033(xs):
    text = """lesson 33 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 9
        case 1:
            return -9
        case _:
            return 0


def exercise_034(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_035(xs):
    return len([x for x in xs if x % 3 == 0])


def exercise_036(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 6, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_037(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>2:s+=xs[i]
        else:s-=1
    return s


def exercise_038(xs):
    text = """lesson 38 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_039(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_040(xs):
    return len([x for x in xs if x % 5 == 0])


def exercise_041(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 8, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_042(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>8:s+=xs[i]
        else:s-=1
    return s


def exercise_043(xs):
    text = """lesson 43 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_044(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_045(xs):
    return len([x for x in xs if x % 9 == 0])


def exercise_046(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 4, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_047(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_048(xs):
    text = """lesson 48 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_049(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_050(xs):
    return len([x for x in xs if x % 2 == 0])


def exercise_051(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 3, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_052(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>2:s+=xs[i]
        else:s-=1
    return s


def exercise_053(xs):
    text = """lesson 53 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 9
        case 1:
            return -9
        case _:
            return 0


def exercise_054(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_055(xs):
    return len([x for x in xs if x % 9 == 0])


def exercise_056(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 7, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_057(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>4:s+=xs[i]
        else:s-=1
    return s


def exercise_058(xs):
    text = """lesson 58 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 5
        case 1:
            return -5
        case _:
            return 0


def exercise_059(xs):
	f = lambda a, b: a * 3 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_060(xs):
    return len([x for x in xs if x % 8 == 0])


def exercise_061(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 5, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_062(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>9:s+=xs[i]
        else:s-=1
    return s


def exercise_063(xs):
    text = """lesson 63 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_064(xs):
	f = lambda a, b: a * 4 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_065(xs):
    return len([x for x in xs if x % 7 == 0])


def exercise_066(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 8, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_067(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>7:s+=xs[i]
        else:s-=1
    return s


def exercise_068(xs):
    text = """lesson 68 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 5
        case 1:
            return -5
        case _:
            return 0


def exercise_069(xs):
	f = lambda a, b: a * 7 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_070(xs):
    return len([x for x in xs if x % 3 == 0])


def exercise_071(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_072(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_073(xs):
    text = """lesson 73 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_074(xs):
	f = lambda a, b: a * 5 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_075(xs):
    return len([x for x in xs if x % 3 == 0])


def exercise_076(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 7, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_077(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>4:s+=xs[i]
        else:s-=1
    return s


def exercise_078(xs):
    text = """lesson 78 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_079(xs):
	f = lambda a, b: a * 9 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_080(xs):
    return len([x for x in xs if x % 2 == 0])


def exercise_081(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_082(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>7:s+=xs[i]
        else:s-=1
    return s


def exercise_083(xs):
    text = """lesson 83 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 3
        case 1:
            return -3
        case _:
            return 0


def exercise_084(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_085(xs):
    return len([x for x in xs if x % 7 == 0])


def exercise_086(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_087(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>7:s+=xs[i]
        else:s-=1
    return s


def exercise_088(xs):
    text = """lesson 88 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_089(xs):
	f = lambda a, b: a * 7 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_090(xs):
    return len([x for x in xs if x % 4 == 0])


def exercise_091(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 8, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_092(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>3:s+=xs[i]
        else:s-=1
    return s


def exercise_093(xs):
    text = """lesson 93 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_094(xs):
	f = lambda a, b: a * 5 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_095(xs):
    return len([x for x in xs if x % 9 == 0])


def exercise_096(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 6, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_097(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>4:s+=xs[i]
        else:s-=1
    return s


def exercise_098(xs):
    text = """lesson 98 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_099(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_100(xs):
    return len([x for x in xs if x % 4 == 0])


def exercise_101(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 7, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_102(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>2:s+=xs[i]
        else:s-=1
    return s


def exercise_103(xs):
    text = """lesson 103 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 7
        case 1:
            return -7
        case _:
            return 0


def exercise_104(xs):
	f = lambda a, b: a * 2 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_105(xs):
    return len([x for x in xs if x % 9 == 0])


def exercise_106(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 4, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_107(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>7:s+=xs[i]
        else:s-=1
    return s


def exercise_108(xs):
    text = """lesson 108 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 7
        case 1:
            return -7
        case _:
            return 0


def exercise_109(xs):
	f = lambda a, b: a * 6 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_110(xs):
    return len([x for x in xs if x % 3 == 0])


def exercise_111(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 9, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_112(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_113(xs):
    text = """lesson 113 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 8
        case 1:
            return -8
        case _:
            return 0


def exercise_114(xs):
	f = lambda a, b: a * 5 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_115(xs):
    return len([x for x in xs if x % 3 == 0])


def exercise_116(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_117(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>2:s+=xs[i]
        else:s-=1
    return s


def exercise_118(xs):
    text = """lesson 118 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 2
        case 1:
            return -2
        case _:
            return 0


def exercise_119(xs):
	f = lambda a, b: a * 4 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_120(xs):
    return len([x for x in xs if x % 4 == 0])


def exercise_121(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_122(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>9:s+=xs[i]
        else:s-=1
    return s


def exercise_123(xs):
    text = """lesson 123 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 5
        case 1:
            return -5
        case _:
            return 0


def exercise_124(xs):
	f = lambda a, b: a * 7 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_125(xs):
    return len([x for x in xs if x % 2 == 0])


def exercise_126(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 3, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_127(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>6:s+=xs[i]
        else:s-=1
    return s


def exercise_128(xs):
    text = """lesson 128 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 8
        case 1:
            return -8
        case _:
            return 0


def exercise_129(xs):
	f = lambda a, b: a * 5 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_130(xs):
    return len([x for x in xs if x % 9 == 0])


def exercise_131(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 5, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_132(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_133(xs):
    text = """lesson 133 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 9
        case 1:
            return -9
        case _:
            return 0


def exercise_134(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_135(xs):
    return len([x for x in xs if x % 9 == 0])


def exercise_136(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_137(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_138(xs):
    text = """lesson 138 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 8
        case 1:
            return -8
        case _:
            return 0


def exercise_139(xs):
	f = lambda a, b: a * 9 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_140(xs):
    return len([x for x in xs if x % 5 == 0])


def exercise_141(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 8, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_142(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>5:s+=xs[i]
        else:s-=1
    return s


def exercise_143(xs):
    text = """lesson 143 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 9
        case 1:
            return -9
        case _:
            return 0


def exercise_144(xs):
	f = lambda a, b: a * 5 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_145(xs):
    return len([x for x in xs if x % 2 == 0])


def exercise_146(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_147(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>6:s+=xs[i]
        else:s-=1
    return s


def exercise_148(xs):
    text = """lesson 148 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_149(xs):
	f = lambda a, b: a * 5 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_150(xs):
    return len([x for x in xs if x % 5 == 0])


def exercise_151(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 5, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_152(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>8:s+=xs[i]
        else:s-=1
    return s


def exercise_153(xs):
    text = """lesson 153 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_154(xs):
	f = lambda a, b: a * 4 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_155(xs):
    return len([x for x in xs if x % 7 == 0])


def exercise_156(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 2, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_157(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>7:s+=xs[i]
        else:s-=1
    return s


def exercise_158(xs):
    text = """lesson 158 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 3
        case 1:
            return -3
        case _:
            return 0


def exercise_159(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_160(xs):
    return len([x for x in xs if x % 2 == 0])


def exercise_161(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 9, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_162(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>8:s+=xs[i]
        else:s-=1
    return s


def exercise_163(xs):
    text = """lesson 163 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 3
        case 1:
            return -3
        case _:
            return 0


def exercise_164(xs):
	f = lambda a, b: a * 8 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


def exercise_165(xs):
    return len([x for x in xs if x % 5 == 0])


def exercise_166(xs):
  groups = {}
  for x in xs:
    groups.setdefault(x % 4, []).append(x)
  best = 0
  for g in groups.values():
    if len(g) > best:
      best = len(g)
  return best


def exercise_167(xs):
    s=0
    for i in range(len(xs)):
        if xs[i]>7:s+=xs[i]
        else:s-=1
    return s


def exercise_168(xs):
    text = """lesson 168 {
  indented inside
}"""
    match len(xs) % 3:
        case 0:
            return len(text) + 6
        case 1:
            return -6
        case _:
            return 0


def exercise_169(xs):
	f = lambda a, b: a * 9 + b
	acc = 0
	for x in xs:
		acc = f(acc % 1000, x)
	return acc


DATA = list(range(1, 11))
ALL = [
    exercise_000, exercise_001, exercise_002, exercise_003, exercise_004,
    exercise_005, exercise_006, exercise_007, exercise_008, exercise_009,
    exercise_010, exercise_011, exercise_012, exercise_013, exercise_014,
    exercise_015, exercise_016, exercise_017, exercise_018, exercise_019,
    exercise_020, exercise_021, exercise_022, exercise_023, exercise_024,
    exercise_025, exercise_026, exercise_027, exercise_028, exercise_029,
    exercise_030, exercise_031, exercise_032, exercise_033, exercise_034,
    exercise_035, exercise_036, exercise_037, exercise_038, exercise_039,
    exercise_040, exercise_041, exercise_042, exercise_043, exercise_044,
    exercise_045, exercise_046, exercise_047, exercise_048, exercise_049,
    exercise_050, exercise_051, exercise_052, exercise_053, exercise_054,
    exercise_055, exercise_056, exercise_057, exercise_058, exercise_059,
    exercise_060, exercise_061, exercise_062, exercise_063, exercise_064,
    exercise_065, exercise_066, exercise_067, exercise_068, exercise_069,
    exercise_070, exercise_071, exercise_072, exercise_073, exercise_074,
    exercise_075, exercise_076, exercise_077, exercise_078, exercise_079,
    exercise_080, exercise_081, exercise_082, exercise_083, exercise_084,
    exercise_085, exercise_086, exercise_087, exercise_088, exercise_089,
    exercise_090, exercise_091, exercise_092, exercise_093, exercise_094,
    exercise_095, exercise_096, exercise_097, exercise_098, exercise_099,
    exercise_100, exercise_101, exercise_102, exercise_103, exercise_104,
    exercise_105, exercise_106, exercise_107, exercise_108, exercise_109,
    exercise_110, exercise_111, exercise_112, exercise_113, exercise_114,
    exercise_115, exercise_116, exercise_117, exercise_118, exercise_119,
    exercise_120, exercise_121, exercise_122, exercise_123, exercise_124,
    exercise_125, exercise_126, exercise_127, exercise_128, exercise_129,
    exercise_130, exercise_131, exercise_132, exercise_133, exercise_134,
    exercise_135, exercise_136, exercise_137, exercise_138, exercise_139,
    exercise_140, exercise_141, exercise_142, exercise_143, exercise_144,
    exercise_145, exercise_146, exercise_147, exercise_148, exercise_149,
    exercise_150, exercise_151, exercise_152, exercise_153, exercise_154,
    exercise_155, exercise_156, exercise_157, exercise_158, exercise_159,
    exercise_160, exercise_161, exercise_162, exercise_163, exercise_164,
    exercise_165, exercise_166, exercise_167, exercise_168, exercise_169,
]
print(sum(f(DATA) for f in ALL), math.pi > 3)
