program Tebak;
var
  tebakan, rahasia, percobaan: integer;
begin
  rahasia := 7;
  percobaan := 0;
  repeat
    tebakan := percobaan * 2 + 1;
    percobaan := percobaan + 1;
    if tebakan < rahasia then writeln(tebakan, ' terlalu kecil')
    else if tebakan > rahasia then writeln(tebakan, ' terlalu besar');
  until (tebakan = rahasia) or (percobaan > 10);
  writeln('Ketemu dalam ', percobaan, ' langkah');
end.
