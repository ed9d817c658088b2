package app.tools;

// Prints what it was started with: the last value of app.order, and each
// argument as its UTF-16 code units in hexadecimal.
public class Main {
  public static void main(String[] args) {
    System.out.println("main ran");
    System.out.println("order " + System.getProperty("app.order"));
    System.out.println("args " + args.length);
    for (int i = 0; i < args.length; ++i) {
      StringBuilder units = new StringBuilder("arg " + i + ":");
      for (char c : args[i].toCharArray())
        units.append(' ').append(Integer.toHexString(c));
      System.out.println(units);
    }
    System.out.flush();
  }
}
