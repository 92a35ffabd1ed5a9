public class Matrix {
    private final int[][] cells;

    public Matrix(int rows, int cols) { cells = new int[rows][cols]; }

    public Matrix times(Matrix o) {
        int n = cells.length, m = o.cells[0].length, k = o.cells.length;
        Matrix out = new Matrix(n, m);
        for (int r = 0; r < n; r++)
            for (int c = 0; c < m; c++) {
                int s = 0;
                for (int i = 0; i < k; i++) s += cells[r][i] * o.cells[i][c];
                out.cells[r][c] = s;
            }
        return out;
    }

    @Override
    public String toString() {
        StringBuilder sb = new StringBuilder();
        for (int[] row : cells) {
            for (int v : row) sb.append(String.format("%4d", v));
            sb.append('\n');
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        Matrix a = new Matrix(2, 2), b = new Matrix(2, 2);
        a.cells[0][0] = 1; a.cells[0][1] = 2; a.cells[1][0] = 3; a.cells[1][1] = 4;
        b.cells[0][0] = 0; b.cells[0][1] = 1; b.cells[1][0] = 1; b.cells[1][1] = 0;
        System.out.print(a.times(b));
    }
}
