package app;

public class Base {
  public static void main(String[] args) {}
}
