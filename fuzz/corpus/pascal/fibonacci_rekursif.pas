program FibonacciRekursif;
var
  i: integer;

function fib(n: integer): integer;
begin
  if n <= 1 then
    fib := n
  else
    fib := fib(n - 1) + fib(n - 2);
end;

function pangkat(basis, eksponen: integer): integer;
begin
  if eksponen = 0 then
    pangkat := 1
  else
    pangkat := basis * pangkat(basis, eksponen - 1);
end;

procedure hitungMundur(n: integer);
begin
  if n = 0 then
  begin
    writeln('Mulai!');
    exit;
  end;
  write(n, ' ');
  hitungMundur(n - 1);
end;

begin
  for i := 0 to 20 do
    write(fib(i), ' ');
  writeln;
  writeln('2^10 = ', pangkat(2, 10));
  hitungMundur(5);
end.
