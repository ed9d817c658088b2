package app.forms;
class StaticArgsInstanceNone { static void main(String[] a) { System.out.println("static main(String[]) ran"); } void main() { System.out.println("instance main() ran"); } }
