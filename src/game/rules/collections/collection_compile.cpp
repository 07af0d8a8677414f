// Compiling a collection or an artifact set.
#include "game/rules/collections/collection_compile.h"

#include "core/error.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/data/balance/balance_collection_values.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_collections.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/profile/user/user_items.h"
#include "game/profile/user/user_resources.h"
#include "game/rules/selectors/actions/event_manager.h"

namespace qm::CollectionCompile {

namespace {

// Checks a set against the profile and, when it is ready, turns its items and tools into the final
// item and the reward. GetState gives the verdict that both the tool bar and Compile rely on, so
// what is shown and what is allowed agree. Compile makes every check that can refuse before its
// first change, then runs to the end: items exchanged, reward paid, set marked, listeners told,
// reports sent. The set record supplies the ids, while the balance supplies tools and reward.
std::string SetId(const TableRef& set) {
  Assert(set != nullptr);
  return set->RawGet("id").String().value_or(std::string());
}

std::vector<std::string> ItemIds(const TableRef& set) {
  std::vector<std::string> ids;
  const Value items = set->RawGet("items");
  if (!items.IsTable()) return ids;
  // The list counts from 1. An entry that is not a table or has no string id is passed over, so it
  // neither blocks a compile nor is taken by one.
  for (std::size_t i = 1; i <= items.AsTable()->Length(); ++i) {
    const Value item = items.AsTable()->RawGet(static_cast<double>(i));
    if (item.IsTable())
      if (std::optional<std::string> id = item.AsTable()->RawGet("id").String()) ids.push_back(*id);
  }
  return ids;
}

std::optional<std::string> FinalItemId(const TableRef& set) {
  const Value final_item = set->RawGet("final_item");
  if (!final_item.IsTable()) return std::nullopt;
  return final_item.AsTable()->RawGet("id").String();
}

// Bookkeeping and report of a currency the compile paid.
void Booked(const char* resource, std::optional<double> amount, double total,
            const std::string& cause) {
  // An absent or zero amount books nothing, so a reward in one currency leaves no empty report for
  // the other.
  if (!amount || *amount == 0) return;
  User::AddCommonResourceInfo(resource, 0, *amount, 0, 0);
  KalvoLogCeResourceChange(resource, *amount, total, cause);
}

}  // namespace

bool HasTools(std::string_view set_id) {
  return Balance::HasCollectionToolList(set_id);
}

std::vector<Tool> Tools(std::string_view set_id) {
  std::vector<Tool> tools;
  if (!HasTools(set_id)) {
    engine::LogWarning("collection '" + std::string(set_id) + "' has no compile tools in balance");
    return tools;
  }
  for (const Balance::Ref& tool : Balance::getCollectionToolList(set_id)) {
    std::optional<std::string> id = tool.Get(Value("item_id")).String();
    if (!id) continue;
    // A tool without a quantity needs 0, so it is never short.
    tools.push_back({*id, tool.Get(Value("quantity")).Number().value_or(0)});
  }
  return tools;
}

State GetState(const TableRef& set) {
  // Items are checked before tools, so a set lacking both reports ItemMissing.
  for (const std::string& id : ItemIds(set))
    if (User::GetItemQuantity(id) <= 0) return State::ItemMissing;
  const std::string set_id = SetId(set);
  // Asking first keeps Tools from logging a warning for a set without tools; such a set is ready
  // as soon as its items are held.
  if (HasTools(set_id))
    for (const Tool& tool : Tools(set_id))
      if (User::GetItemQuantity(tool.item_id) < tool.needed) return State::ToolsMissing;
  return State::Ready;
}

bool CanCompile(const TableRef& set) {
  return GetState(set) == State::Ready;
}

bool Compile(const TableRef& set, const Callbacks& callbacks) {
  const std::string set_id = SetId(set);
  const std::optional<std::string> final_item = FinalItemId(set);
  if (set_id.empty() || !final_item || !CanCompile(set)) return false;
  // The payer is looked up before anything is taken, since a missing one must leave the player's
  // items untouched.
  User::CertainObjectsScreen* payer = User::ShownDrops();
  if (!payer) {
    engine::LogWarning("collection '" + set_id +
                       "' is not compiled: this screen cannot pay its reward");
    return false;
  }
  const bool artifact = CommonItems::IsArtifact(set_id);
  // Items and money are logged under different causes, so the two strings are not interchangeable.
  const std::string item_cause(artifact ? KalvoLogCause::ARTIFACT_COMPILE
                                        : KalvoLogCause::COLLECTION_COMPILE);
  const std::string money_cause(artifact ? KalvoLogCause::COMPILE_ARTIFACT
                                         : KalvoLogCause::COMPILE_COLLECTION);

  User::AddItem(*final_item, 1, item_cause);
  for (const Tool& tool : Tools(set_id)) User::RemoveItem(tool.item_id, tool.needed, item_cause);
  for (const std::string& id : ItemIds(set)) User::RemoveItem(id, 1, item_cause);

  const Balance::CompileReward reward = Balance::getFinalItemCompileReward(*final_item);
  const double money = reward.money.value_or(0);
  const double premium = reward.premium_money.value_or(0);
  std::vector<User::FoundItem> items;
  for (const Balance::Ref& entry : reward.items) {
    std::optional<std::string> id = entry.Get(Value("item_id")).String();
    // A reward entry without a quantity gives 1, unlike a tool, where it means 0.
    if (id) items.push_back({*id, entry.Get(Value("quantity")).Number().value_or(1)});
  }
  // The items go only to the payer, while both currencies go to the payer and to the save call
  // below.
  payer->AddCertainObjects(money, premium, 0, items, 0, item_cause);
  User::AddResourcesInUserSave(0, money, premium, 0, money_cause);

  if (callbacks.on_effect) callbacks.on_effect();
  User::setCompleteCollection(set_id);
  User::GetDelegates().OnCollectionReadyQuantityChanged(Value(set_id));

  // The totals are read after the payment, so they must stay below AddResourcesInUserSave. The
  // optional amounts are passed so that Booked can tell an absent one.
  Booked("gold", reward.money, User::GetMoneyValue(), money_cause);
  Booked("stamps", reward.premium_money, User::GetPremiumValue(), money_cause);
  if (callbacks.on_update) callbacks.on_update(true);
  if (artifact) {
    KalvoLogArtifactComplete(set_id);
  } else {
    KalvoLogCollectionComplete(set_id);
    // Only collections raise this event; an artifact set ends with its own log entry.
    EventManager::OnCollectionCompiled(set_id);
  }
  return true;
}

}  // namespace qm::CollectionCompile
