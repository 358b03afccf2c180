#include "screens/save_modal/save_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/records/rec.h"
#include "core/save_manager.h"
#include "screens/main/main_screen.h"
#include "screens/main/screen_colors.h"
#include "ui/font_loader.h"

SaveModal::SaveModal(QWidget* parent) : ui::BlockingOverlay(parent) {
  setObjectName(QStringLiteral("SaveModal"));
  auto* panel = new QWidget();
  panel->setObjectName(QStringLiteral("Panel"));
  screens::paint_dark_page(panel);
  auto* column = new QVBoxLayout(panel);
  auto* head = new QHBoxLayout();
  title_ = new QLabel(panel);
  title_->setObjectName(QStringLiteral("Title"));
  title_->setFont(ui::FontLoader::title(32));
  head->addWidget(title_, 1);
  auto* close = new QPushButton(QStringLiteral("关闭"), panel);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setFocusPolicy(Qt::NoFocus);
  head->addWidget(close);
  column->addLayout(head);
  auto* scroll = new QScrollArea(panel);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  rows_ = new QWidget();
  rows_->setObjectName(QStringLiteral("Rows"));
  rows_layout_ = new QVBoxLayout(rows_);
  scroll->setWidget(rows_);
  column->addWidget(scroll, 1);
  set_panel(panel, QSize(640, 560));
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  hide();
}

QString SaveModal::title_text() const { return title_->text(); }

void SaveModal::open_load_mode() {
  title_->setText(QStringLiteral("读 档"));
  _rebuild_rows();
  show();
  raise();
}

void SaveModal::_rebuild_rows() {
  // Replaced rows leave the layout at once so nothing finds them.
  while (QLayoutItem* item = rows_layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  buttons_.clear();
  SaveManager& saves = SaveManager::instance();
  auto add_row = [&](int slot, const QString& caption, bool filled) {
    auto* row = new QWidget(rows_);
    row->setObjectName(slot < 0 ? QStringLiteral("AutosaveRow") : QStringLiteral("SlotRow%1").arg(slot));
    auto* line = new QHBoxLayout(row);
    auto* label = new QLabel(caption, row);
    label->setTextFormat(Qt::PlainText);
    line->addWidget(label, 1);
    auto* load = new QPushButton(QStringLiteral("读取"), row);
    load->setObjectName(QStringLiteral("LoadButton"));
    load->setFocusPolicy(Qt::NoFocus);
    load->setEnabled(filled);
    line->addWidget(load);
    connect(load, &QPushButton::clicked, this, [this, slot] { _load_slot(slot); });
    rows_layout_->addWidget(row);
    buttons_ << load;
  };
  add_row(-1, QStringLiteral("自动存档"), saves.has_autosave());
  for (int i = 0; i < saves.get_available_manual_slots(); ++i)
    add_row(i, QStringLiteral("存档 %1").arg(i + 1), !saves.get_slot_info(i).isEmpty());
  rows_layout_->addStretch(1);
}

bool SaveModal::_load_slot(int slot) {
  SaveManager& saves = SaveManager::instance();
  const bool ok = slot < 0 ? saves.load_autosave() : saves.load_game(slot);
  if (!ok) return false;
  hide();
  if (Main* main = Main::find(this)) main->resume_from_load();
  return true;
}
