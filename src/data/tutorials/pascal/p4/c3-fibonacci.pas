program DeretFibonacci;

// TODO: tulis function fibonacci(n: integer): integer;
// TODO: base case: fibonacci(0) = 0 dan fibonacci(1) = 1
// TODO: selain itu fibonacci := fibonacci(n - 1) + fibonacci(n - 2);

begin
  writeln('=== Deret Fibonacci ===');
  writeln('fibonacci(10) = ', fibonacci(10));
end.
