package hello;

import java.awt.BorderLayout;
import java.awt.Font;
import java.awt.GraphicsEnvironment;
import javax.swing.BorderFactory;
import javax.swing.JFrame;
import javax.swing.JLabel;
import javax.swing.SwingUtilities;
import javax.swing.Timer;
import javax.swing.WindowConstants;

/**
 * The demo's Java program: a small window telling which runtime runs it and
 * which arguments the launcher passed on. It closes itself after a few seconds
 * so that the demo always ends.
 */
public final class Hello {
  private static final int SHOW_MILLISECONDS = 6000;
  private static final int MAIN_MILLISECONDS = 3000;

  private Hello() {}

  public static void main(String[] args) throws Exception {
    final String report = describe(args);
    System.out.println(report);
    if (GraphicsEnvironment.isHeadless()) {
      return;
    }
    SwingUtilities.invokeAndWait(() -> showWindow(report));
    // The launcher's splash stays up while main runs: keep it a moment, so the
    // splash and the window are seen together.
    Thread.sleep(MAIN_MILLISECONDS);
  }

  static String describe(String[] args) {
    StringBuilder text = new StringBuilder();
    text.append("Hello from Java ").append(System.getProperty("java.version"))
        .append(" (").append(System.getProperty("java.vm.name")).append(", ")
        .append(System.getProperty("sun.arch.data.model", "?")).append("-bit)");
    text.append("\nArguments: ").append(args.length);
    for (String arg : args) {
      text.append(" [").append(arg).append(']');
    }
    return text.toString();
  }

  private static void showWindow(String report) {
    final JFrame frame = new JFrame("Hello");
    frame.setDefaultCloseOperation(WindowConstants.DISPOSE_ON_CLOSE);
    JLabel label = new JLabel("<html>" + report.replace("&", "&amp;").replace("<", "&lt;")
        .replace("\n", "<br>") + "</html>");
    label.setFont(label.getFont().deriveFont(Font.PLAIN, 16f));
    label.setBorder(BorderFactory.createEmptyBorder(24, 24, 24, 24));
    frame.getContentPane().add(label, BorderLayout.CENTER);
    frame.pack();
    frame.setLocation(40, 40);
    frame.setVisible(true);
    Timer timer = new Timer(SHOW_MILLISECONDS, e -> frame.dispose());
    timer.setRepeats(false);
    timer.start();
  }
}
