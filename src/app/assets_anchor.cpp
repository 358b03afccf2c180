// Keeps the asset library non-empty while the resources are generated.
