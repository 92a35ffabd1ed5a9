import java.util.*;
import java.util.function.*;

public class Lambdas {
  interface Op { int apply(int a, int b); }

  public static void main(String[] args) {
    Map<String, Op> ops = new LinkedHashMap<>();
    ops.put("+", (a, b) -> a + b);
    ops.put("-", (a, b) -> a - b);
    ops.put("*", (a, b) -> { int r = a * b; return r; });
    ops.put("max", Math::max);
    Function<Integer, Function<Integer, Integer>> curried = a -> b -> a * 10 + b;
    Predicate<String> empty = String::isEmpty;
    Runnable r = () -> System.out.println("jalan");
    r.run();
    for (Map.Entry<String, Op> e : ops.entrySet()) {
      System.out.println(e.getKey() + " " + e.getValue().apply(6, 3));
    }
    List<String> words = new ArrayList<>(List.of("kucing", "", "anjing"));
    words.removeIf(empty);
    words.sort(Comparator.comparing(String::length).thenComparing(Comparator.reverseOrder()));
    System.out.println(words + " " + curried.apply(4).apply(2));
    new Thread(() -> {
      int local = 0;
      for (int i = 0; i < 3; i++) local += i;
      System.out.println(local);
    }).start();
  }
}
