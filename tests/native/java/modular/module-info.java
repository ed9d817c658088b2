// A named module, reached through the module path alone.
module app {
}
