package app;

// Returns at once, leaving a non-daemon thread that ends half a second later.
public class Worker {
  public static void main(String[] args) {
    Thread worker = new Thread(() -> {
      try {
        Thread.sleep(500);
      } catch (InterruptedException e) {
        return;
      }
      System.out.println("worker done");
      System.out.flush();
    });
    worker.start();
    System.out.println("main returned");
    System.out.flush();
  }
}
