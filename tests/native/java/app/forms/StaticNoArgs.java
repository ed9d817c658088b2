package app.forms;
class StaticNoArgs { static void main() { System.out.println("static main() ran"); } }
