package app.wild;

// Lives only in a jar that a class path wildcard names.
public class Wild {
  public static void main(String[] args) {
    System.out.println("wild main from " + System.getProperty("java.class.path"));
    System.out.flush();
  }
}
