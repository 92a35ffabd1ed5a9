program PerulanganTeks;

var
  kata, balik: string;
  n, faktor: longint;
  k: integer;
  huruf: char;

function faktorial(n: integer): longint;
begin
  if n <= 1 then
    faktorial := 1
  else
    faktorial := n * faktorial(n - 1);
end;

begin
  readln(kata);
  balik := '';
  for k := length(kata) downto 1 do
    balik := balik + kata[k];
  writeln('dibalik: ', balik);

  n := 1;
  repeat
    faktor := faktorial(n);
    writeln(n, '! = ', faktor);
    n := n + 1;
  until n > 5;

  huruf := upcase(kata[1]);
  writeln('huruf pertama: ', huruf);
  writeln('posisi "a": ', pos('a', kata));
  while length(kata) > 3 do
    delete(kata, 1, 1);
  writeln(kata);
end.
