program DataSiswa;
type
  TSiswa = record
    nama: string; 
    nilai: array[1..3] of integer;
  end; 	 
(* Menghitung rata-rata
   dari tiga nilai *)
function Rata(const s: TSiswa): real;
var i, t: integer; 	 
begin
  t := 0;
  for i := 1 to 3 do t := t + s.nilai[i]; 	 
  Rata := t / 3;  
end;
var s: TSiswa; 	 
begin
  s.nama := 'Ani';
  s.nilai[1] := 90; s.nilai[2] := 80; s.nilai[3] := 85;
  writeln(s.nama, ': ', Rata(s):0:2);
end. 





