/*
 * Runs a command for whichever client was clicked and keeps its clients' properties in step with
 * it. Links and actions point at each other without owning one another, and the destructor on
 * either side breaks the bond. A property setter passes the new value to the links, then stores
 * it, then calls Change; a control's link needs that order, because it compares the control with
 * the action's old value to see whether the control still follows. Execution and updating go from
 * the action list to the application to the action's own handler, and stop at the first that
 * handles them.
 */
#include "platform/gui/core/Action.h"

#include "platform/classes/ComponentReader.h"
#include "platform/gui/core/ActionList.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/Control.h"
#include "platform/gui/core/Messages.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/MessageQueue.h"

#include <algorithm>

namespace gui {

const classes::TTypeInfo& ActionEventType()
{
    // Built on the first call, so a class table can use it whatever the order of static
    // initialisation.
    static const classes::TTypeInfo type =
        classes::MethodType<void(TBasicAction*, bool&)>("TActionEvent");
    return type;
}

const classes::TTypeInfo& HintEventType()
{
    static const classes::TTypeInfo type = classes::MethodType<void(std::string&, bool&)>("THintEvent");
    return type;
}

// --- TBasicAction ---

TBasicAction::TBasicAction(classes::TComponent* owner) : TComponent(owner)
{
}

TBasicAction::~TBasicAction()
{
    // SetAction(nullptr) calls back into UnRegisterChanges, which erases from clients_, so the
    // loop walks a copy. The links themselves live on, without an action.
    for (TBasicActionLink* link : std::vector<TBasicActionLink*>(clients_)) {
        link->SetAction(nullptr);
    }
}

const classes::TClassInfo& TBasicAction::StaticClass()
{
    static const classes::TClassInfo info("TBasicAction", &TComponent::StaticClass());
    return info;
}

// True means that a handler was assigned and has run, not that it achieved anything.
bool TBasicAction::Execute()
{
    if (!OnExecute) {
        return false;
    }
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate) {
        return false;
    }
    OnUpdate(this);
    return true;
}

// Assigning the OnExecute member directly leaves the clients with the old handler; this setter
// passes the new one on first, while IsOnExecuteLinked can still compare with the old.
void TBasicAction::SetOnExecute(TNotifyEvent value)
{
    if (value == OnExecute) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        // A plain TBasicActionLink has no property setters and hears only the Change below.
        if (auto* actionLink = dynamic_cast<TActionLink*>(link)) {
            actionLink->SetOnExecute(value);
        }
    });
    OnExecute = value;
    Change();
}

// Fills only the action's side of the bond; TBasicActionLink::SetAction keeps both sides. A link
// registered twice is held once, so it hears each change once.
void TBasicAction::RegisterChanges(TBasicActionLink* link)
{
    if (std::find(clients_.begin(), clients_.end(), link) == clients_.end()) {
        clients_.push_back(link);
    }
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* link)
{
    std::erase(clients_, link);
}

// ForEachLink walks a copy, so an OnChange handler may attach or detach links; one attached
// meanwhile is not told of this change.
void TBasicAction::Change()
{
    ForEachLink([](TBasicActionLink* link) { link->Change(); });
}

void TBasicAction::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TComponent::Notification(component, operation);
    // The component running the action may go away during the command; its removal notice clears
    // the pointer so that ActionComponent does not dangle.
    if (operation == classes::TOperation::Remove && component == actionComponent_) {
        actionComponent_ = nullptr;
    }
}

// --- TContainedAction ---

TContainedAction::~TContainedAction()
{
    if (actionList_) {
        actionList_->RemoveAction(this);
    }
}

const classes::TClassInfo& TContainedAction::StaticClass()
{
    static const classes::TClassInfo info("TContainedAction", &TBasicAction::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TContainedAction>(c).Property("Category", &TContainedAction::Category,
                                                            &TContainedAction::SetCategory);
    });
    return info;
}

bool TContainedAction::Execute()
{
    // A list handler that sets handled ends the run here, and the action's own OnExecute is then
    // not called.
    if (actionList_ && actionList_->ExecuteAction(this)) {
        return true;
    }
    if (Application() && Application()->ExecuteAction(this)) {
        return true;
    }
    if (TBasicAction::Execute()) {
        return true;
    }
    // SendMessage returns only after the message is processed, so the action's address can travel
    // in lParam. Only a result of exactly 1 counts as handled.
    return Application() &&
           win::SendMessage(Application()->Handle(), CM_ACTIONEXECUTE, 0, reinterpret_cast<win::LPARAM>(this)) == 1;
}

// Takes the same route as Execute with the update handlers; TCustomAction::Execute calls it before
// it tests Enabled.
bool TContainedAction::Update()
{
    if (actionList_ && actionList_->UpdateAction(this)) {
        return true;
    }
    if (Application() && Application()->UpdateAction(this)) {
        return true;
    }
    if (TBasicAction::Update()) {
        return true;
    }
    return Application() &&
           win::SendMessage(Application()->Handle(), CM_ACTIONUPDATE, 0, reinterpret_cast<win::LPARAM>(this)) == 1;
}

