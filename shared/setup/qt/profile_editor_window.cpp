#include "shared/setup/qt/profile_editor_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shared/qt/qt_text.h"

namespace qtx::setup {

namespace {
// The form was laid out in twips; 15 twips are one pixel at 96 dots per inch.
constexpr int Px(int twips) { return twips / 15; }
}  // namespace

ProfileEditorWindow::ProfileEditorWindow(ProfileGrid& grid, ProfileEditorSpec spec, std::function<void()> afterChange,
                                         QWidget* parent)
    : QDialog(parent),
      spec_(std::move(spec)),
      editor_(grid, this),
      afterChange_(std::move(afterChange)),
      label_(new QLabel(ToQt(spec_.instructions), this)),
      update_(new QPushButton(QStringLiteral("Update Profile"), this)),
      close_(new QPushButton(QStringLiteral("  Close"), this)) {
  setObjectName(QStringLiteral("frmProfile"));
  setWindowTitle(ToQt(spec_.caption));
  setModal(false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setWordWrap(true);
  update_->setObjectName(QStringLiteral("cmdUpdate"));
  close_->setObjectName(QStringLiteral("cmdCancel"));

  QPushButton* accept = editor_.AcceptButton();
  accept->setDefault(true);
  accept->setAutoDefault(true);
  std::vector<QWidget*> row{editor_.EditBox(), accept};
  for (const ProfileEditorSpec::Button& b : spec_.extraButtons) {
    auto* button = new QPushButton(ToQt(b.text), this);
    button->setObjectName(QString::fromStdString(b.name));
    connect(button, &QPushButton::clicked, this, [this, onClick = b.onClick] {
      if (onClick) onClick();
      editor_.ShowModel();
    });
    row.push_back(button);
  }
  row.push_back(update_);
  row.push_back(close_);

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : row) {
    w->setMinimumSize(Px(1200), Px(615) / 2);
    if (auto* b = qobject_cast<QPushButton*>(w); b && b != accept) b->setAutoDefault(false);
    if (w == update_) buttons->addStretch(1);
    buttons->addWidget(w);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(Px(360), Px(75), Px(360), Px(75));
  layout->addWidget(label_);
  layout->addWidget(editor_.Grid(), 1);
  layout->addLayout(buttons);
  resize(Px(spec_.widthTwips), Px(spec_.heightTwips));

  connect(update_, &QPushButton::clicked, this, [this] { UpdateProfile(); });
  connect(close_, &QPushButton::clicked, this, [this] { reject(); });
  Reload();
}

QPushButton* ProfileEditorWindow::ExtraButton(const std::string& name) const {
  return findChild<QPushButton*>(QString::fromStdString(name));
}

void ProfileEditorWindow::Reload() {
  if (spec_.load) spec_.load();
  editor_.ShowModel();
}

void ProfileEditorWindow::UpdateProfile() {
  if (spec_.update) spec_.update();
  if (afterChange_) afterChange_();
}

void ProfileEditorWindow::reject() {
  QDialog::reject();
  deleteLater();
}

ProfileEditorHost::ProfileEditorHost(Factory make, QWidget* mainWindow, std::function<void()>& openHook,
                                     std::function<void()>& refreshHook)
    : make_(std::move(make)), mainWindow_(mainWindow), openHook_(openHook), refreshHook_(refreshHook) {
  openHook_ = [this] { Open(); };
  refreshHook_ = [this] { Refresh(); };
}

ProfileEditorHost::~ProfileEditorHost() {
  openHook_ = nullptr;
  refreshHook_ = nullptr;
  delete window_.data();
}

void ProfileEditorHost::Open() {
  if (!window_ || !window_->isVisible()) {
    if (window_) window_->deleteLater();
    window_ = make_(mainWindow_);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->show();
  }
  window_->raise();
  window_->activateWindow();
}

void ProfileEditorHost::Refresh() {
  if (window_ && window_->isVisible()) window_->Reload();
}

}  // namespace qtx::setup
