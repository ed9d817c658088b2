package app.forms;
class FormBase { protected void main() { System.out.println("inherited main() ran in " + getClass().getSimpleName()); } }