void TContainedAction::SetActionList(TCustomActionList* value)
{
    if (value == actionList_) {
        return;
    }
    // The old list must go first: AddAction overwrites actionList_, after which the old list could
    // no longer be found from here. A null value just leaves the action without a list.
    if (actionList_) {
        actionList_->RemoveAction(this);
    }
    if (value) {
        value->AddAction(this);
    }
}

int TContainedAction::Index() const
{
    return actionList_ ? actionList_->IndexOf(this) : -1;
}

// Without a list this does nothing; Move brings a position outside the list to the nearest end.
void TContainedAction::SetIndex(int value)
{
    if (actionList_) {
        actionList_->Move(Index(), value);
    }
}

classes::TComponent* TContainedAction::GetParentComponent() const
{
    return actionList_;
}

// A parent that is not an action list, null included, leaves the current list unchanged.
void TContainedAction::SetParentComponent(classes::TComponent* parent)
{
    if (auto* list = dynamic_cast<TCustomActionList*>(parent)) {
        SetActionList(list);
    }
}

void TContainedAction::ReadState(classes::TReader& reader)
{
    // Joins the list before the inherited ReadState, so that code run during it, such as the group
    // scan in SetChecked, can already find the list.
    if (auto* list = dynamic_cast<TCustomActionList*>(reader.Parent())) {
        SetActionList(list);
    }
    TBasicAction::ReadState(reader);
}

// --- TCustomAction ---

const classes::TClassInfo& TCustomAction::StaticClass()
{
    static const classes::TClassInfo info("TCustomAction", &TContainedAction::StaticClass(),
                                          [](classes::TClassInfo& c) { classes::ClassBuilder<TCustomAction>{c}; });
    return info;
}

bool TCustomAction::Execute()
{
    // Lets OnUpdate set Enabled just before the test, so the command does not run on a state left
    // from the last idle update.
    Update();
    if (!enabled_) {
        return false;
    }
    // Toggled before the handlers run, so they see the new Checked; it stays toggled even when
    // nothing handles the action.
    if (autoCheck_) {
        SetChecked(!checked_);
    }
    return TContainedAction::Execute();
}

bool TCustomAction::DoHint(std::string& hintStr)
{
    // Without a handler the hint is shown with its text unchanged; a handler edits the caller's
    // string in place.
    bool canShow = true;
    if (OnHint) {
        OnHint(hintStr, canShow);
    }
    return canShow;
}

void TCustomAction::SetCaption(const std::string& value)
{
    if (value == caption_) {
        return;
    }
    // With the action and a button both at "Open", setting "Load" changes the button too, while a
    // button relabelled "Go" keeps its text. Were caption_ stored first, the "Open" button would
    // no longer match and would be left behind.
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetCaption(value);
        }
    });
    caption_ = value;
    Change();
}

void TCustomAction::SetChecked(bool value)
{
    if (value == checked_) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetChecked(value);
        }
    });
    checked_ = value;
    // The other checked actions of its group are unchecked.
    if (value && groupIndex_ > 0 && ActionList()) {
        // Group 0 means no group. checked_ is already set here, so handlers that run while the
        // others are cleared see this action as checked.
        for (int i = 0; i < ActionList()->ActionCount(); ++i) {
            auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
            if (other && other != this && other->groupIndex_ == groupIndex_) {
                // Passing false skips the group scan in the nested call, so the recursion ends one
                // level down.
                other->SetChecked(false);
            }
        }
    }
    Change();
}

void TCustomAction::SetEnabled(bool value)
{
    // OnUpdate handlers tend to set the same value again and again; the early return spares the
    // links that work.
    if (value == enabled_) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetEnabled(value);
        }
    });
    enabled_ = value;
    Change();
}

void TCustomAction::SetGroupIndex(int value)
{
    groupIndex_ = value;
}

void TCustomAction::SetHelpContext(int value)
{
    if (value == helpContext_) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetHelpContext(value);
        }
    });
    helpContext_ = value;
    Change();
}

void TCustomAction::SetHint(const std::string& value)
{
    if (value == hint_) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetHint(value);
        }
    });
    hint_ = value;
    Change();
}

void TCustomAction::SetImageIndex(int value)
{
    if (value == imageIndex_) {
        return;
    }
    // TControlActionLink does not override SetImageIndex, so through such a link a control learns
    // of a new image only by Change. The same holds for Checked and ShortCut.
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetImageIndex(value);
        }
    });
    imageIndex_ = value;
    Change();
}

void TCustomAction::SetShortCut(TShortCut value)
{
    if (value == shortCut_) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetShortCut(value);
        }
    });
    shortCut_ = value;
    Change();
}

// Hiding an action also turns off its shortcut, since TCustomActionList::IsShortCut passes over
// invisible actions.
void TCustomAction::SetVisible(bool value)
{
    if (value == visible_) {
        return;
    }
    ForEachLink([&](TBasicActionLink* link) {
        if (auto* l = dynamic_cast<TActionLink*>(link)) {
            l->SetVisible(value);
        }
    });
    visible_ = value;
    Change();
}

