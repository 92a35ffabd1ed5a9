program FaktorialFungsi;
var
  n: integer;

function faktorial(n: integer): integer;
begin
  if n <= 1 then
    faktorial := 1
  else
    faktorial := n * faktorial(n - 1);
end;

begin
  write('Masukkan N: ');
  readln(n);
  writeln(n, '! = ', faktorial(n));
end.
