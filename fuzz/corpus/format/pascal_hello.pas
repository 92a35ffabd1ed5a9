program Halo;   
begin   
  writeln('Halo, dunia!');    


  writeln('Selamat belajar');
end.


