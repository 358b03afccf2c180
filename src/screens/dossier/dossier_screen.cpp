#include "screens/dossier/dossier_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/game_data.h"
#include "core/save_manager.h"
#include "screens/main/screen_colors.h"
#include "ui/font_loader.h"

DossierScreen::DossierScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DossierScreen"));
  screens::paint_dark_page(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(60, 40, 60, 40);
  auto* back = new QPushButton(QStringLiteral("返回"), this);
  back->setObjectName(QStringLiteral("BackButton"));
  back->setFocusPolicy(Qt::NoFocus);
  back->setFont(ui::FontLoader::serif_bold(22));
  column->addWidget(back, 0, Qt::AlignLeft);
  count_ = new QLabel(this);
  count_->setObjectName(QStringLiteral("CountLabel"));
  count_->setTextFormat(Qt::PlainText);
  count_->setAlignment(Qt::AlignCenter);
  count_->setFont(ui::FontLoader::title(32));
  column->addWidget(count_, 1);
  connect(back, &QPushButton::clicked, this, [this] { Q_EMIT back_requested(); });
}

void DossierScreen::refresh() {
  if (!window() || window() == this) return;
  ++refresh_count_;
  const GameData& data = GameData::instance();
  const QStringList unlocked = SaveManager::instance().get_unlocked_ending_ids();
  int known = 0;
  for (const QString& id : unlocked)
    if (data.endings.contains(id)) ++known;
  count_->setText(QStringLiteral("已收录 %1 / %2").arg(known).arg(data.endings.size()));
}
