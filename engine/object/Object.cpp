// Object has no out-of-line members; ObjectToString lives with the engine's registries.
