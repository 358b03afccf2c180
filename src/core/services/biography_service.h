#pragma once
// The run's life chronicle and the biography written from it.

#include <QCborMap>
#include <QString>

class GameState;

class BiographyService {
 public:
  static QCborMap make_marker_entry(const GameState& state, const QString& marker_id);
  static QCborMap make_choice_entry(const GameState& state, const QCborMap& event_data, const QCborMap& choice,
                                    int choice_index);
};
