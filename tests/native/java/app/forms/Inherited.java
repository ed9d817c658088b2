package app.forms;
class Inherited extends FormBase { }
