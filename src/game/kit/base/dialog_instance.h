// The one pattern of every dialog module: a single instance of the dialog per screen, kept on the
// screen as the field named by its dialog id and made on demand with the screen's z-order for it,
// and the module functions `CreateInstance`, `OpenInstance`, `CloseInstance`, `IsInstanceOpen`
// and `SupportOpenInstance`. The queue flags and the record in the save are the dialog's own
// (ScriptBaseDialog).
//
// A dialog module derives its class from it as well:
//   class ExitGameDialog : public ScriptBaseDialog, public DialogInstance<ExitGameDialog> {
//    public:
//     static constexpr std::string_view kDialogId = DialogId::ExitGameDialog;
//     void SetOpenArguments(...);            // optional: what OpenInstance hands over; when it
//                                            // returns a bool, false means there is nothing to
//                                            // show and the dialog is not opened
//     bool OpenAgain(...);                   // optional: OpenInstance on an instance that is not
//                                            // closed; true when it served the request
//     static constexpr bool kOpenOnTop = true;  // optional: OpenInstance opens on top
//     static int OrderOn(engine::Screen*);   // optional: its z-order on a screen, in place of
//                                            // the screen's DialogsOrder for its id
//     // optional: the support mode's sample opening on the screen it is handed
//     static void SupportOpenInstance(engine::Screen& screen);
//     // optional: the layout check's opening on the screen it is handed, when the support mode
//     // has none or shows something else
//     static void ShowcaseOpenInstance(engine::Screen& screen);
//     static constexpr DialogCreationLinks::ShowcaseScreen kShowcaseScreen =
//         DialogCreationLinks::ShowcaseScreen::Scene;  // optional: its showcase opens in a scene
//    protected:
//     explicit ExitGameDialog(std::string id);  // made only through engine::MakeDialog
//   };
// Each dialog module registers `CreateInstance` and its sample opening once per run with
// `RegisterCreationLink` (DialogCreationLinks; the game's modules in
// game/top/screens/game_dialogs.h), so that a screen's saved queue can rebuild it and the
// support mode can list it, and its showcase with it; a module that no saved queue rebuilds
// registers its showcase alone (`RegisterShowcase`).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/error.h"
#include "engine/dialog.h"
#include "engine/screen.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/kit/base/dialog_host_screen.h"

namespace qm {

// The text a dialog module without its own sample opening shows to the super user.
inline constexpr const char* kNoSupportOpenInstance =
    "Not implementation metod SupportOpenInstance for this dialog.";

// The z-order of a dialog on a screen: the screen's `DialogsOrder`, 1 when it names none.
int DialogOrderOn(engine::Screen* screen, std::string_view dialog_id);
// Whether the screen's `DialogsOrder` names the id.
bool HasDialogOrderOn(engine::Screen* screen, std::string_view dialog_id);
// The support mode's default: shows kNoSupportOpenInstance through DebugMessage.
void ShowNoSupportOpenInstance();

template <class D>
class DialogInstance {
 public:
  static std::string_view Key() { return D::kDialogId; }

  // Every form below refuses a missing screen ("\n\nnil value passed.") before anything uses it,
  // in its own body: the refusal never returns, so no road past it reaches the screen.

  // The instance on the screen, or none. No screen is refused.
  static D* GetInstance(engine::Screen* screen) {
    if (screen == nullptr) [[unlikely]]
      FailAssertion();
    return screen->template GetField<D>(Key());
  }

  // Makes the screen's single instance when the screen has no field under the key: made with the
  // key as its id, ordered by the screen's DialogsOrder (1 when absent) or the module's OrderOn,
  // attached to the screen and stored on it under the key. No screen is refused ("\n\nnil value
  // passed.").
  static D* CreateInstance(engine::Screen* screen) {
    if (screen == nullptr) [[unlikely]]
      FailAssertion();
    if (screen->GetField(Key()) != nullptr) return GetInstance(screen);
    std::shared_ptr<D> dialog = engine::MakeDialog<D>(std::string(Key()));
    if constexpr (requires { D::OrderOn(screen); })
      dialog->SetOrder(D::OrderOn(screen));
    else
      dialog->SetOrder(DialogOrderOn(screen, Key()));
    screen->AttachDialog(dialog);
    screen->SetField(std::string(Key()), dialog);
    return dialog.get();
  }

