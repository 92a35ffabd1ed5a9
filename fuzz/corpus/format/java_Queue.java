import java.util.ArrayDeque;
import java.util.Deque;
import java.util.Iterator;

public class Queue<T> implements Iterable<T> {
    private final Deque<T> items = new ArrayDeque<>();

    public void enqueue(T item) { items.addLast(item); }
    public T dequeue() { return items.pollFirst(); }
    public boolean isEmpty() { return items.isEmpty(); }

    @Override
    public Iterator<T> iterator() {
        return new Iterator<T>() {
            private final Iterator<T> it = items.iterator();
            @Override public boolean hasNext() { return it.hasNext(); }
            @Override public T next() { return it.next(); }
        };
    }

    public static void main(String[] args) {
        Queue<String> q = new Queue<>();
        q.enqueue("a"); q.enqueue("b"); q.enqueue("c");
        for (String s : q) System.out.print(s);
        System.out.println();
        while (!q.isEmpty()) System.out.print(q.dequeue());
        System.out.println();
    }
}
