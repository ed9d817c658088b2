package app;

// Its static initializer fails: the class never gets to main.
public class BadInit {
  static final int READY = fail();

  static int fail() {
    throw new IllegalStateException("settings are unreadable");
  }

  public static void main(String[] args) {
    System.out.println("ready " + READY);
  }
}
