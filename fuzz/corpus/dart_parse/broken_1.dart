void main() {
  print('a')
  var = ;
  if x > 0 { }
