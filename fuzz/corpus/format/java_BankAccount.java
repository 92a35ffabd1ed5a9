import java.util.ArrayList;
import java.util.List;

public class BankAccount
{
    private final String owner;
    private double balance;
    private final List<String> log = new ArrayList<>();

    public BankAccount(String owner, double balance)
    {
        this.owner = owner;
        this.balance = balance;
    }

    public void deposit(double amount)
    {
        if (amount <= 0) { throw new IllegalArgumentException("jumlah harus positif"); }
        balance += amount;
        log.add("+" + amount);
    }

    public boolean withdraw(double amount)
    {
        if (amount > balance)
        {
            log.add("gagal " + amount);
            return false;
        }
        balance -= amount;
        log.add("-" + amount);
        return true;
    }

    public static void main(String[] args)
    {
        BankAccount a = new BankAccount("Budi", 100);
        a.deposit(50);
        a.withdraw(500);
        a.withdraw(20);
        try { a.deposit(-1); } catch (IllegalArgumentException e) { System.out.println(e.getMessage()); }
        System.out.println(a.owner + " " + a.balance + " " + a.log);
    }
}
