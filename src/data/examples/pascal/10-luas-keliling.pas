program LuasKeliling;

function luas(panjang, lebar: integer): integer;
begin
  luas := panjang * lebar;
end;

function keliling(panjang, lebar: integer): integer;
begin
  keliling := 2 * (panjang + lebar);
end;

begin
  writeln('Persegi panjang 8 x 5');
  writeln('Luas     = ', luas(8, 5));
  writeln('Keliling = ', keliling(8, 5));
end.
