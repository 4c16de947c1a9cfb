function CanCloseApp() {}
