int fact(int n) => n <= 1 ? 1 : n * fact(n - 1);
int fib(int n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }
void hanoi(int n, String a, String b, String c) {
if (n == 0) return;
hanoi(n - 1, a, c, b);
print('$a -> $b');
hanoi(n - 1, c, b, a);
}
bool palindrome(String s) => s.length < 2 || (s[0] == s[s.length - 1] && palindrome(s.substring(1, s.length - 1)));
void main() {
print('${fact(10)} ${fib(15)} ${palindrome('katak')}');
hanoi(2, 'A', 'C', 'B');
}
