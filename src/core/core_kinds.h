#pragma once
// Registers the core components under their class names ("Core", "Movement", ...) as component kinds, so data
// and templates can add them by identifier. Content calls it once at start-up; calling it again is harmless.
void RegisterCoreComponentKinds();
