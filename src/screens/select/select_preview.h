#pragma once
// What the origin select screen shows, worked out from the catalogue records
// without any widget: the list order, the stats of a stage with the talisman
// bonus, the carried silver and the talisman's texts.

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>

class SelectPreview {
 public:
  static constexpr const char* HANMEN = "hanmen";
  static constexpr const char* CHILDHOOD = "childhood";
  static constexpr const char* ADULTHOOD = "adulthood";

  // hanmen, shijia, jinshen, neiting when present, then the rest in the
  // catalogue's order; qingwang is never listed.
  static QStringList ordered_origin_ids(const QCborMap& characters);

  static bool is_adult_hanmen(const QString& id, const QString& stage);
  // The record's stats of the stage: stats_zhaolan for adult hanmen, else
  // stats, falling back to stats and then to none.
  static QCborMap base_stats(const QCborMap& record, const QString& id, const QString& stage);
  // A copy of the base stats; hanmen with k talismans has wentao + k, 0..100.
  static QCborMap shown_stats(const QCborMap& base, const QString& id, int talismans);

  struct StatRow {
    QString key;
    QString label;
    qint64 base = 0;  // as the content wrote it, not clamped
    int shown = 0;    // 0..100
    bool raised = false;
    bool lowered = false;
    QString value_text;  // "47 +3", "100 -20", "30"
  };
  static QList<StatRow> stat_rows(const QStringList& keys, const QCborMap& labels, const QCborMap& base,
                                  const QCborMap& shown);

  // Below 10000 in size a whole number; else tens of thousands with one
  // decimal and 万, a trailing .0 dropped after rounding.
  static QString format_large_number(qint64 amount);
  static qint64 private_silver(const QCborMap& record, const QString& id, const QString& stage);
  static QString silver_chip_text(qint64 amount);
  static QString silver_desc(qint64 amount);

  static QString kuixing_name(const QCborMap& item);
  static QString kuixing_chip_text(const QCborMap& item, int talismans);
  static QString kuixing_desc(const QCborMap& item, int talismans);
};