const classes::TClassInfo& TAction::StaticClass()
{
    // TAction adds only this table to TCustomAction. The defaults repeat the member initialisers
    // in the header (ImageIndex -1, Enabled and Visible 1), so the two must be changed together.
    // OnExecute is written through its setter to reach the links; OnHint and OnUpdate are plain
    // members.
    static const classes::TClassInfo info("TAction", &TCustomAction::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TAction>(c)
            .Property("AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck).Default(0)
            .Property("Caption", &TAction::Caption, &TAction::SetCaption)
            .Property("Checked", &TAction::Checked, &TAction::SetChecked).Default(0)
            .Property("Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(1)
            .Property("GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex).Default(0)
            .Property("HelpContext", &TAction::HelpContext, &TAction::SetHelpContext).Default(0)
            .Property("Hint", &TAction::Hint, &TAction::SetHint)
            .Property("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex).Default(-1)
            .Property("ShortCut", ShortCutType(), &TAction::ShortCut, &TAction::SetShortCut).Default(0)
            .Property("Visible", &TAction::Visible, &TAction::SetVisible).Default(1)
            .Property("OnExecute", classes::NotifyEventType(), &TAction::OnExecute, &TAction::SetOnExecute)
            .Property("OnHint", HintEventType(), &TAction::OnHint)
            .Property("OnUpdate", classes::NotifyEventType(), &TAction::OnUpdate);
    });
    return info;
}

// --- links ---

TBasicActionLink::~TBasicActionLink()
{
    // Otherwise the action would keep a pointer to a destroyed link and call it at its next
    // change.
    if (action_) {
        action_->UnRegisterChanges(this);
    }
}

// Moves the link between actions, null detaching it. No property values are copied to the client
// here.
void TBasicActionLink::SetAction(TBasicAction* value)
{
    if (value == action_) {
        return;
    }
    if (action_) {
        action_->UnRegisterChanges(this);
    }
    action_ = value;
    if (value) {
        value->RegisterChanges(this);
    }
}

bool TBasicActionLink::Execute(classes::TComponent* component)
{
    if (!action_) {
        return false;
    }
    action_->SetActionComponent(component);
    // Clears the component even when a handler throws. The action is captured by value because a
    // handler may give this link another action before the reset runs.
    const rtl::ScopeExit reset([action = action_] { action->SetActionComponent(nullptr); });
    return action_->Execute();
}

bool TBasicActionLink::Update()
{
    return action_ && action_->Update();
}

void TBasicActionLink::Change()
{
    if (OnChange) {
        OnChange(action_);
    }
}

// Null without an action and also for a plain TBasicAction, which has no caption or state to
// share.
TCustomAction* TActionLink::CustomAction() const
{
    return dynamic_cast<TCustomAction*>(Action());
}

// At this level any custom action counts as linked; TControlActionLink narrows the test by
// comparing values.
bool TActionLink::IsCaptionLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsCheckedLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsEnabledLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsHelpContextLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsHintLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsImageIndexLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsShortCutLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsVisibleLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsOnExecuteLinked() const
{
    // OnExecute belongs to TBasicAction, so any action will do here.
    return Action() != nullptr;
}

TControlActionLink::TControlActionLink(TControl* client) : TActionLink(client), control_(client)
{
}

bool TControlActionLink::IsCaptionLinked() const
{
    // The inherited test comes first because it guarantees that CustomAction() is not null.
    return TActionLink::IsCaptionLinked() && control_->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && control_->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHelpContextLinked() const
{
    return TActionLink::IsHelpContextLinked() && control_->HelpContext() == CustomAction()->HelpContext();
}

bool TControlActionLink::IsHintLinked() const
{
    return TActionLink::IsHintLinked() && control_->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && control_->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const
{
    return TActionLink::IsOnExecuteLinked() && control_->OnClick == Action()->OnExecute;
}

void TControlActionLink::SetCaption(const std::string& value)
{
    if (IsCaptionLinked()) {
        control_->SetCaption(value);
    }
}

void TControlActionLink::SetEnabled(bool value)
{
    // A control disabled by hand while its action is enabled is not linked, so SetEnabled(false)
    // on the action skips it. Both are then false and count as linked again, so the next
    // SetEnabled(true) enables the control.
    if (IsEnabledLinked()) {
        control_->SetEnabled(value);
    }
}

void TControlActionLink::SetHelpContext(int value)
{
    if (IsHelpContextLinked()) {
        control_->SetHelpContext(value);
    }
}

void TControlActionLink::SetHint(const std::string& value)
{
    if (IsHintLinked()) {
        control_->SetHint(value);
    }
}

void TControlActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked()) {
        control_->SetVisible(value);
    }
}

void TControlActionLink::SetOnExecute(TNotifyEvent value)
{
    // A control given its own OnClick keeps it when the action's handler changes.
    if (IsOnExecuteLinked()) {
        control_->OnClick = value;
    }
}

}  // namespace gui
