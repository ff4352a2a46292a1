// Saves PNG pictures of the main window; filled in with the window.
int main() { return 0; }
