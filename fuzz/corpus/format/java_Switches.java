public class Switches {
static String dayName(int d) {
switch (d) {
case 1: return "Senin";
case 2: return "Selasa";
case 3:
return "Rabu";
default:
return "?";
}
}
static int score(String grade) {
return switch (grade) {
case "A" -> 4;
case "B" -> 3;
case "C", "D" -> {
int base = 1;
yield base + (grade.equals("C") ? 1 : 0);
}
default -> 0;
};
}
public static void main(String[] args) {
for (int i = 0; i <= 3; i++) System.out.println(dayName(i));
System.out.println(score("A") + score("C") + score("X"));
}
}
