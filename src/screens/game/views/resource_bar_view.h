#pragma once
// The five city resources of the top bar, each an icon-and-label group named
// after its key; a press on a group opens that resource's tooltip.

#include <QHash>

#include "screens/game/present/resource_presenter.h"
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
  QLabel* label_of(const QString& key) const;
  // Wraps each label with its icon in a "<key>_resource_group" that takes the
  // presses; once, at the screen's start-up.
  void build_resource_groups(bool phone_portrait);
  // The label's "<key>_resource_group", or the label when it has none.
  QWidget* group_of(const QString& key) const;

  // Texts, visibility, icon sizes, the label look and the portrait separators.
  void set(const present::ResourceBarContent& content, bool phone_portrait);

  // The values last shown, so a refresh can animate the difference.
  QHash<QString, qint64> _prev_resources_cache;

 Q_SIGNALS:
  // A primary press on a resource's group.
  void resource_pressed(const QString& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _insert_resource_icon_before_label(QLabel* label, const QString& key, bool phone_portrait);
  void _refresh_resource_icon_style(bool phone_portrait);
  void _update_resource_bar_separators(bool phone_portrait);
};
