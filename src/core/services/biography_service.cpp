#include "core/services/biography_service.h"

#include "core/game_state.h"

// Stub: an entry without id, which the chronicle drops, until the biography lands.
QCborMap BiographyService::make_marker_entry(const GameState&, const QString&) { return {}; }

// Stub: as above.
QCborMap BiographyService::make_choice_entry(const GameState&, const QCborMap&, const QCborMap&, int) { return {}; }
