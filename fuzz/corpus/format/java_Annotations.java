import java.lang.annotation.*;
import java.util.*;

public class Annotations {
    @Retention(RetentionPolicy.RUNTIME)
    @Target(ElementType.METHOD)
    @interface Lesson { String value(); int level() default 1; }

    @Lesson(value = "dasar", level = 2)
    public void basics() {}

    @Deprecated
    @SuppressWarnings({"unchecked", "rawtypes"})
    public List old() { return new ArrayList(); }

    public static void main(String[] args) throws Exception {
        Lesson l = Annotations.class.getMethod("basics").getAnnotation(Lesson.class);
        System.out.println(l.value() + " " + l.level());
    }
}
