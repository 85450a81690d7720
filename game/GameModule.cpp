// The game library: subsystems register their types with the engine at start-up.
namespace quarn {}
