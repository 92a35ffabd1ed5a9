program BilanganPrima;
var
  n, hitung: integer;

function prima(x: integer): boolean;
var
  d: integer;
begin
  prima := x >= 2;
  d := 2;
  while d * d <= x do
  begin
    if x mod d = 0 then
    begin
      prima := false;
      exit;
    end;
    d := d + 1;
  end;
end;

begin
  hitung := 0;
  write('Bilangan prima sampai 60:');
  for n := 1 to 60 do
    if prima(n) then
    begin
      write(' ', n);
      hitung := hitung + 1;
    end;
  writeln;
  writeln('Banyaknya: ', hitung);
  writeln('97 prima? ', prima(97));
  writeln('91 prima? ', prima(91));
end.
