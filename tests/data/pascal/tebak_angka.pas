program TebakAngka;
var
  rahasia, tebakan, percobaan: integer;
begin
  rahasia := 37;
  percobaan := 0;
  while true do
  begin
    write('Tebakanmu: ');
    readln(tebakan);
    percobaan := percobaan + 1;
    if tebakan = rahasia then
    begin
      writeln('Benar! Setelah ', percobaan, ' kali.');
      break;
    end;
    if tebakan < rahasia then writeln('Terlalu kecil')
    else writeln('Terlalu besar');
    if percobaan >= 10 then break;
  end;
end.
