#include "screens/dossier/dossier_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/game_data.h"
#include "core/records/rec.h"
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
  // Regular and bad endings count apart; the capital-official endings never
  // appear; only the active tab counts (the first one until tabs exist).
  static const QStringList hidden = {QStringLiteral("jingguan_ending_yijia"), QStringLiteral("jingguan_ending_erjia"),
                                     QStringLiteral("jingguan_ending_sanjia_datong")};
  const QString category = QStringLiteral("科场人生");
  int entries = 0;
  int known = 0;
  for (const QCborMap* table : {&data.endings, &data.bad_endings}) {
    for (auto it = table->constBegin(); it != table->constEnd(); ++it) {
      const QString id = it.key().toString();
      if (hidden.contains(id)) continue;
      if (rec::str(it.value().toMap(), QStringLiteral("category"), QStringLiteral("地方路线")) != category) continue;
      ++entries;
      if (unlocked.contains(id)) ++known;
    }
  }
  count_->setText(QStringLiteral("已收录 %1 / %2").arg(known).arg(entries));
}
