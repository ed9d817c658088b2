package app.modular;

// Says which module it was loaded from, and what it got.
public class Main {
  public static void main(String[] args) {
    System.out.println("module " + Main.class.getModule().getName() + " args " + args.length);
    System.out.flush();
  }
}
