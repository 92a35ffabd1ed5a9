import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import java.util.stream.IntStream;

public class Streams {
  record Student(String name, int grade, double score) {}

  public static void main(String[] args) {
    List<Student> students = List.of(
        new Student("Ani", 7, 90.5),
        new Student("Budi", 8, 72.0),
        new Student("Citra", 7, 85.25),
        new Student("Dedi", 8, 60));
    Map<Integer, Double> avg = students.stream()
        .collect(Collectors.groupingBy(Student::grade, Collectors.averagingDouble(Student::score)));
    List<String> names = students.stream()
        .filter(s -> s.score() >= 70)
        .map(Student::name)
        .sorted()
        .collect(Collectors.toList());
    int squares = IntStream.rangeClosed(1, 10).map(x -> x * x).filter(x -> x % 2 == 0).sum();
    System.out.println(avg + " " + names + " " + squares);
  }
}
