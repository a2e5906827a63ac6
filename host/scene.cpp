// scene.cpp: node creation, instantiation and destruction, and the lifecycle loop.
#include "host/scene.h"

#include <algorithm>

#include "host/ui.h"
#include "host/ui_events.h"
#include "host/ui_layout.h"

namespace host {
namespace {
// Owns the node tree and drives its behaviours through creation, start, per-frame hooks, routines
// and destruction. Nodes are held by their parent, the roots or the templates, while the
// behaviour, canvas and camera lists hold plain pointers into them. Destroy therefore only flags
// and unlinks; Tick purges those lists and then frees the nodes at its end. Hooks may create or
// destroy nodes while a list is being walked, which is why the loops go by index and test for life
// at each step.
Scene* loadedScene = nullptr;
}

Scene::Scene() { loadedScene = this; }

Scene::~Scene()
{
    // A scene constructed later has taken over the pointer, and the older one's end must not clear
    // it.
    if (loadedScene == this) loadedScene = nullptr;
    behaviours_.clear();
    routines_.clear();
}

Scene* Scene::Loaded() { return loadedScene; }

NodeRef Scene::Create(std::string name, Node* parent)
{
    auto node = std::make_shared<Node>(*this, std::move(name));
    node->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(node);
    return NodeRef(node);
}

NodeRef Scene::CreateTemplate(std::string name)
{
    auto node = std::make_shared<Node>(*this, std::move(name));
    // A template is kept outside the roots, so FindActive does not come across it.
    templates_.push_back(node);
    return NodeRef(node);
}

// Copies a subtree with its local transforms and cloned components. The top copy knows its parent
// but is not yet among the parent's children; InstantiateWith links it afterwards, so cloning a
// node under itself does not walk into the growing copy.
std::shared_ptr<Node> Scene::CloneTree(const Node& source, Node* parent)
{
    auto copy = std::make_shared<Node>(*this, source.name_);
    copy->parent_ = parent;
    copy->layer_ = source.layer_;
    copy->active_ = source.active_;
    copy->localPosition = source.localPosition;
    copy->localRotation = source.localRotation;
    copy->localScale = source.localScale;
    for (const auto& component : source.components_) copy->Attach(component->Clone());
    for (const auto& child : source.children_) {
        if (!child->destroyed_) copy->children_.push_back(CloneTree(*child, copy.get()));
    }
    return copy;
}

NodeRef Scene::Instantiate(const Node& source, Vec3 position, Quat rotation, Node* parent)
{
    // The world pose is set through `place`, after the copy has its parent and before any OnCreate
    // reads it.
    return InstantiateWith(source, parent, [&](Node& copy) {
        copy.SetWorldPosition(position);
        copy.SetWorldRotation(rotation);
    });
}

NodeRef Scene::Instantiate(const Node& source, Node* parent)
{
    // Without a pose the copy keeps the source's local transform, now relative to the new parent.
    return InstantiateWith(source, parent, [](Node&) {});
}

NodeRef Scene::InstantiateWith(const Node& source, Node* parent, const std::function<void(Node&)>& place)
{
    // OnCreate waits until the whole copy exists and is placed, so a behaviour sees its node complete.
    std::vector<Behaviour*> created;
    pendingCreate_ = &created;
    std::shared_ptr<Node> copy = CloneTree(source, parent);
    // Reset before any hook runs, so that components attached by a hook take the normal path in
    // OnAttached and do not join this list.
    pendingCreate_ = nullptr;
    (parent ? parent->children_ : roots_).push_back(copy);
    place(*copy);
    for (Behaviour* b : created) {
        // An earlier hook may have destroyed this node. Setting created_ also keeps a later Awake
        // from calling OnCreate a second time.
        if (b->IsAlive() && !b->created_) {
            b->created_ = true;
            b->OnCreate();
        }
    }
    return NodeRef(copy);
}

// Flags the whole subtree, because Destroy unlinks only its top node and the descendants stay
// attached to it.
void Scene::MarkDestroyed(Node& node)
{
    node.destroyed_ = true;
    for (auto& child : node.children_) MarkDestroyed(*child);
}

void Scene::Destroy(const NodeRef& ref)
{
    Node* node = ref.Get();
    if (node == nullptr) return;
    // Holds a share of the node, since erasing it from its siblings may drop the last other owner.
    std::shared_ptr<Node> keep = node->shared_from_this();
    MarkDestroyed(*node);
    auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
    auto it = std::find(siblings.begin(), siblings.end(), keep);
    if (it != siblings.end()) siblings.erase(it);
    auto t = std::find(templates_.begin(), templates_.end(), keep);
    if (t != templates_.end()) templates_.erase(t);
    // Memory is released after the current iteration, so a hook may destroy its own node.
    graveyard_.push_back(std::move(keep));
    behavioursDirty_ = true;
}

Node* Scene::FindActive(std::string_view name) const
{
    std::vector<const Node*> stack;
    // Pushing in reverse makes the stack pop nodes in tree order: roots A (with child B) and C are
    // visited as A, B, C. An inactive node hides its whole subtree.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (n->IsDestroyed() || !n->ActiveSelf()) continue;
        if (n->Name() == name) return const_cast<Node*>(n);
        const auto& kids = n->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void Scene::OnAttached(Component& component)
{
    if (auto* canvas = dynamic_cast<Canvas*>(&component)) canvases_.push_back(canvas);
    if (auto* camera = dynamic_cast<Camera*>(&component)) cameras_.push_back(camera);
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    // Cleared so that a behaviour cloned from a running one gets its own OnCreate and OnStart.
    behaviour->started_ = false;
    behaviour->created_ = false;
    behaviours_.push_back(behaviour);
    // OnCreate waits for the rest of the copy during instantiation, runs at once in an awake
    // scene, and is otherwise left to Awake.
    if (pendingCreate_ != nullptr) {
        pendingCreate_->push_back(behaviour);
    } else if (awake_) {
        behaviour->created_ = true;
        behaviour->OnCreate();
    }
}

void Scene::Awake()
{
    // Set before the loop, so behaviours attached by an OnCreate are created at once; created_
    // then makes the loop pass over them.
    awake_ = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->IsAlive() && !b->created_) {
            b->created_ = true;
            b->OnCreate();
        }
    }
}

