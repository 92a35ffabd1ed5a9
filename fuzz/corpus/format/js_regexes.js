function validate(input) {
  const email = /^[^\s@]+@[^\s@]+\.[a-z]{2,}$/i;
  const digits = /\d+/g;
  const slashes = /a\/b[/]c/;
  const braces = /\{[^}]*\}/;
  if (!email.test(input)) return false;
  const n = (input.match(digits) || []).length;
  return n / 2 > 0 ? braces.test(input) || slashes.test(input) : true;
}
const ratio = 10 / 2 / 5;
const x = (ratio) / 2;
console.log(validate("ani@contoh.id"), validate("bukan email"), ratio, x, "a/b".split(/\//));
