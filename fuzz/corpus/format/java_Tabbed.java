public class Tabbed {
	public static void main(String[] args) {
		int[] data = {4, 8, 15, 16, 23, 42};
		int sum = 0;
		for (int i = 0; i < data.length; i++) {
			if (data[i] % 2 == 0) {
				sum += data[i];
			} else {
				sum -= data[i];
			}
		}
		do {
			sum /= 2;
		} while (sum > 10);
		label:
		for (int i = 0; i < 3; i++) {
			for (int j = 0; j < 3; j++) {
				if (i * j == 2) break label;
				sum++;
			}
		}
		System.out.println(sum);
	}
}
