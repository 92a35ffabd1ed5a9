import java.util.*;
import java.util.function.*;

public class Generics {
    static <T extends Comparable<T>> T max(List<T> items) {
        T best = items.get(0);
        for (T t : items) if (t.compareTo(best) > 0) best = t;
        return best;
    }

    static <K, V> Map<V, List<K>> invert(Map<K, V> m) {
        Map<V, List<K>> out = new TreeMap<>();
        for (Map.Entry<K, V> e : m.entrySet()) {
            out.computeIfAbsent(e.getValue(), k -> new ArrayList<>()).add(e.getKey());
        }
        return out;
    }

    static double sum(Collection<? extends Number> xs) {
        double s = 0;
        for (Number n : xs) s += n.doubleValue();
        return s;
    }

    public static void main(String[] args) {
        List<Integer> nums = Arrays.asList(3, 9, 4);
        Map<String, Integer> ages = new HashMap<>();
        ages.put("ani", 12);
        ages.put("budi", 13);
        ages.put("citra", 12);
        Map<Integer, List<String>> byAge = invert(ages);
        BiFunction<Integer, Integer, Integer> add = (a, b) -> a + b;
        Supplier<List<Map<String, Integer>>> maker = ArrayList::new;
        System.out.println(max(nums) + " " + byAge.size() + " " + sum(nums) + " " + add.apply(2, 3) + maker.get().size());
    }
}
