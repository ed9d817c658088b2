package app;

// main returns at once; a non-daemon thread dies later of an uncaught exception.
public class ThreadThrows {
  public static void main(String[] args) {
    new Thread(() -> {
      try {
        Thread.sleep(300);
      } catch (InterruptedException e) {
        return;
      }
      throw new IllegalStateException("thrown by a thread");
    }).start();
  }
}