  // Makes the instance when missing, hands it the arguments (`SetOpenArguments`) and opens it,
  // unless the arguments leave nothing to show. An instance that is not closed first gets the
  // arguments through its `OpenAgain` when it has one (the engine opens no dialog twice); when
  // that serves the request, nothing else happens.
  template <class... A>
  static D* OpenInstance(engine::Screen* screen, A&&... args) {
    if (screen == nullptr) [[unlikely]]
      FailAssertion();
    D* dialog = CreateInstance(screen);
    if constexpr (requires { dialog->OpenAgain(args...); }) {
      if (!dialog->IsClosed() && dialog->OpenAgain(args...)) return dialog;
    }
    if constexpr (sizeof...(A) > 0) {
      using Answer = decltype(dialog->SetOpenArguments(std::forward<A>(args)...));
      if constexpr (std::is_same_v<Answer, bool>) {
        if (!dialog->SetOpenArguments(std::forward<A>(args)...)) return dialog;
      } else {
        dialog->SetOpenArguments(std::forward<A>(args)...);
      }
    }
    if constexpr (requires { D::kOpenOnTop; })
      dialog->Open(D::kOpenOnTop);
    else
      dialog->Open();
    return dialog;
  }

  // Closes the instance when there is one.
  static void CloseInstance(engine::Screen* screen) {
    if (screen == nullptr) [[unlikely]]
      FailAssertion();
    if (D* dialog = GetInstance(screen)) dialog->Close();
  }

  // True when the instance exists and is open.
  static bool IsInstanceOpen(engine::Screen* screen) {
    if (screen == nullptr) [[unlikely]]
      FailAssertion();
    D* dialog = GetInstance(screen);
    return dialog != nullptr && dialog->IsOpened();
  }
  static bool IsInstanceOpened(engine::Screen* screen) { return IsInstanceOpen(screen); }

  // The support mode's sample opening on the screen it is handed; a module without its own shows
  // kNoSupportOpenInstance.
  static void SupportOpenInstance(engine::Screen& /*screen*/) { ShowNoSupportOpenInstance(); }
  // The module's sample opening on a screen alone, among the overloads a module may add (one with
  // the sample's arguments).
  static constexpr void (*SampleOpener())(engine::Screen&) {
    return static_cast<void (*)(engine::Screen&)>(&D::SupportOpenInstance);
  }

  // Registers CreateInstance as the creator of the key and SupportOpenInstance as its sample
  // opening (the first registration stays), and the dialog's showcase (RegisterShowcase).
  static void RegisterCreationLink() {
    DialogCreationLinks::AddLink(
        Key(), [](engine::Screen* screen) { CreateInstance(screen); },
        [](engine::Screen& screen) { D::SupportOpenInstance(screen); });
    RegisterShowcase();
  }

  // Registers how the layout check shows the dialog: the module's ShowcaseOpenInstance when it
  // has one, else its own SupportOpenInstance, on the screen kind its kShowcaseScreen names (the
  // town map when it names none). A module with neither registers nothing.
  static void RegisterShowcase() {
    DialogCreationLinks::ShowcaseScreen screen = DialogCreationLinks::ShowcaseScreen::TownMap;
    if constexpr (requires { D::kShowcaseScreen; }) screen = D::kShowcaseScreen;
    if constexpr (requires(engine::Screen & on) { D::ShowcaseOpenInstance(on); }) {
      DialogCreationLinks::AddShowcase(Key(), screen,
                                       [](engine::Screen& on) { D::ShowcaseOpenInstance(on); });
    } else if (SampleOpener() != &DialogInstance::SupportOpenInstance) {
      DialogCreationLinks::AddShowcase(Key(), screen,
                                       [](engine::Screen& on) { D::SupportOpenInstance(on); });
    }
  }
};

}  // namespace qm
