package app.forms;
class PrivateMain { private void main() { System.out.println("ran"); } }
