program Faktorial;
function faktorial(n: integer): integer;
begin
  if n <= 1 then
    faktorial := 1
  else
    faktorial := n * faktorial(n - 1);
end;

begin
  writeln('3! = ', faktorial(3));
  writeln('5! = ', faktorial(5));
end.
