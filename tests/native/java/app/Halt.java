package app;

public class Halt {
  public static void main(String[] args) {
    Runtime.getRuntime().halt(5);
  }
}