// The count is fixed up front, so behaviours added by a hook are not visited in this pass. They
// also need RunStarts first, which keeps OnStart ahead of the other frame hooks.
template <class Hook>
void Scene::ForEachActive(Hook hook)
{
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->IsAlive() && b->GetNode().ActiveInHierarchy()) hook(*b);
    }
}

void Scene::RunStarts()
{
    // The size is read afresh each time, so a behaviour attached during an OnStart can start in
    // the same pass. Inactive ones are retried on later ticks.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ || !b->IsAlive() || !b->GetNode().ActiveInHierarchy()) continue;
        b->started_ = true;
        b->OnStart();
    }
}

void Scene::StartRoutine(Behaviour& owner, RoutineStep step)
{
    auto routine = std::make_unique<Routine>(Routine{&owner, std::move(step), 0, false});
    // The first step runs immediately; a routine that ends there is not stored.
    RunRoutineStep(*routine);
    if (!routine->done) routines_.push_back(std::move(routine));
}

void Scene::RunRoutineStep(Routine& r)
{
    const RoutineStep step = r.step;  // the step may start routines and grow the list
    std::optional<Wait> wait = step();
    if (!wait) {
        r.done = true;
        return;
    }
    r.realtime = wait->realtime;
    // The wait counts from now, not from the previous due time, so lateness is not made up.
    // RunRoutines compares against the same clock.
    r.resumeAt = (wait->realtime ? clock.RealtimeSinceStartup() : clock.time) + wait->seconds;
}

void Scene::RunRoutines()
{
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // The list may grow during a step, but each routine has its own allocation, so this
        // reference stays valid. A routine takes at most one step per pass.
        Routine& r = *routines_[i];
        if (r.done) continue;
        // Only a dead owner ends a routine; an inactive one does not stop it.
        if (!r.owner->IsAlive()) {
            r.done = true;
            continue;
        }
        const float now = r.realtime ? clock.RealtimeSinceStartup() : clock.time;
        if (now >= r.resumeAt) RunRoutineStep(r);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
                    routines_.end());
}

void Scene::CompactBehaviours()
{
    if (!behavioursDirty_) return;
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](Behaviour* b) { return !b->IsAlive(); }),
                      behaviours_.end());
    for (auto& r : routines_) {
        if (!r->owner->IsAlive()) r->done = true;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
                    routines_.end());
    auto gone = [](const Component* c) { return c->GetNode().IsDestroyed(); };
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), gone), canvases_.end());
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), gone), cameras_.end());
    behavioursDirty_ = false;
}

void Scene::ReleaseDestroyed()
{
    // The purge reads the dead components through their pointers, so it has to come before the
    // nodes are freed.
    CompactBehaviours();
    graveyard_.clear();
}

void Scene::SetPaused(bool paused)
{
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Unlike the frame hooks, this also reaches behaviours that have not started yet.
        if (b->IsAlive() && b->GetNode().ActiveInHierarchy()) b->OnPauseChanged(paused);
    }
}

bool Scene::Tick(float seconds)
{
    if (!awake_) Awake();
    // The cap applies before the time scale, and only to game time: with a maximum of 0.1 and
    // scale 1, a 0.5 second stall adds 0.1 here and 0.5 to unscaled time. The running totals are
    // doubles so that small steps are not lost.
    const double step = std::min(double(seconds), double(clock.maximumDeltaTime)) * clock.timeScale;
    time_ += step;
    unscaled_ += seconds;
    clock.deltaTime = float(step);
    clock.time = float(time_);
    clock.unscaledTime = float(unscaled_);
    ++clock.frameCount;

    UpdateScreenDependents(*this);  // canvas scales and camera aspects before any hook reads them
    RunStarts();
    // Fixed steps catch up with game time, as many as fit.
    while (fixedTime_ + clock.fixedDeltaTime <= time_ + 1e-9) {
        // With a fixed step of 0.02, a first tick of 0.05 runs two steps and leaves 0.01 for the
        // next tick. The small tolerance keeps rounding from delaying a step that is due.
        fixedTime_ += clock.fixedDeltaTime;
        clock.fixedTime = float(fixedTime_);
        clock.inFixedStep = true;
        ForEachActive([](Behaviour& b) { b.OnFixedStep(); });
        clock.inFixedStep = false;
    }
    DispatchUiPointer(*this);
    ForEachActive([](Behaviour& b) { b.OnFrame(); });
    // Routines run between OnFrame and OnLateFrame, so late hooks see what they changed.
    RunRoutines();
    ForEachActive([](Behaviour& b) { b.OnLateFrame(); });
    ReleaseDestroyed();

    // At least 1, as it is a divisor; with 2, Tick returns true on even frame counts.
    const int interval = std::max(1, device.renderFrameInterval);
    return clock.frameCount % interval == 0;
}

}  // namespace host
