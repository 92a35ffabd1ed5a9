import java.util.ArrayList;
import java.util.List;

public class Inner {
    private int counter = 0;

    class Clicker {
        void click() { counter++; }
    }

    static class Pair<A, B> {
        final A first; final B second;
        Pair(A a, B b) { first = a; second = b; }
        <C> Pair<A, C> withSecond(C c) { return new Pair<>(first, c); }
    }

    public static void main(String[] args) {
        Inner outer = new Inner();
        Inner.Clicker c = outer.new Clicker();
        for (int i = 0; i < 5; i++) c.click();
        Pair<String, Integer> p = new Pair<>("a", 1);
        Pair<String, List<Integer>> q = p.withSecond(new ArrayList<>());
        q.second.add(outer.counter);
        System.out.println(q.first + q.second);
    }
}
