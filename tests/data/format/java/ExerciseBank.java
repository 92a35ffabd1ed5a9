import java.util.*;
import java.util.function.*;

public class ExerciseBank {

    static int ex000(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 6 == 0).count();
    }

    static int ex001(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 7, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex002(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>2){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex003(List<Integer> xs) {
        String text = """
            lesson 3 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 9;
            case 1:
                return -9;
            default:
                return 0;
        }
    }

	static int ex004(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 5 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex005(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 2 == 0).count();
    }

    static int ex006(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 4, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex007(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>3){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex008(List<Integer> xs) {
        String text = """
            lesson 8 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 7;
            case 1:
                return -7;
            default:
                return 0;
        }
    }

	static int ex009(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 9 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex010(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 5 == 0).count();
    }

    static int ex011(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 8, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex012(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>3){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex013(List<Integer> xs) {
        String text = """
            lesson 13 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 5;
            case 1:
                return -5;
            default:
                return 0;
        }
    }

	static int ex014(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 2 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex015(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 5 == 0).count();
    }

    static int ex016(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 8, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex017(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>6){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex018(List<Integer> xs) {
        String text = """
            lesson 18 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex019(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 8 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex020(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex021(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 3, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex022(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>4){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex023(List<Integer> xs) {
        String text = """
            lesson 23 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 9;
            case 1:
                return -9;
            default:
                return 0;
        }
    }

	static int ex024(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 4 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex025(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex026(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 2, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex027(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>2){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex028(List<Integer> xs) {
        String text = """
            lesson 28 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 5;
            case 1:
                return -5;
            default:
                return 0;
        }
    }

	static int ex029(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 5 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex030(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex031(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 4, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex032(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>6){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex033(List<Integer> xs) {
        String text = """
            lesson 33 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 7;
            case 1:
                return -7;
            default:
                return 0;
        }
    }

	static int ex034(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 5 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex035(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 5 == 0).count();
    }

    static int ex036(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 4, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex037(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>5){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex038(List<Integer> xs) {
        String text = """
            lesson 38 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 8;
            case 1:
                return -8;
            default:
                return 0;
        }
    }

	static int ex039(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 6 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex040(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 2 == 0).count();
    }

    static int ex041(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 7, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex042(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>8){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex043(List<Integer> xs) {
        String text = """
            lesson 43 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex044(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 4 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex045(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 6 == 0).count();
    }

    static int ex046(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 3, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex047(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>7){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex048(List<Integer> xs) {
        String text = """
            lesson 48 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 6;
            case 1:
                return -6;
            default:
                return 0;
        }
    }

	static int ex049(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 2 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex050(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 7 == 0).count();
    }

    static int ex051(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 3, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex052(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>6){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex053(List<Integer> xs) {
        String text = """
            lesson 53 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 7;
            case 1:
                return -7;
            default:
                return 0;
        }
    }

	static int ex054(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 6 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex055(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 9 == 0).count();
    }

    static int ex056(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 7, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex057(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>4){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex058(List<Integer> xs) {
        String text = """
            lesson 58 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 9;
            case 1:
                return -9;
            default:
                return 0;
        }
    }

	static int ex059(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 9 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex060(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex061(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 2, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex062(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>6){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex063(List<Integer> xs) {
        String text = """
            lesson 63 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 2;
            case 1:
                return -2;
            default:
                return 0;
        }
    }

	static int ex064(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 7 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex065(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 8 == 0).count();
    }

    static int ex066(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 2, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex067(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>8){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex068(List<Integer> xs) {
        String text = """
            lesson 68 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 7;
            case 1:
                return -7;
            default:
                return 0;
        }
    }

	static int ex069(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 8 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex070(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 2 == 0).count();
    }

    static int ex071(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 9, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex072(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>2){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex073(List<Integer> xs) {
        String text = """
            lesson 73 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex074(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 5 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex075(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 3 == 0).count();
    }

    static int ex076(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 5, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex077(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>9){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex078(List<Integer> xs) {
        String text = """
            lesson 78 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 7;
            case 1:
                return -7;
            default:
                return 0;
        }
    }

	static int ex079(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 7 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex080(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 6 == 0).count();
    }

    static int ex081(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 9, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex082(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>3){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex083(List<Integer> xs) {
        String text = """
            lesson 83 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 7;
            case 1:
                return -7;
            default:
                return 0;
        }
    }

	static int ex084(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 6 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex085(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 2 == 0).count();
    }

    static int ex086(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 8, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex087(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>3){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex088(List<Integer> xs) {
        String text = """
            lesson 88 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 5;
            case 1:
                return -5;
            default:
                return 0;
        }
    }

	static int ex089(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 7 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex090(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 7 == 0).count();
    }

    static int ex091(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 4, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex092(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>7){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex093(List<Integer> xs) {
        String text = """
            lesson 93 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 6;
            case 1:
                return -6;
            default:
                return 0;
        }
    }

	static int ex094(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 3 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex095(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 6 == 0).count();
    }

    static int ex096(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 7, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex097(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>6){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex098(List<Integer> xs) {
        String text = """
            lesson 98 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex099(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 3 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex100(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex101(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 6, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex102(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>9){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex103(List<Integer> xs) {
        String text = """
            lesson 103 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex104(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 2 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex105(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 3 == 0).count();
    }

    static int ex106(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 8, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex107(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>2){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex108(List<Integer> xs) {
        String text = """
            lesson 108 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 5;
            case 1:
                return -5;
            default:
                return 0;
        }
    }

	static int ex109(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 7 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex110(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 6 == 0).count();
    }

    static int ex111(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 9, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex112(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>8){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex113(List<Integer> xs) {
        String text = """
            lesson 113 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex114(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 2 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex115(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 2 == 0).count();
    }

    static int ex116(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 9, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex117(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>7){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex118(List<Integer> xs) {
        String text = """
            lesson 118 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 5;
            case 1:
                return -5;
            default:
                return 0;
        }
    }

	static int ex119(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 4 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex120(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex121(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 8, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex122(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>3){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex123(List<Integer> xs) {
        String text = """
            lesson 123 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 4;
            case 1:
                return -4;
            default:
                return 0;
        }
    }

	static int ex124(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 8 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex125(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 7 == 0).count();
    }

    static int ex126(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 4, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex127(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>2){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex128(List<Integer> xs) {
        String text = """
            lesson 128 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 8;
            case 1:
                return -8;
            default:
                return 0;
        }
    }

	static int ex129(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 6 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex130(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 4 == 0).count();
    }

    static int ex131(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 9, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex132(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>4){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex133(List<Integer> xs) {
        String text = """
            lesson 133 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 9;
            case 1:
                return -9;
            default:
                return 0;
        }
    }

	static int ex134(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 9 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    static int ex135(List<Integer> xs) {
        return (int) xs.stream().filter(x -> x % 7 == 0).count();
    }

    static int ex136(List<Integer> xs)
    {
        Map<Integer, List<Integer>> groups = new HashMap<>();
        for (int x : xs) groups.computeIfAbsent(x % 9, k -> new ArrayList<>()).add(x);
        int best = 0;
        for (List<Integer> g : groups.values()) { best = Math.max(best, g.size()); }
        return best;
    }

static int ex137(List<Integer> xs){int s=0;for(int i=0;i<xs.size();i++){if(xs.get(i)>6){s+=xs.get(i);}else{s-=1;}}return s;}

    static int ex138(List<Integer> xs) {
        String text = """
            lesson 138 { "quoted" }
            """;
        switch (xs.size() % 3) {
            case 0: return text.length() + 6;
            case 1:
                return -6;
            default:
                return 0;
        }
    }

	static int ex139(List<Integer> xs) {
		BiFunction<Integer, Integer, Integer> f = (a, b) -> a * 9 + b;
		int acc = 0;
		for (int x : xs) acc = f.apply(acc % 1000, x);
		return acc;
	}

    public static void main(String[] args) {
        List<Integer> data = List.of(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
        long total = 0;
        total += ex000(data);
        total += ex001(data);
        total += ex002(data);
        total += ex003(data);
        total += ex004(data);
        total += ex005(data);
        total += ex006(data);
        total += ex007(data);
        total += ex008(data);
        total += ex009(data);
        total += ex010(data);
        total += ex011(data);
        total += ex012(data);
        total += ex013(data);
        total += ex014(data);
        total += ex015(data);
        total += ex016(data);
        total += ex017(data);
        total += ex018(data);
        total += ex019(data);
        total += ex020(data);
        total += ex021(data);
        total += ex022(data);
        total += ex023(data);
        total += ex024(data);
        total += ex025(data);
        total += ex026(data);
        total += ex027(data);
        total += ex028(data);
        total += ex029(data);
        total += ex030(data);
        total += ex031(data);
        total += ex032(data);
        total += ex033(data);
        total += ex034(data);
        total += ex035(data);
        total += ex036(data);
        total += ex037(data);
        total += ex038(data);
        total += ex039(data);
        total += ex040(data);
        total += ex041(data);
        total += ex042(data);
        total += ex043(data);
        total += ex044(data);
        total += ex045(data);
        total += ex046(data);
        total += ex047(data);
        total += ex048(data);
        total += ex049(data);
        total += ex050(data);
        total += ex051(data);
        total += ex052(data);
        total += ex053(data);
        total += ex054(data);
        total += ex055(data);
        total += ex056(data);
        total += ex057(data);
        total += ex058(data);
        total += ex059(data);
        total += ex060(data);
        total += ex061(data);
        total += ex062(data);
        total += ex063(data);
        total += ex064(data);
        total += ex065(data);
        total += ex066(data);
        total += ex067(data);
        total += ex068(data);
        total += ex069(data);
        total += ex070(data);
        total += ex071(data);
        total += ex072(data);
        total += ex073(data);
        total += ex074(data);
        total += ex075(data);
        total += ex076(data);
        total += ex077(data);
        total += ex078(data);
        total += ex079(data);
        total += ex080(data);
        total += ex081(data);
        total += ex082(data);
        total += ex083(data);
        total += ex084(data);
        total += ex085(data);
        total += ex086(data);
        total += ex087(data);
        total += ex088(data);
        total += ex089(data);
        total += ex090(data);
        total += ex091(data);
        total += ex092(data);
        total += ex093(data);
        total += ex094(data);
        total += ex095(data);
        total += ex096(data);
        total += ex097(data);
        total += ex098(data);
        total += ex099(data);
        total += ex100(data);
        total += ex101(data);
        total += ex102(data);
        total += ex103(data);
        total += ex104(data);
        total += ex105(data);
        total += ex106(data);
        total += ex107(data);
        total += ex108(data);
        total += ex109(data);
        total += ex110(data);
        total += ex111(data);
        total += ex112(data);
        total += ex113(data);
        total += ex114(data);
        total += ex115(data);
        total += ex116(data);
        total += ex117(data);
        total += ex118(data);
        total += ex119(data);
        total += ex120(data);
        total += ex121(data);
        total += ex122(data);
        total += ex123(data);
        total += ex124(data);
        total += ex125(data);
        total += ex126(data);
        total += ex127(data);
        total += ex128(data);
        total += ex129(data);
        total += ex130(data);
        total += ex131(data);
        total += ex132(data);
        total += ex133(data);
        total += ex134(data);
        total += ex135(data);
        total += ex136(data);
        total += ex137(data);
        total += ex138(data);
        total += ex139(data);
        System.out.println(total);
    }
}
