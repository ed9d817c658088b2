package app.forms;
class PrivateConstructor { private PrivateConstructor() {} void main() { System.out.println("ran"); } }
