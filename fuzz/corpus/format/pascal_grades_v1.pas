program Nilai;

function Predikat(nilai: integer): char; 	 
begin
	if nilai >= 85 then  
		Predikat := 'A'
	else if nilai >= 70 then
		Predikat := 'B'
	else 
		Predikat := 'C';
end;



var
	x: integer;
begin  
	x := 78;
	case Predikat(x) of
		'A': writeln('Sangat baik');
		'B': writeln('Baik');
	else 
		writeln('Cukup');
	end;
end.  






