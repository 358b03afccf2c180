#pragma once
// The placeholders of event, choice, card, item and ending texts
// ({current_city}, {city_under}, {office_title}, {city_1} ... {city_6} and the
// others), filled from the run state at the moment a text is shown. Written
// once; the event view, the ending screen and the dossier all fill through it.
//
// Three maps, because the texts that use them were written for different
// readers:
//   for_event    the shown event (a copy of it): only what the run has a value
//                for; a placeholder without a value stays as written.
//   for_texts    single texts (choice cards, month cards, item records): adds the
//                province and the soldiers, knows no {city_under}.
//   for_records  endings and the dossier: every placeholder gets a value,
//                falling back to the first posting when the run has none.

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QString>

class GameState;

namespace present {

struct Placeholder {
  QString key;    // with its braces: "{current_city}"
  QString value;  // never empty
};

class Placeholders {
 public:
  static Placeholders for_event(const GameState& state);
  static Placeholders for_texts(const GameState& state);
  static Placeholders for_records(const GameState& state);

  // Every occurrence of every placeholder, one after another in map order.
  QString apply(QString text) const;
  // Every text value at any depth of maps and arrays; keys, order and values
  // of other types stay as they are. The argument is never changed.
  QCborValue apply(const QCborValue& value) const;
  QCborMap apply(const QCborMap& map) const;
  QCborArray apply(const QCborArray& array) const;

  const QList<Placeholder>& entries() const { return entries_; }
  bool contains(const QString& key) const;
  QString value(const QString& key) const;
  bool isEmpty() const { return entries_.isEmpty(); }

 private:
  void add(const QString& key, const QString& value);
  QList<Placeholder> entries_;
};

// "辖下十余县" for a name ending in 府, "下辖各县" in 州, else "辖下各乡".
QString city_under_for(const QString& city_name);

// One text through the texts map (the presenter's resolve_text_placeholders).
QString resolve_text_placeholders(const GameState& state, const QString& text);

}  // namespace present
