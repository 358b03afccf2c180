#include "screens/game/views/resource_bar_view.h"

ResourceBarView::ResourceBarView(QWidget* parent) : scene::HBox(parent) {
  box()->setSpacing(18);
  silver_label = scene::label(this, "SilverLabel");
  grain_label = scene::label(this, "GrainLabel");
  bingyong_label = scene::label(this, "BingyongLabel");
  pop_label = scene::label(this, "PopLabel");
  refugee_label = scene::label(this, "RefugeeLabel");
}
