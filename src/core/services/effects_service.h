#pragma once
// The one place where a chosen option changes the run. Stateless.

#include <QCborArray>
#include <QCborMap>
#include <QHash>
#include <QString>
#include <QStringList>

class GameState;

// What applying a choice hands back to the screen.
struct ChoiceResult {
  QCborMap effects;             // the deltas asked for (not the clamped changes)
  QStringList tags;             // normalised, first occurrence, no repeats
  QStringList granted_items;    // newly granted, grantItem first
  QStringList granted_guozuo;   // the new dynasty-fortune entry, if any
  QString ending_key;           // endingKey, else triggerEnding
  QString system_comment;       // systemComment, else comment
};

class EffectsService {
 public:
  static const QHash<QString, QString>& TAG_ALIASES();
  static const QStringList& INTERNAL_ROUTE_TAGS();
  // Most content adds age a year at a time; more than this is a content slip.
  static constexpr int ADD_AGE_LIMIT = 100;

  static QString normalize_tag_name(const QString& tag);
  static QString normalize_tag_value(const QCborValue& value);
  static QStringList normalize_choice_tags(const QCborArray& tags);
  static void add_tags_to_state(GameState& state, const QCborArray& tags);
  static void apply_effects_to_state(GameState& state, const QCborMap& effects);
  static ChoiceResult apply_choice(GameState& state, const QCborMap& choice, int choice_index);
  // The same at `event`, the event the choice was made at as the caller has
  // just read it on this state, so it is not built a second time.
  static ChoiceResult apply_choice_at(GameState& state, const QCborMap& event, const QCborMap& choice,
                                      int choice_index);
};
