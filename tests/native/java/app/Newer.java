package app;

// Compiled, then marked as a class file of Java 25 (version 69).
public class Newer {
  public static void main(String[] args) {
    System.out.println("newer main ran");
  }
}
