#pragma once
// The run's life chronicle and the biography written from it. Stateless.

#include <QCborArray>
#include <QCborMap>
#include <QString>

class GameState;

class BiographyService {
 public:
  static constexpr int MAX_BODY_CHARS = 78;
  static constexpr int MAX_TITLE_CHARS = 18;

  static QCborMap make_marker_entry(const GameState& state, const QString& marker_id);
  static QCborMap make_choice_entry(const GameState& state, const QCborMap& event_data, const QCborMap& choice,
                                    int choice_index);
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
