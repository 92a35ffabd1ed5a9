program DeklarasiForward;

function genap(n: integer): boolean; forward;

function ganjil(n: integer): boolean;
begin
  if n = 0 then ganjil := false
  else ganjil := genap(n - 1);
end;

function genap(n: integer): boolean;
begin
  if n = 0 then genap := true
  else genap := ganjil(n - 1);
end;

function hitungPanggil: integer;
begin
  hitungPanggil := 42;
end;

var
  i: integer;
begin
  for i := 0 to 5 do
    writeln(i, ' genap: ', genap(i), ', ganjil: ', ganjil(i));
  writeln('tanpa kurung: ', hitungPanggil);
  writeln('dengan kurung: ', hitungPanggil() + 1);
end.
