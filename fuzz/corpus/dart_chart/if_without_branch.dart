void main() {
  if,
}
