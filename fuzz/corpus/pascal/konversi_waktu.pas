program KonversiWaktu;
var
  total, jam, menit, detik, k: integer;
begin
  for k := 1 to 3 do
  begin
    readln(total);
    jam := total div 3600;
    menit := total mod 3600 div 60;
    detik := total mod 60;
    writeln(total, ' detik = ', jam, ' jam ', menit, ' menit ', detik, ' detik');
  end;
end.
