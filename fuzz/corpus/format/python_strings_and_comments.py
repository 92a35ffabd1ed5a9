# A comment with an apostrophe: don't stop here
s = 'it\'s "quoted"'  # trailing comment with # inside
t = "# not a comment"
u = '''triple ' single
  with "double" inside'''
v = r"C:\path\new"  # raw string
w = b'\x00\xff'
path = "a//b"  # // is floor division only in code
x = 7 // 2  # 3
y = 7 % 2 ** 3
print(s, t, u, v, w, path, x, y)
def f():
    # comment at body level
    return 1
# comment at top level between code
print(f())
