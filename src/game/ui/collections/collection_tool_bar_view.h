// The tool bar of a collection row: up to four tools with their held and needed counts, the mail
// picture and the compile button, coloured by what is missing (an item: grey, a tool: yellow,
// nothing: green), and two invisible areas over the tools and the button that open the set's tool
// shop while the set cannot be compiled. Its compile button compiles the set (CollectionCompile).
// A set whose tools the balance lacks shows its tool places closed and compiles by its items.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/rules/collections/collection_compile.h"

namespace qm {

class CollectionToolView : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_tool_view";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/collection_tool_object_desc";

  static std::shared_ptr<CollectionToolView> Make();

  // Shows the tool of the set; an empty tool id closes the view.
  void SetViewData(const std::string& collection_id, const std::string& tool_id);
  void DebugHide(bool hide);

  const std::string& tool_id() const { return tool_id_; }
  engine::Image* tool_img() const { return tool_img_; }
  engine::Image* tool_fringe() const { return tool_fringe_; }
  engine::Label* tool_quantity_lbl() const { return tool_quantity_lbl_; }

 protected:
  CollectionToolView();

 private:
  void Build();

  TableRef desc_;
  std::string collection_id_;
  std::string tool_id_;
  bool debug_hidden_ = false;
  engine::Image* tool_img_ = nullptr;
  engine::Image* trobber_img_ = nullptr;
  engine::Image* tool_fringe_ = nullptr;
  engine::Label* tool_quantity_lbl_ = nullptr;
};

class CollectionToolBarView : public engine::Widget {
 public:
  static constexpr const char* kId = "collection_tool_bar_view";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/collection_tool_bar_object_desc";
  static constexpr std::size_t kPlaces = 4;

  static std::shared_ptr<CollectionToolBarView> Make(std::string type);

  // None closes the bar.
  void SetViewData(const TableRef& record);
  const TableRef& GetViewData() const { return record_; }
  void Refresh();
  void SetOnCompileCallback(std::function<void()> callback) { on_compile_ = std::move(callback); }
  void SubscribeToUpdate(std::function<void(bool tools_only)> callback) {
    on_update_ = std::move(callback);
  }
  // While it answers true (the row's compile effect runs), the compile button compiles nothing.
  void SetCompileGuard(std::function<bool()> busy) { busy_ = std::move(busy); }
  // Compiles the set when every item and tool is there; nothing otherwise.
  void OnCompileCollectionBtnClick();
  void onBuyToolsClick();
  void DebugHide(bool hide);

  CollectionCompile::State state() const { return state_; }
  engine::Button* compile_collection_btn() const { return compile_btn_; }
  engine::Image* send_mail_img() const { return mail_img_; }
  engine::Button* buy_tools_btn() const { return buy_tools_btn_; }
  engine::Button* mail_buy_tools_btn() const { return mail_buy_tools_btn_; }
  CollectionToolView* tool_view(std::size_t place) const { return tools_.at(place - 1); }

 protected:
  explicit CollectionToolBarView(std::string type);

 private:
  void Build();
  void updateButtonsStatus();
  void updateToolsViews();

  std::string type_;
  TableRef record_;
  CollectionCompile::State state_ = CollectionCompile::State::ItemMissing;
  std::function<void()> on_compile_;
  std::function<void(bool)> on_update_;
  std::function<bool()> busy_;
  engine::Button* compile_btn_ = nullptr;
  engine::Image* mail_img_ = nullptr;
  engine::Button* buy_tools_btn_ = nullptr;
  engine::Button* mail_buy_tools_btn_ = nullptr;
  std::array<CollectionToolView*, kPlaces> tools_{};
};

}  // namespace qm
