#pragma once
// The five city resources of the top bar; a press on one opens its tooltip.

#include <QHash>

#include "screens/game/scene/scene_nodes.h"

class ResourceBarView : public scene::HBox {
  Q_OBJECT
 public:
  explicit ResourceBarView(QWidget* parent = nullptr);

  QLabel* silver_label = nullptr;    // SilverLabel, yinliang
  QLabel* grain_label = nullptr;     // GrainLabel, liangshi
  QLabel* bingyong_label = nullptr;  // BingyongLabel, bingyong
  QLabel* pop_label = nullptr;       // PopLabel, renkou_val
  QLabel* refugee_label = nullptr;   // RefugeeLabel, liumin

  // Silver, grain, soldiers, population, refugees.
  QList<QLabel*> labels() const { return {silver_label, grain_label, bingyong_label, pop_label, refugee_label}; }

  // The values last shown, so a refresh can animate the difference.
  QHash<QString, qint64> _prev_resources_cache;
};
