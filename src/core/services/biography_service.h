#pragma once
// The run's life chronicle and the biography written from it. Stateless.

#include <QCborArray>
#include <QCborMap>
#include <QString>

#include <optional>

class GameState;

// One line of the life chronicle; its record keeps the keys in this order.
struct ChronicleEntry {
  QString id;
  qint64 turn = 0;
  qint64 age = 0;
  qint64 zl_year = 0;
  qint64 year = 0;
  qint64 month = 0;
  QString year_label;
  QString kind = QStringLiteral("event");
  qint64 priority = 20;
  QString title;
  QString body;
  std::optional<QString> stage;  // choices only

  // The record as a save reads it back, its texts in UTF-8: each later save
  // of the growing chronicle copies their bytes instead of converting them.
  QCborMap to_record() const;
};

class BiographyService {
 public:
  static constexpr int MAX_BODY_CHARS = 78;
  static constexpr int MAX_TITLE_CHARS = 18;

  static ChronicleEntry marker_entry(const GameState& state, const QString& marker_id);
  static ChronicleEntry choice_entry(const GameState& state, const QCborMap& event_data, const QCborMap& choice,
                                     int choice_index);
  static QCborMap make_marker_entry(const GameState& state, const QString& marker_id) {
    return marker_entry(state, marker_id).to_record();
  }
  static QCborMap make_choice_entry(const GameState& state, const QCborMap& event_data, const QCborMap& choice,
                                    int choice_index) {
    return choice_entry(state, event_data, choice, choice_index).to_record();
  }
  static QString build_biography_text(const GameState& state, const QCborMap& ending);

  // Pieces with rules of their own, public for the tests.
  static QString chinese_age_numeral(qint64 n);
  static QString format_zl_year(int zl_year);
  static int zl_year_from_stage(const QString& stage);
  static int event_zl_year(const GameState& state, const QCborMap& event);
  static QString trim_sentence(const QString& text, int max_chars = MAX_BODY_CHARS);
  static QString compact_title(const QString& text, int max_chars = MAX_TITLE_CHARS);
  static QString keju_sentence(const QString& status);
  static QString format_line(const QCborMap& entry);
};
