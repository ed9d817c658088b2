package app;

// A main that takes no String[] is not the one the launcher looks for.
public class NoMain {
  public static void main() {}

  public void run(String[] args) {}
}
