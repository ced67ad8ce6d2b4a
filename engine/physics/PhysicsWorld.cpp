/*
 * Keeps weak lists of colliders and bodies, copies the active colliders into an immutable snapshot
 * with a box tree, and answers rays, sweeps and overlaps from that copy. Sync reuses the last
 * snapshot, or at least its tree, when the scene allows it. Each fixed step moves the bodies,
 * pushes solid contacts apart, finds trigger overlaps and then raises events; a map of touches
 * carries the pairs from the two middle stages to the last, which compares them with the pairs
 * remembered from the step before.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {

// Pushing one pair apart can press a body into another, so contacts are worked through up to this
// many times; a pass without a push ends it sooner.
constexpr int kContactIterations = 4;

// No body means a static collider. Static and kinematic ones can take part in a contact but are
// not moved by it.
bool IsDynamic(const Rigidbody* b) {
    return b && !b->IsKinematic();
}

// Shapes are compared by pointer, so a rebuilt shape counts as a change even if its geometry came
// out the same.
bool SameEntry(const SnapshotEntry& a, const SnapshotEntry& b) {
    return a.collider == b.collider && a.shape == b.shape && a.layer == b.layer && a.trigger == b.trigger &&
           a.enableCount == b.enableCount && a.body == b.body && a.transform == b.transform;
}

// Closest hit over the snapshot; ties go to the earlier-created collider.
template <class Test>
bool ClosestHit(const Snapshot& s, const Vector3& o, const Vector3& d, float inflate, float maxDistance,
                const QueryFilter& f, EntryHit& hit, Test&& test) {
    if (!s.tree) return false;
    int best = -1;
    PartHit bestHit;
    // Lowering maxT after a hit lets the tree pass over boxes farther away, and it is also the
    // limit given to the next exact test.
    s.tree->Ray(o, d, inflate, maxDistance, [&](int i, float& maxT) {
        const SnapshotEntry& e = s.entries[static_cast<size_t>(i)];
        if (!f.Accepts(e)) return;
        PartHit h;
        if (!test(*e.shape, maxT, h)) return;
        // The tree decides the visiting order, so a tie needs a rule: if entries 7 and 3 are both
        // hit at 2.0, the result is 3 whichever comes first.
        if (best < 0 || h.distance < bestHit.distance || (h.distance == bestHit.distance && i < best)) {
            best = i;
            bestHit = h;
            maxT = h.distance;
        }
    });
    // On a miss `hit` is left untouched, so batch slots keep their initial state.
    if (best < 0) return false;
    hit.entry = best;
    hit.part = bestHit;
    return true;
}

// Unlike ClosestHit, this leaves maxT alone, so entries are tested against the full length and a
// near hit does not hide those behind it.
template <class Test>
std::vector<EntryHit> AllHits(const Snapshot& s, const Vector3& o, const Vector3& d, float inflate,
                              float maxDistance, const QueryFilter& f, Test&& test) {
    std::vector<EntryHit> found;
    if (s.tree) {
        s.tree->Ray(o, d, inflate, maxDistance, [&](int i, float& maxT) {
            const SnapshotEntry& e = s.entries[static_cast<size_t>(i)];
            if (!f.Accepts(e)) return;
            PartHit h;
            if (test(*e.shape, maxT, h)) found.push_back({i, h});
        });
    }
    // Entries are in creation order, so the index breaks distance ties.
    std::sort(found.begin(), found.end(), [](const EntryHit& a, const EntryHit& b) {
        return a.part.distance < b.part.distance || (a.part.distance == b.part.distance && a.entry < b.entry);
    });
    return found;
}

// Common to both HitFor versions. The pointers may be null, for a collider without a body or an
// object that has died; the geometry is copied either way.
RaycastHit MakeHit(Collider* collider, Rigidbody* body, Transform* transform, const PartHit& h) {
    RaycastHit hit;
    hit.collider = collider;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.rigidbody = body;
    hit.transform = transform;
    return hit;
}

// One message for one side of a pair, stored until all pairs have been processed. Its references
// are weak because a listener called for an earlier event may destroy anything named here.
struct PendingEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    Kind kind;
    Weak<Collider> self, other;
    Weak<Rigidbody> otherBody;
    Collision collision;  // relative velocity and contacts; the rest is filled when raised
    // Fixed when the event is collected: a component added by a listener during this step is not
    // told of it.
    std::vector<Weak<Component>> targets;
};

// Delivers one event to its listeners in order. Either collider dying ends the delivery, while a
// dead or inactive listener is merely skipped.
void Raise(const PendingEvent& ev) {
    using K = PendingEvent::Kind;
    bool collision =
        ev.kind == K::CollisionEnter || ev.kind == K::CollisionStay || ev.kind == K::CollisionExit;
    Collision c;
    if (collision) c = ev.collision;
    for (const auto& target : ev.targets) {
        // Looked up for each listener: an earlier one may have destroyed either side, or this one.
        Collider* other = ev.other.Get();
        if (!ev.self.Get() || !other) return;
        Component* comp = target.Get();
        if (!comp) continue;
        SceneObject* o = comp->GetSceneObject();
        // Only the object's active state is checked; the component's own enabled state plays no
        // part here.
        if (!o || !o->ActiveInHierarchy()) continue;
        if (collision) {
            c.collider = other;
            c.rigidbody = ev.otherBody.Get();
            // Names the body's transform when there is one, as the snapshot entries do, so
            // callbacks and query hits agree on the object.
            c.transform = c.rigidbody ? c.rigidbody->GetTransform() : other->GetTransform();
            c.sceneObject = c.transform ? c.transform->GetSceneObject() : nullptr;
        }
        // Caught for each listener, so one that throws does not keep the event from the others or
        // break off the step.
        try {
            switch (ev.kind) {
                case K::TriggerEnter:
                    comp->WhenTriggerEntered(*other);
                    break;
                case K::TriggerStay:
                    comp->WhenTriggerStays(*other);
                    break;
                case K::TriggerExit:
                    comp->WhenTriggerExited(*other);
                    break;
                case K::CollisionEnter:
                    comp->WhenCollisionEntered(c);
                    break;
                case K::CollisionStay:
                    comp->WhenCollisionStays(c);
                    break;
                case K::CollisionExit:
                    comp->WhenCollisionExited(c);
                    break;
            }
        } catch (const std::exception& e) {
            Debug::LogException(comp->TypeName() + " failed: " + e.what());
        } catch (...) {
            Debug::LogException(comp->TypeName() + " failed");
        }
    }
}

}  // namespace

// --- queries over a snapshot ---

bool SnapshotRaycast(const Snapshot& s, const Vector3& o, const Vector3& d, float maxDistance,
                     const QueryFilter& f, EntryHit& hit) {
    // The tree is walked with no inflation, since a ray has no thickness; RayShape then decides on
    // the exact shape.
    return ClosestHit(
        s, o, d, 0.0f, maxDistance, f, hit,
        [&](const WorldShape& shape, float maxT, PartHit& h) { return RayShape(shape, o, d, maxT, h); });
}

std::vector<EntryHit> SnapshotRaycastAll(const Snapshot& s, const Vector3& o, const Vector3& d,
                                         float maxDistance, const QueryFilter& f) {
    return AllHits(s, o, d, 0.0f, maxDistance, f, [&](const WorldShape& shape, float maxT, PartHit& h) {
        return RayShape(shape, o, d, maxT, h);
    });
}

bool SnapshotSphereCast(const Snapshot& s, const Vector3& o, float r, const Vector3& d, float maxDistance,
                        const QueryFilter& f, EntryHit& hit) {
    // The sphere's centre travels as a ray and r goes to the tree as the inflation, so boxes the
    // sphere reaches but its centre misses are still tested by SweepShape.
    return ClosestHit(s, o, d, r, maxDistance, f, hit, [&](const WorldShape& shape, float maxT, PartHit& h) {
        return SweepShape(shape, o, r, d, maxT, h);
    });
}

std::vector<EntryHit> SnapshotSphereCastAll(const Snapshot& s, const Vector3& o, float r, const Vector3& d,
                                            float maxDistance, const QueryFilter& f) {
    return AllHits(s, o, d, r, maxDistance, f, [&](const WorldShape& shape, float maxT, PartHit& h) {
        return SweepShape(shape, o, r, d, maxT, h);
    });
}

// Uses the bounds of the query shape to pick candidates, then tests the exact shapes. The result
// is a list of entry indices.
std::vector<int> SnapshotOverlap(const Snapshot& s, const ConvexPart& q, const QueryFilter& f,
                                 bool firstOnly) {
    std::vector<int> found;
    if (s.tree) {
        s.tree->Overlap(q.Bounds(), [&](int i) {
            // The callback cannot stop the tree walk, so further candidates are dropped here. The
            // one kept is the first the tree met, not necessarily the earliest created.
            if (firstOnly && !found.empty()) return;
            const SnapshotEntry& e = s.entries[static_cast<size_t>(i)];
            if (f.Accepts(e) && ShapeOverlapsPart(*e.shape, q)) found.push_back(i);
        });
    }
    // Index order is creation order, which the tree's visiting order is not.
    std::sort(found.begin(), found.end());
    return found;
}

// Element i matches entry i, so an index found in the snapshot also works on this list after
// objects have died.
std::vector<EntryObjects> ObjectsOf(const Snapshot& s) {
    std::vector<EntryObjects> out;
    out.reserve(s.entries.size());
    for (const SnapshotEntry& e : s.entries)
        out.push_back({Weak<Collider>(e.collider), Weak<Rigidbody>(e.body), Weak<Transform>(e.transform)});
    return out;
}

RaycastHit HitFor(const Snapshot& s, const EntryHit& h) {
    if (h.entry < 0) return {};
    const SnapshotEntry& e = s.entries[static_cast<size_t>(h.entry)];
    return MakeHit(e.collider, e.body, e.transform, h.part);
}

// A destroyed object gives a null pointer here, while point, normal and distance still come from
// the stored hit.
RaycastHit HitFor(const std::vector<EntryObjects>& objects, const EntryHit& h) {
    if (h.entry < 0) return {};
    const EntryObjects& e = objects[static_cast<size_t>(h.entry)];
    return MakeHit(e.collider.Get(), e.body.Get(), e.transform.Get(), h.part);
}

// Derives the centre of mass and the inertia from the body's solid parts in the snapshot. Triggers
// add nothing, and the body's mass scales only the inertia. It scans all entries on each call.
BodyMass MassOf(const Snapshot& s, const Rigidbody& body) {
    Vector3 weighted;
    float volume = 0.0f;
    int count = 0;
    Aabb all{};
    for (const SnapshotEntry& e : s.entries) {
        if (e.body != &body || e.trigger) continue;
        // A flat piece still counts, with a token weight.
        float v = std::max(e.shape->volume, 1e-6f);
        // A mean weighted by volume: parts of volume 1 at x = 0 and volume 3 at x = 4 give 12 / 4
        // = 3.
        weighted += e.shape->massCenter * v;
        volume += v;
        // The first part's box replaces the default one, which would otherwise become part of the
        // bounds.
        if (count++ == 0) all = e.shape->box;
        all.Grow(e.shape->box);
    }
    BodyMass m;
    float mass = body.Mass();
    // Without solid parts the volume is 0 and the division below would fail, so the body turns
    // about its own position. The inertia is mass / 12 * (1 + 1), hence the sixth.
    if (count == 0) {
        m.centerOfMass = body.GetTransform()->Position();
        m.inertia = Vector3(mass, mass, mass) / 6.0f;  // a unit cube
        return m;
    }
    m.centerOfMass = weighted / volume;
    // A solid box filling the body's bounds: rough, but enough for torques to turn it sensibly.
    Vector3 size = all.max - all.min;
    // IntegrateBodies divides by each component, so a thin or flat body must not reach 0. For mass
    // 12 and size (1, 2, 3) the inertia is (13, 10, 5), far above the floor of 0.0012.
    float floor = mass * 1e-4f;
    m.inertia = Vector3(std::max(mass / 12.0f * (size.y * size.y + size.z * size.z), floor),
                        std::max(mass / 12.0f * (size.x * size.x + size.z * size.z), floor),
                        std::max(mass / 12.0f * (size.x * size.x + size.y * size.y), floor));
    return m;
}

// --- the world ---

PhysicsWorld::PhysicsWorld() {
    // Remembered so that the destructor removes the hook from the engine it was added to,
    // whichever engine is current by then.
    _engine = &Engine::Current();
    _hookKey = _engine->AddPhaseHook(FramePhase::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures this; left in place, it would call Step on a destroyed world.
    _engine->RemovePhaseHook(_hookKey);
}

// Looked up through the current engine on each call, so each engine works with its own world.
PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().GetRegistry().Get<PhysicsWorld>();
}

// Appending while the index rises keeps the list in creation order, on which entry order and
// tie-breaking rest. SceneEdited makes sure the next Sync does not simply return the cached
// snapshot.
int PhysicsWorld::RegisterCollider(Collider* c) {
    _colliders.emplace_back(c);
    detail::SceneEdited();
    return _nextCreationIndex++;
}

void PhysicsWorld::RegisterBody(Rigidbody* b) {
    _bodies.emplace_back(b);
}

// An explicit Collide includes triggers whatever the setting, UseGlobal follows the setting, and
// any other value leaves them out.
QueryFilter PhysicsWorld::Filter(int layerMask, QueryTriggerInteraction triggers) const {
    QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return f;
}

// Reads the registration list instead of a snapshot, so a collider without a usable shape is
// listed as well.
std::vector<Collider*> PhysicsWorld::ActiveColliders() {
    std::vector<Collider*> out;
    for (const auto& w : _colliders)
        if (Collider* c = w.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

// Returns a snapshot that matches the scene now. It compares the edit count first, then entry by
// entry, and makes a new object only for a real difference. A snapshot is not altered after it is
// published, so batches can go on reading an older one.
std::shared_ptr<const Snapshot> PhysicsWorld::Sync() {
    // Nothing a snapshot holds changed since the last sync (a step syncs three or more times).
    if (_snapshot && _syncedAt == detail::SceneEdits()) return _snapshot;
    // Stored before the colliders are read, so an edit counted while shapes are being made leads
    // to another sync and is not lost.
    _syncedAt = detail::SceneEdits();
    // Also what lets the loop below use each collider without a null test.
    std::erase_if(_colliders, [](const Weak<Collider>& w) { return !w.Get(); });
    // Most syncs find the scene as the snapshot has it: entries are compared as they are made and
    // only copied out once one differs.
    static const std::vector<SnapshotEntry> none;
    const std::vector<SnapshotEntry>& before = _snapshot ? _snapshot->entries : none;
    // Length of the leading run of entries equal to the old snapshot's.
    size_t matched = 0;
    bool diverged = !_snapshot;
    std::vector<SnapshotEntry> entries;
    // Switches from comparing to collecting. If entry 2 of 5 is the first to differ, matched is 2:
    // entries 0 and 1 are copied from the old snapshot, and the loop adds the rest.
    auto diverge = [&] {
        diverged = true;
        entries.reserve(_colliders.size());
        entries.assign(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(matched));
    };
    for (const auto& w : _colliders) {
        Collider* c = w.Get();
        if (!c->IsActiveAndEnabled()) continue;
        auto shape = c->CurrentShape();
        // Skipped colliders leave no gap, so an entry's position in the list can differ from its
        // creation index.
        if (!shape || !shape->queryable) continue;
        SnapshotEntry e;
        e.collider = c;
        e.creationIndex = c->_creationIndex;
        e.layer = c->GetSceneObject()->Layer();
        e.trigger = c->_isTrigger;
        e.enableCount = c->_enableCount;
        e.body = c->AttachedRigidbody();
        // A collider that belongs to a body reports the body's transform, so a hit on a child part
        // names the moving object.
        e.transform = e.body ? e.body->GetTransform() : c->GetTransform();
        e.shape = std::move(shape);
        if (!diverged) {
            if (matched < before.size() && SameEntry(e, before[matched])) {
                ++matched;
                continue;
            }
            diverge();
        }
        entries.push_back(std::move(e));
    }
    if (!diverged) {
        // All entries matched and none is missing, so the old snapshot still holds. If 4 of the
        // old 5 matched, the tail is gone and the four are copied instead.
        if (matched == before.size()) return _snapshot;
        diverge();  // colliders left
    }
    bool sameShapes = _snapshot && _snapshot->entries.size() == entries.size();
    bool same = sameShapes;
    for (size_t i = 0; sameShapes && i < entries.size(); ++i) {
        const SnapshotEntry &a = entries[i], &b = _snapshot->entries[i];
        // The same colliders with the same shape objects at the same positions mean the same
        // boxes, so the tree can be kept even if a layer or trigger flag changed.
        sameShapes = a.collider == b.collider && a.shape == b.shape;
        same = same && sameShapes && SameEntry(a, b);
    }
    if (same) return _snapshot;
    auto snap = std::make_shared<Snapshot>();
    snap->entries = std::move(entries);
    if (sameShapes) {
        snap->tree = _snapshot->tree;  // only layers, flags or bodies changed
    } else {
        // Box i belongs to entry i, so the indices the tree hands to its callbacks can be used
        // directly on entries.
        std::vector<Aabb> boxes;
        boxes.reserve(snap->entries.size());
        for (const auto& e : snap->entries) boxes.push_back(e.shape->box);
        auto tree = std::make_shared<Bvh>();
        tree->Build(boxes);
        snap->tree = std::move(tree);
    }
    // Only the pointer is replaced; whoever still holds the previous snapshot keeps it unchanged.
    _snapshot = std::move(snap);
    return _snapshot;
}

// The order matters: contacts need the integrated positions, triggers are searched on a snapshot
// synced after the last push, and events come last because listeners may change the scene. The
// touches live for this one step.
void PhysicsWorld::Step() {
    float dt = _engine->FixedDeltaTime();
    IntegrateBodies(dt);
    std::map<PairKey, Touch> touches;
    ResolveContacts(touches);
    FindTriggers(*Sync(), touches);
    RaiseEvents(touches);
}

// Applies requested moves, then turns the collected forces into velocities and the velocities into
// motion. Bodies on inactive objects are skipped entirely, so what they have collected waits until
// they are active again.
void PhysicsWorld::IntegrateBodies(float dt) {
    std::erase_if(_bodies, [](const Weak<Rigidbody>& w) { return !w.Get(); });
    std::vector<Rigidbody*> live;
    for (const auto& w : _bodies) {
        Rigidbody* b = w.Get();
        if (b->GetSceneObject() && b->GetSceneObject()->ActiveInHierarchy()) live.push_back(b);
    }
    // Moves asked for since the last step land first, for kinematic and dynamic bodies alike.
    for (Rigidbody* b : live) {
        Transform* t = b->GetTransform();
        if (b->_movePosition) t->SetPosition(*b->_movePosition);
        if (b->_moveRotation) t->SetRotation(*b->_moveRotation);
        // Cleared once used, so a requested move happens in one step only.
        b->_movePosition.reset();
        b->_moveRotation.reset();
    }
    // Taken after the moves, so the centres of mass used below fit the new positions.
    auto snap = Sync();
    for (Rigidbody* b : live) {
        Vector3 force = b->_force, accel = b->_acceleration, impulse = b->_impulse, dv = b->_velocityChange;
        Vector3 torque = b->_torque, angAccel = b->_angularAcceleration, angImpulse = b->_angularImpulse,
                dw = b->_angularVelocityChange;
        // Cleared before the kinematic test; otherwise forces given to a kinematic body would pile
        // up and all act at once when it turned dynamic.
        b->_force = b->_acceleration = b->_impulse = b->_velocityChange = Vector3::Zero();
        b->_torque = b->_angularAcceleration = b->_angularImpulse = b->_angularVelocityChange =
            Vector3::Zero();
        if (b->_isKinematic) continue;

        float invMass = 1.0f / b->_mass;
        Vector3 v = b->_velocity;
        if (b->_useGravity) v += gravity * dt;
        // Force and acceleration act over dt, impulse and velocity change at once, and only force
        // and impulse are divided by mass. With mass 2 and dt 0.02, a force of 10 adds 0.1, an
        // impulse of 10 adds 5.
        v += (force * invMass + accel) * dt + impulse * invMass + dv;
        // Dividing by 1 + drag * dt slows a body without ever reversing it for drag of 0 or more:
        // drag 100 at dt 0.02 leaves a third of the velocity, where subtracting would overshoot.
        v *= 1.0f / (1.0f + b->_drag * dt);

        BodyMass mass = MassOf(*snap, *b);
        // Torque follows the pattern of force, with inertia in the place of mass and one division
        // per axis.
        Vector3 angular = torque * dt + angImpulse;
        Vector3 w =
            b->_angularVelocity +
            Vector3(angular.x / mass.inertia.x, angular.y / mass.inertia.y, angular.z / mass.inertia.z) +
            angAccel * dt + dw;
        w *= 1.0f / (1.0f + b->_angularDrag * dt);
        // Stored before the motion, which then uses these new velocities rather than those from
        // the start of the step.
        b->_velocity = v;
        b->_angularVelocity = w;

        Transform* t = b->GetTransform();
        Vector3 step = v * dt;
        float speed = w.Magnitude();
        // A zero speed has no axis and would divide by zero. When the speed is zero or not finite,
        // the turn is left out and only the linear step is made.
        if (speed > 0.0f && std::isfinite(speed)) {
            // Turn about the centre of mass, which itself moves with the linear velocity.
            Quaternion dq = Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed);
            Vector3 com = mass.centerOfMass + step;
            Vector3 pos = t->Position() + step;
            // The offset from the centre of mass is rotated and added back, so an off-centre
            // origin swings around it. Normalizing keeps rounding errors from building up over
            // many steps.
            t->SetPositionAndRotation(com + dq * (pos - com), (dq * t->Rotation()).Normalized());
        } else if (!step.Equals(Vector3::Zero())) {
            // Reached only for a step other than zero, so a resting body's transform is not
            // written.
            t->SetPosition(t->Position() + step);
        }
    }
}

// Each pass syncs, visits the solid pairs with at least one dynamic body, pushes them apart and
// removes their approaching velocity. A pair goes into touches the first time it is met, so a
// contact that the push has already resolved is still reported.
void PhysicsWorld::ResolveContacts(std::map<PairKey, Touch>& touches) {
    std::vector<int> candidates;
    std::vector<Contact> contacts;
    for (int iteration = 0; iteration < kContactIterations; ++iteration) {
        // Pushes from the last pass show up only in a new snapshot. Within a pass the shapes stay
        // where they were, which is why `moved` has to make up for the difference.
        auto snap = Sync();
        if (!snap->tree) return;
        const auto& entries = snap->entries;
        // How far each body has been pushed in this pass; later contacts of the same body count it
        // against their depth, so two boxes under one body do not push it out twice.
        std::unordered_map<Rigidbody*, Vector3> moved;
        bool pushed = false;
        for (size_t i = 0; i < entries.size(); ++i) {
            const SnapshotEntry& a = entries[i];
            // The first side must be able to move. Pairs of static or kinematic colliders are
            // therefore not contacts and raise no collision events.
            if (a.trigger || !IsDynamic(a.body)) continue;
            candidates.clear();
            snap->tree->Overlap(a.shape->box, [&](int j) { candidates.push_back(j); });
            // Each push affects the next, so a fixed order makes the outcome independent of how
            // the tree is laid out.
            std::sort(candidates.begin(), candidates.end());
            for (int jj : candidates) {
                size_t j = static_cast<size_t>(jj);
                if (j == i) continue;
                const SnapshotEntry& b = entries[j];
                if (b.trigger || b.body == a.body) continue;
                // A static or kinematic b never takes the role of a, so it is handled here
                // whatever its index; of two dynamic ones, the lower index handles the pair.
                bool bDynamic = IsDynamic(b.body);
                if (bDynamic && j < i) continue;  // met from b's side already
                if (Ignores(a.layer, b.layer)) continue;
                contacts.clear();
                ShapeContacts(*a.shape, *b.shape, contacts);
                if (contacts.empty()) continue;

                bool aFirst = a.creationIndex < b.creationIndex;
                // The lower creation index goes first, so a pair has the same key in every pass
                // and every step. The false marks a solid contact as opposed to a trigger overlap.
                PairKey key{aFirst ? a.creationIndex : b.creationIndex,
                            aFirst ? b.creationIndex : a.creationIndex, false};
                if (touches.find(key) == touches.end()) {
                    Touch t;
                    t.a = aFirst ? a : b;
                    t.b = aFirst ? b : a;
                    // Read before this pair's own correction below, so listeners learn how fast
                    // the two met and not the corrected result.
                    t.velocityA = t.a.body ? t.a.body->_velocity : Vector3::Zero();
                    t.velocityB = t.b.body ? t.b.body->_velocity : Vector3::Zero();
                    for (Contact c : contacts) {
                        // The normal points towards a, the side it pushes. When the stored order
                        // is swapped it is flipped, so in a Touch it always points towards t.a.
                        if (!aFirst) c.normal = -c.normal;
                        t.contacts.push_back(c);
                    }
                    touches.emplace(key, std::move(t));
                }

                Rigidbody* ra = a.body;
                Rigidbody* rb = bDynamic ? b.body : nullptr;
                // Inverse masses act as weights. A static or kinematic b gets 0, so a takes the
                // whole correction.
                float wa = 1.0f / ra->_mass, wb = rb ? 1.0f / rb->_mass : 0.0f;
                for (const Contact& c : contacts) {
                    Vector3 already = moved[ra] - (rb ? moved[rb] : Vector3::Zero());
                    // What the earlier pushes of this pass left of the depth. Under two boxes that
                    // each report 0.1 with the same normal, the first contact pushes 0.1 and the
                    // second finds 0.
                    float remaining = c.depth - Vector3::Dot(already, c.normal);
                    if (remaining > 0.0f) {
                        // The lighter body moves more: with masses 1 and 3 and a depth of 0.4, a
                        // moves 0.3 and b 0.1 the other way.
                        Vector3 da = c.normal * (remaining * wa / (wa + wb));
                        ra->GetTransform()->SetPosition(ra->GetTransform()->Position() + da);
                        moved[ra] += da;
                        if (rb) {
                            Vector3 db = c.normal * (-remaining * wb / (wa + wb));
                            rb->GetTransform()->SetPosition(rb->GetTransform()->Position() + db);
                            moved[rb] += db;
                        }
                        pushed = true;
                    }
                    // Take away the approaching part of the relative velocity (no bounce, no friction).
                    Vector3 vb = b.body ? b.body->_velocity : Vector3::Zero();
                    // Negative while the two approach along the normal. A kinematic b counts with
                    // its velocity here, although it is not changed.
                    float vn = Vector3::Dot(ra->_velocity - vb, c.normal);
                    if (vn < 0.0f) {
                        // Sized so that both changes together cancel vn. With mass 2 against a
                        // static collider and vn = -2, wa is 0.5, p is 4 and a gains exactly 2. A
                        // further contact with the same normal then finds nothing to remove.
                        float p = -vn / (wa + wb);
                        ra->_velocity += c.normal * (p * wa);
                        if (rb) rb->_velocity -= c.normal * (p * wb);
                    }
                }
            }
        }
        // Without a push the positions are unchanged, so another pass would find the same
        // contacts.
        if (!pushed) return;
    }
}

void PhysicsWorld::FindTriggers(const Snapshot& s, std::map<PairKey, Touch>& touches) {
    if (!s.tree) return;
    const auto& entries = s.entries;
    // Two static colliders never report and parts of one body never pair, so only the bodies ask
    // the tree: once for the box around all their parts, keeping what belongs to another body or
    // to none; each part then meets those whose boxes touch its own. A pair of two bodies is taken
    // from its earlier entry.
    std::vector<std::pair<Rigidbody*, int>> parts;
    // Kinematic bodies count as well, unlike in ResolveContacts, so a kinematic object can set off
    // a static trigger.
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k].body) parts.emplace_back(entries[k].body, static_cast<int>(k));
    // Brings the parts of one body together. The order of the bodies follows their addresses, but
    // the results go into a map sorted by creation index, so event order does not depend on it.
    std::sort(parts.begin(), parts.end());
    std::vector<int> others;
    for (size_t first = 0; first < parts.size();) {
        Rigidbody* body = parts[first].first;
        size_t end = first;
        Aabb around = entries[static_cast<size_t>(parts[first].second)].shape->box;
        while (end < parts.size() && parts[end].first == body)
            around.Grow(entries[static_cast<size_t>(parts[end++].second)].shape->box);
        others.clear();
        s.tree->Overlap(around, [&](int j) {
            if (entries[static_cast<size_t>(j)].body != body) others.push_back(j);
        });
        for (size_t p = first; p < end; ++p) {
            const size_t k = static_cast<size_t>(parts[p].second);
            const Aabb& box = entries[k].shape->box;
            for (int jj : others) {
                size_t j = static_cast<size_t>(jj);
                // An earlier entry with a body has asked, or will ask, from its own side. One
                // without a body never asks, so its pair must be taken here whatever its index.
                if (entries[j].body && j < k) continue;
                // The box around the whole body can contain colliders that are far from this
                // particular part, so they are dropped before the costlier shape test.
                if (!box.Overlaps(entries[j].shape->box)) continue;
                const SnapshotEntry& a = entries[std::min(j, k)];  // entries are in creation order
                const SnapshotEntry& b = entries[std::max(j, k)];
                // Two solid shapes are the business of ResolveContacts; one trigger of the two is
                // enough here.
                if (!a.trigger && !b.trigger) continue;
                if (Ignores(a.layer, b.layer)) continue;
                if (!ShapesOverlap(*a.shape, *b.shape)) continue;
                Touch t;
                t.a = a;
                t.b = b;
                // The true in the key keeps this apart from a solid contact of the same colliders.
                // Velocities and contacts are not filled in, since trigger callbacks receive only
                // the other collider.
                touches.emplace(PairKey{a.creationIndex, b.creationIndex, true}, std::move(t));
            }
        }
        first = end;
    }
}

// Compares this step's touches with _pairs to tell began, goes on and ended apart, and updates
// _pairs. Events are first collected and raised only at the very end, so listeners cannot disturb
// the loops over either map.
void PhysicsWorld::RaiseEvents(std::map<PairKey, Touch>& touches) {
    using K = PendingEvent::Kind;
    std::vector<PendingEvent> events;
    // The message goes to the components of the collider's object, then to those of its body's
    // object when the body sits above it.
    auto add = [&](K kind, Collider* self, Rigidbody* selfBody, Collider* other, Rigidbody* otherBody,
                   const Touch* touch, bool selfIsA) {
        PendingEvent ev;
        ev.kind = kind;
        ev.self = Weak<Collider>(self);
        ev.other = Weak<Collider>(other);
        ev.otherBody = Weak<Rigidbody>(otherBody);
        if (touch) {
            // The other side's velocity as seen from self: if a falls at -3 onto a resting b, a is
            // told +3 and b is told -3.
            ev.collision.relativeVelocity =
                selfIsA ? touch->velocityB - touch->velocityA : touch->velocityA - touch->velocityB;
            for (const Contact& c : touch->contacts) {
                ContactPoint p;
                p.point = c.point;
                // Turned for each receiver so that it points from the other collider towards self.
                p.normal = selfIsA ? c.normal : -c.normal;
                p.thisCollider = self;
                p.otherCollider = other;
                // Negative while the shapes overlap: a depth of 0.02 becomes -0.02.
                p.separation = -c.depth;
                ev.collision.contacts.push_back(p);
            }
        }
        SceneObject* own = self->GetSceneObject();
        for (Component* c : own->Components()) ev.targets.emplace_back(c);
        if (SceneObject* bodyObject = selfBody ? selfBody->GetSceneObject() : nullptr;
            bodyObject && bodyObject != own)
            for (Component* c : bodyObject->Components()) ev.targets.emplace_back(c);
        events.push_back(std::move(ev));
    };

    // Overlaps that ended. One whose collider was disabled, deactivated or destroyed (or came
    // back since) ends without a word; only colliders still there that moved apart hear of it.
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (touches.count(it->first)) {
            ++it;
            continue;
        }
        const Pair& p = it->second;
        Collider* a = p.a.Get();
        Collider* b = p.b.Get();
        if (a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() && a->_enableCount == p.enableA &&
            b->_enableCount == p.enableB) {
            K kind = p.trigger ? K::TriggerExit : K::CollisionExit;
            Touch none;
            // Looked up now, because a remembered pair stores its colliders but not their bodies.
            Rigidbody *bodyA = a->AttachedRigidbody(), *bodyB = b->AttachedRigidbody();
            add(kind, a, bodyA, b, bodyB, p.trigger ? nullptr : &none, true);
            add(kind, b, bodyB, a, bodyA, p.trigger ? nullptr : &none, false);
        }
        // Forgotten whether or not an exit was sent, so if the two meet again it counts as a new
        // beginning.
        it = _pairs.erase(it);
    }
    // Overlaps that began or go on.
    for (auto& [key, touch] : touches) {
        bool trigger = std::get<2>(key);
        auto it = _pairs.find(key);
        // The counts must match too: a collider switched off and on again between steps, still
        // overlapping, gets an enter and not a stay.
        bool continuing = it != _pairs.end() && it->second.enableA == touch.a.enableCount &&
                          it->second.enableB == touch.b.enableCount;
        Pair p;
        p.a = Weak<Collider>(touch.a.collider);
        p.b = Weak<Collider>(touch.b.collider);
        p.enableA = touch.a.enableCount;
        p.enableB = touch.b.enableCount;
        p.trigger = trigger;
        // Written for continuing pairs as well, so the stored enable counts match the latest step.
        _pairs[key] = p;
        K kind = trigger ? (continuing ? K::TriggerStay : K::TriggerEnter)
                         : (continuing ? K::CollisionStay : K::CollisionEnter);
        const Touch* data = trigger ? nullptr : &touch;
        // Each side gets its own event, the earlier-created collider first. Exits were collected
        // before, and the rest follows in key order, so the sequence is repeatable.
        add(kind, touch.a.collider, touch.a.body, touch.b.collider, touch.b.body, data, true);
        add(kind, touch.b.collider, touch.b.body, touch.a.collider, touch.a.body, data, false);
    }
    // By now _pairs is complete for this step; what listeners change in the scene is picked up by
    // the next one.
    for (const PendingEvent& ev : events) Raise(ev);
}

}  // namespace engine::physics_detail
