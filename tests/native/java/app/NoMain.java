package app;

// A static main, but not one that takes a String[].
public class NoMain {
  public static void main(int count) {
  }
}
