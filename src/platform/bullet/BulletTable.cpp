/*
 * Keeps a Bullet world in step with the scene's RigidBody components. Each step finds new bodies,
 * drops dead ones, hands the game's changes to the library, simulates, writes the moving bodies
 * back, and last tells objects about touches that have just begun. Round objects become one
 * sphere; others become a compound of the solid meshes at and below them. The last values
 * exchanged are remembered per body, which is how a change made by the game is told from one made
 * by the physics. Events are queued and raised after all physics work, because handlers may change
 * or destroy objects.
 */
#include "platform/bullet/BulletTable.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"

namespace eggspin {
namespace {

// Surfaces: balls roll and bounce a little; the table grips them enough that
// a ball running along the wall slows down and drops to the disk.
constexpr float kBallFriction = 0.6f;
constexpr float kBallRollingFriction = 0.03f;
constexpr float kBallRestitution = 0.5f;
constexpr float kTableFriction = 0.6f;
constexpr float kTableRestitution = 0.45f;
constexpr float kLinearDamping = 0.2f;
constexpr float kAngularDamping = 0.1f;
// The number of different objects one body can record as touched in a step; further ones are
// dropped.
constexpr int kMaxTouches = 16;
// A shorter distance between where the physics left an object and where it is now is not taken for
// a move by the game.
constexpr float kMoveEpsilon = 1e-5f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }

bool SameTransform(const SceneObject& o, Vec3 pos, Vec3 euler, Vec3 scale) {
    return o.localPosition == pos && o.localEulerAngles == euler && o.localScale == scale;
}

// The RigidBody that makes this object a body, if it is live.
RigidBody* LiveBody(const SceneObject& object) {
    // Because the test is for the exact type, a component of a class derived from RigidBody is
    // passed over. A disabled RigidBody is skipped and the search goes on.
    static const std::type_info* const bodyType = &typeid(RigidBody);
    for (const auto& c : object.components()) {
        Component& component = *c;
        // The scan runs over every object of the table each step: an exact type test by identity
        // (one type record per type in this statically linked program) instead of a cast.
        if (&typeid(component) != bodyType) continue;
        auto* rb = static_cast<RigidBody*>(&component);
        if (rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

std::atomic<size_t> gPhysicsAllocations{0};

void* CountedAlloc(size_t size) {
    gPhysicsAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* block) { std::free(block); }

// Counts the library's own heap use, so a benchmark can show that steps allocate nothing.
void CountPhysicsAllocations() {
    // The hooks must be in place before the library allocates its first block, or a block could be
    // freed by a function that does not match its allocation. The table's constructor therefore
    // calls this before it makes Impl.
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(CountedAlloc, CountedFree); });
}

// An object without a mesh counts as round, so it becomes a single sphere with the radius of its
// RigidBody.
bool HasRoundLook(const SceneObject& object) {
    const MeshRenderer* mesh = object.GetComponent<MeshRenderer>();
    return !mesh || mesh->shape == MeshShape::Sphere;
}

// The pairs the table's shapes make (spheres, boxes, cylinders and compounds of them), each met by
// the algorithm the library's default set gives it; the algorithms for meshes, planes and distance
// fields are left out of the program (the page's download carries none of them).
class TableCollisions final : public btCollisionConfiguration {
public:
    TableCollisions()
        : convex_(&depth_),
          manifolds_(sizeof(btPersistentManifold), kPoolSize),
          algorithms_(AlgorithmSize(), kPoolSize) {}
    btPoolAllocator* getPersistentManifoldPool() override { return &manifolds_; }
    btPoolAllocator* getCollisionAlgorithmPool() override { return &algorithms_; }
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int a, int b) override {
        // Box against box has its own contact test; a query for closest points between two boxes
        // goes to the general convex algorithm instead.
        if (a == BOX_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) return &boxBox_;
        return getClosestPointsAlgorithmCreateFunc(a, b);
    }
    btCollisionAlgorithmCreateFunc* getClosestPointsAlgorithmCreateFunc(int a, int b) override {
        // Order matters here: a sphere is convex too, so the sphere pair has to be tested before
        // the general convex pair. A sphere against a cylinder falls through to the latter.
        if (a == SPHERE_SHAPE_PROXYTYPE && b == SPHERE_SHAPE_PROXYTYPE) return &sphereSphere_;
        if (btBroadphaseProxy::isConvex(a) && btBroadphaseProxy::isConvex(b)) return &convex_;
        if (btBroadphaseProxy::isCompound(a) && btBroadphaseProxy::isCompound(b)) return &compoundCompound_;
        // With a compound on one side, the order of the pair decides: compound then ball takes
        // compound_, ball then compound takes the swapped form.
        if (btBroadphaseProxy::isCompound(a)) return &compound_;
        if (btBroadphaseProxy::isCompound(b)) return &swappedCompound_;
        return &empty_;  // no shape of the table's makes such a pair
    }

private:
    static constexpr int kPoolSize = 4096;  // as the default set keeps
    static int AlgorithmSize() {
        const size_t most = std::max({sizeof(btConvexConvexAlgorithm), sizeof(btCompoundCollisionAlgorithm),
                                      sizeof(btCompoundCompoundCollisionAlgorithm)});
        // Gives a multiple of 16 that is larger than the largest of the three: 100 becomes 112,
        // and 96 becomes 112 as well. Pool blocks have one fixed size, so they must hold the
        // largest.
        return static_cast<int>((most + 16) & ~static_cast<size_t>(15));
    }

    // convex_ keeps a pointer to this solver, so it has to live as long as convex_ does.
    btGjkEpaPenetrationDepthSolver depth_;
    btConvexConvexAlgorithm::CreateFunc convex_;
    btSphereSphereCollisionAlgorithm::CreateFunc sphereSphere_;
    btBoxBoxCollisionAlgorithm::CreateFunc boxBox_;
    btCompoundCollisionAlgorithm::CreateFunc compound_;
    btCompoundCollisionAlgorithm::SwappedCreateFunc swappedCompound_;
    btCompoundCompoundCollisionAlgorithm::CreateFunc compoundCompound_;
    btEmptyAlgorithm::CreateFunc empty_;
    btPoolAllocator manifolds_;
    btPoolAllocator algorithms_;
};

}  // namespace

struct BulletTable::Impl {
    struct Touch {
        uint64_t id = 0;
        SceneObject* object = nullptr;
    };
    // A node below a compound body whose transform places its colliders.
    struct Watched {
        SceneObject* object;
        Vec3 position, euler, scale;
    };
    // Everything the library and the scene share about one body. The library holds plain pointers
    // to the shapes, the motion state and the body owned here, so the body must be taken out of
    // the world before any of them is replaced or destroyed.
    struct Body {
        SceneObject* object = nullptr;
        uint64_t id = 0;
        RigidBody* rb = nullptr;
        bool dynamic = false;
        bool compound = false;
        bool rebuild = false;
        float radius = 0;
        std::unique_ptr<btCollisionShape> shape;
        std::vector<std::unique_ptr<btCollisionShape>> childShapes;
        std::vector<Touch> colliders;  // the scene object of each compound child
        std::vector<Watched> watched;
        std::unique_ptr<btDefaultMotionState> motion;
        // Declared after shape and motion, so it is destroyed before the things it points to.
        std::unique_ptr<btRigidBody> body;
        Vec3 lastPosition;  // dynamic: where the physics last put the object
        Vec3 lastVelocity;  // dynamic: what the physics last wrote to the RigidBody
        float mass = 0;     // dynamic: the mass the physics has
        Quat lastRotation;  // kinematic: the transform last given to the physics
        // The touches of the previous step; those of the current one gather in now. An id in now
        // but not in touching is a touch that has just begun.
        std::array<Touch, kMaxTouches> touching{};
        int touchingCount = 0;
        std::array<Touch, kMaxTouches> now{};
        int nowCount = 0;

        // For a compound the index is the child shape's number as the contact reports it, which
        // matches the position in colliders. An index out of range gives nullptr, which AddTouch
        // ignores. A single sphere ignores the index.
        SceneObject* ColliderObject(int index) const {
            if (!compound) return object;
            return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[index].object : nullptr;
        }
        uint64_t ColliderId(int index) const {
            if (!compound) return id;
            return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[index].id : 0;
        }
    };
    struct Event {
        SceneObject* self;
        SceneObject* other;
        bool toOtherToo;  // the other side is no dynamic body and hears of it here
    };

    // These members are built from top to bottom and refer to those above them, so their order has
    // to stay.
    TableCollisions configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

    // Held by pointer so that a Body keeps its address when the vector grows or shrinks; the
    // library's user pointer refers to it.
    std::vector<std::unique_ptr<Body>> bodies;
    struct Parent {
        SceneObject* object;
        uint64_t id;
    };
    std::vector<Parent> bodyParents;
    std::vector<Event> events;
    uint64_t steps = 0;

    Impl() {
        dynamics.setGravity({0, -kGravity, 0});
        bodies.reserve(64);
        bodyParents.reserve(16);
        events.reserve(64);
    }

    ~Impl() {
        // The bodies are declared after dynamics and so are destroyed before it. Taking them out
        // first leaves the world with no pointers to them.
        for (auto& b : bodies) dynamics.removeRigidBody(b->body.get());
    }

    Body* FindBody(const RigidBody* rb) {
        for (auto& b : bodies)
            if (b->rb == rb) return b.get();
        return nullptr;
    }

    // ---- scanning the scene ----

    // Looks for new bodies at and below `object`; notes the parents of all bodies met.
    void ScanAll(SceneObject& object) {
        // An inactive or destroyed object hides its whole subtree: bodies below it are not found
        // until it is active and a later scan comes by.
        if (object.IsDestroyed() || !object.activeInHierarchy()) return;
        if (RigidBody* rb = LiveBody(object)) {
            if (!FindBody(rb)) Create(object, *rb);
            // Done for known bodies as well, since a full scan starts with an empty list of
            // parents.
            NoteParent(object.parent());
        }
        for (const auto& child : object.children()) ScanAll(*child);
    }

    void NoteParent(SceneObject* parent) {
        if (!parent) return;
        for (const Parent& p : bodyParents)
            if (p.object == parent) return;
        // The pointer is used on later steps without a further lookup, so Destroyed has to take
        // the entry out when the parent goes.
        bodyParents.push_back({parent, parent->id()});
    }

    // New bodies are looked for among the children of objects that hold bodies (a ball is
    // launched beside the others) every step, and everywhere once in a while.
    void Discover(World& world) {
        // Step increments the count first, so the very first step scans everything. With a
        // kFullScanSteps of 50, for example, the full scans fall on steps 1, 51 and 101. A body
        // under a parent that held none before waits for such a scan.
        if (steps % kFullScanSteps == 1) {
            bodyParents.clear();
            for (const auto& root : world.Root().children()) ScanAll(*root);
            return;
        }
        for (size_t i = 0; i < bodyParents.size(); ++i) {
            SceneObject& parent = *bodyParents[i].object;
            if (parent.IsDestroyed() || !parent.activeInHierarchy()) continue;
            for (const auto& child : parent.children()) {
                if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
                if (RigidBody* rb = LiveBody(*child); rb && !FindBody(rb)) Create(*child, *rb);
            }
        }
    }

    // ---- making bodies ----

    static btTransform TransformOf(const SceneObject& object) {
        // The transform has no scale in it; scale goes into the sizes of the shapes instead.
        return btTransform(ToBt(object.WorldRotation()), ToBt(object.WorldPosition()));
    }

    // Walks the subtree and adds a shape for each solid mesh, placed relative to the body: bodyInv
    // undoes the body's own world transform. The walk stops at a child with its own RigidBody, so
    // nothing below that child is added either.
    void AddShapes(Body& b, SceneObject& object, bool isBody, btCompoundShape& compound, const btTransform& bodyInv) {
        if (object.IsDestroyed() || !object.activeInHierarchy()) return;
        if (!isBody) {
            // A body of its own (a ball parked on the disk) brings its own collider.
            if (object.GetComponent<RigidBody>()) return;
            // Groups of colliders are watched (the ring of panels turns at a reset); single ones are not.
            if (object.childCount() > 0)
                b.watched.push_back({&object, object.localPosition, object.localEulerAngles, object.localScale});
        }
        if (const MeshRenderer* mesh = object.GetComponent<MeshRenderer>();
            mesh && mesh->solid && mesh->shape != MeshShape::Ring) {
            const Vec3 scale = object.WorldScale();
            // The library wants half extents: a size of 2 at a scale of 3 gives 3. The absolute
            // value keeps a mirrored, negative scale from giving a negative extent.
            const Vec3 half{std::fabs(mesh->size.x * scale.x) * 0.5f, std::fabs(mesh->size.y * scale.y) * 0.5f,
                            std::fabs(mesh->size.z * scale.z) * 0.5f};
            std::unique_ptr<btCollisionShape> shape;
            switch (mesh->shape) {
                case MeshShape::Cylinder:
                    shape = std::make_unique<btCylinderShape>(ToBt(half));
                    break;
                case MeshShape::Sphere:
                    // A sphere takes its radius from the x extent alone, whatever the other two
                    // are.
                    shape = std::make_unique<btSphereShape>(half.x);
                    break;
                default:
                    shape = std::make_unique<btBoxShape>(ToBt(half));
                    break;
            }
            // The compound stores a plain pointer to the child shape, and childShapes owns it. The
            // three additions go together: child number i of the compound must be entry i of
            // colliders, because contacts and Replace look up objects by that number.
            compound.addChildShape(bodyInv * TransformOf(object), shape.get());
            b.childShapes.push_back(std::move(shape));
            b.colliders.push_back({object.id(), &object});
        }
        for (const auto& child : object.children()) AddShapes(b, *child, false, compound, bodyInv);
    }

    void Create(SceneObject& object, RigidBody& rb) {
        auto b = std::make_unique<Body>();
        b->object = &object;
        b->id = object.id();
        b->rb = &rb;
        // Build stores the address of this Body in the library, so the Body is allocated first and
        // then moved into the list by pointer.
        Build(*b);
        bodies.push_back(std::move(b));
    }

    // Makes shape, motion state and body from the scene as it is now, for a new body as well as
    // for a rebuild. An old body must already be out of the world. The mass is 0 at first;
    // MakeDynamic or MakeKinematic sets what holds from then on.
    void Build(Body& b) {
        SceneObject& object = *b.object;
        const btTransform start = TransformOf(object);
        b.compound = !HasRoundLook(object);
        b.childShapes.clear();
        b.colliders.clear();
        b.watched.clear();
        if (b.compound) {
            auto compound = std::make_unique<btCompoundShape>();
            AddShapes(b, object, true, *compound, start.inverse());
            compound->recalculateLocalAabb();
            b.shape = std::move(compound);
        } else {
            const Vec3 scale = object.WorldScale();
            // A sphere cannot be stretched, so the largest axis counts: a radius of 0.5 at a scale
            // of (1, 2, 1) gives 1.
            b.radius = b.rb->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            b.shape = std::make_unique<btSphereShape>(b.radius);
        }
        b.motion = std::make_unique<btDefaultMotionState>(start);
        btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), b.shape.get());
        const bool round = !b.compound;
        info.m_friction = round ? kBallFriction : kTableFriction;
        info.m_rollingFriction = round ? kBallRollingFriction : 0;
        info.m_restitution = round ? kBallRestitution : kTableRestitution;
        info.m_linearDamping = kLinearDamping;
        info.m_angularDamping = kAngularDamping;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        // Only touching surfaces push: a ball running fast over the seams of a tiled track would
        // otherwise be kicked up by the next tile's edge, which it is merely close to.
        b.body->setContactProcessingThreshold(0);
        b.dynamic = !b.rb->isKinematic;
        if (b.dynamic)
            MakeDynamic(b);
        else
            MakeKinematic(b);
        b.touchingCount = 0;
        // Added last, because the library picks the collision group and applies gravity according
        // to whether the body is dynamic at this moment.
        dynamics.addRigidBody(b.body.get());
    }

    void MakeDynamic(Body& b) {
        btRigidBody& body = *b.body;
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A mass of zero would mean an immovable body to the library, so a mass that is not
        // positive becomes 1.
        SetMass(b, b.rb->mass > 0 ? b.rb->mass : 1.0f);
        const btTransform at(btQuaternion::getIdentity(), ToBt(b.object->WorldPosition()));
        body.setWorldTransform(at);
        // The interpolation transform is set along with the real one, so that nothing is left of
        // where the body was before.
        body.setInterpolationWorldTransform(at);
        body.setLinearVelocity(ToBt(b.rb->velocity));
        body.setInterpolationLinearVelocity(ToBt(b.rb->velocity));
        body.setAngularVelocity({0, 0, 0});
        // The body is kept from falling asleep, since a sleeping body would not act on a velocity
        // the game sets.
        body.forceActivationState(DISABLE_DEACTIVATION);
        if (b.rb->continuousCollision && !b.compound) {
            // Swept tests once a ball moves more than its radius in a step (a fall from high up).
            body.setCcdMotionThreshold(b.radius);
            // The swept sphere is smaller than the ball, 0.45 for a radius of 0.5, so a surface
            // the ball merely rests on does not count as hit along the way.
            body.setCcdSweptSphereRadius(b.radius * 0.9f);
        } else {
            body.setCcdMotionThreshold(0);
        }
        // Recorded so that the next SyncDynamic sees no difference and does not take the starting
        // values for a change by the game.
        b.lastPosition = b.object->WorldPosition();
        b.lastVelocity = b.rb->velocity;
        b.dynamic = true;
    }

    static void SetMass(Body& b, float mass) {
        btVector3 inertia(0, 0, 0);
        // Inertia depends on both shape and mass, so it is worked out again at each change of
        // mass.
        b.shape->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
        b.mass = mass;
    }

    void MakeKinematic(Body& b) {
        btRigidBody& body = *b.body;
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass makes the body immovable for the solver: balls bounce off it, and it moves
        // just where the game puts it.
        body.setMassProps(0, {0, 0, 0});
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        body.setCcdMotionThreshold(0);
        body.forceActivationState(DISABLE_DEACTIVATION);
        b.lastPosition = b.object->WorldPosition();
        b.lastRotation = KinematicRotation(b);
        const btTransform at(ToBt(b.lastRotation), ToBt(b.lastPosition));
        // The library reads a kinematic body's place from the motion state and derives its
        // velocity from the previous place. All three transforms are set to the same value, so the
        // switch itself does not look like a fast movement.
        b.motion->setWorldTransform(at);
        body.setWorldTransform(at);
        body.setInterpolationWorldTransform(at);
        b.dynamic = false;
        b.touchingCount = 0;
    }

    void Remove(size_t i) {
        // Out of the world first, since erasing the entry destroys the body. Entries after i move
        // down by one, so callers loop from the end.
        dynamics.removeRigidBody(bodies[i]->body.get());
        bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // ---- each step ----

    void Sync(Body& b, float dt) {
        if (b.rebuild) {
            b.rebuild = false;
            // The old body leaves the world before Build replaces it and its shapes; Build adds
            // the new one. It starts from the scene's current values, so there is nothing left to
            // sync in this step.
            dynamics.removeRigidBody(b.body.get());
            Build(b);
            return;
        }
        // The two flags have opposite meanings, so being equal means that the game has changed the
        // kind of body since the last step.
        if (b.dynamic == b.rb->isKinematic) {
            // Kinematic from now on (a landed ball) or back to the physics: the body is swapped out and in.
            dynamics.removeRigidBody(b.body.get());
            if (b.rb->isKinematic)
                MakeKinematic(b);
            else
                MakeDynamic(b);
            dynamics.addRigidBody(b.body.get());
            return;
        }
        if (b.dynamic)
            SyncDynamic(b, dt);
        else
            SyncKinematic(b);
    }

    void SyncDynamic(Body& b, float dt) {
        btRigidBody& body = *b.body;
        // The game may change a body's mass as it goes (a ball that grows heavier as it rolls on).
        if (b.rb->mass != b.mass && b.rb->mass > 0) SetMass(b, b.rb->mass);
        // A velocity other than the one last written back was set by the game and replaces the
        // physics' own. If they are equal, the body keeps what the library has.
        if (!(b.rb->velocity == b.lastVelocity)) body.setLinearVelocity(ToBt(b.rb->velocity));
        const Vec3 at = b.object->WorldPosition();
        const Vec3 moved = at - b.lastPosition;
        const float distance = moved.Length();
        if (distance <= kMoveEpsilon) return;
        // A long jump places the body at once and stops it, including a velocity set just above.
        // Run as a velocity instead, it would sweep the body through whatever lies between.
        if (distance > kTeleportDistance) {
            const btTransform t(btQuaternion::getIdentity(), ToBt(at));
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
            body.setLinearVelocity({0, 0, 0});
            body.setAngularVelocity({0, 0, 0});
            body.setInterpolationLinearVelocity({0, 0, 0});
            b.lastPosition = at;
            return;
        }
        // The body makes the game's move during this step, and keeps falling as it fell.
        const btVector3 v = body.getLinearVelocity();
        // A move of 0.1 in a step of 0.02 seconds becomes a speed of 5. Upwards it is added to the
        // fall: falling at 2 with a move of 0.05 up gives -2 + 2.5 = 0.5. Sideways it replaces the
        // old speed. dt must not be zero. lastPosition is left alone here, since WriteBack sets it
        // after the step.
        body.setLinearVelocity({moved.x / dt, v.y() + moved.y / dt, moved.z / dt});
    }

    // A sphere looks the same whichever way it is turned.
    static Quat KinematicRotation(const Body& b) { return b.compound ? b.object->WorldRotation() : Quat{}; }

    void SyncKinematic(Body& b) {
        const Vec3 position = b.object->WorldPosition();
        const Quat rotation = KinematicRotation(b);
        bool childMoved = false;
        for (Watched& w : b.watched)
            if (!SameTransform(*w.object, w.position, w.euler, w.scale)) {
                childMoved = true;
                break;
            }
        const bool same = position == b.lastPosition && rotation.x == b.lastRotation.x &&
                          rotation.y == b.lastRotation.y && rotation.z == b.lastRotation.z &&
                          rotation.w == b.lastRotation.w;
        // With an unchanged motion state the library finds no movement and so gives the body no
        // velocity.
        if (same && !childMoved) return;
        const btTransform t(ToBt(rotation), ToBt(position));
        // Setting the motion state is enough: the library picks it up during the step and derives
        // the speed with which the surface pushes the balls it meets.
        b.motion->setWorldTransform(t);
        b.lastPosition = position;
        b.lastRotation = rotation;
        if (childMoved) Replace(b, t);
    }

    // Puts the colliders of a compound where their objects are now.
    void Replace(Body& b, const btTransform& bodyAt) {
        auto& compound = static_cast<btCompoundShape&>(*b.shape);
        const btTransform inv = bodyAt.inverse();
        for (size_t i = 0; i < b.colliders.size(); ++i)
            compound.updateChildTransform(static_cast<int>(i), inv * TransformOf(*b.colliders[i].object), false);
        compound.recalculateLocalAabb();
        for (Watched& w : b.watched) {
            // Remembered so that SyncKinematic finds the group unchanged until it moves again.
            w.position = w.object->localPosition;
            w.euler = w.object->localEulerAngles;
            w.scale = w.object->localScale;
        }
    }

    // Copies place and velocity to the scene; the rotation the physics worked out is not written.
    void WriteBack(Body& b) {
        const btRigidBody& body = *b.body;
        b.object->SetWorldPosition(FromBt(body.getWorldTransform().getOrigin()));
        // Read back from the object instead of taken from the body, so that rounding on the way
        // through the object's parents does not look like a move in the next step.
        b.lastPosition = b.object->WorldPosition();
        b.rb->velocity = FromBt(body.getLinearVelocity());
        b.lastVelocity = b.rb->velocity;
    }

    static void AddTouch(Body& b, uint64_t id, SceneObject* other) {
        if (!other || id == 0) return;
        // A ball can meet the same object at several points; they count as one touch.
        for (int i = 0; i < b.nowCount; ++i)
            if (b.now[i].id == id) return;
        if (b.nowCount < kMaxTouches) b.now[b.nowCount++] = {id, other};
    }

    void CollectContacts() {
        for (auto& b : bodies) b->nowCount = 0;
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            auto* a = static_cast<Body*>(manifold->getBody0()->getUserPointer());
            auto* c = static_cast<Body*>(manifold->getBody1()->getUserPointer());
            // Between two bodies that the physics does not move there is nothing to report.
            if (!a || !c || (!a->dynamic && !c->dynamic)) continue;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                // The library keeps points for surfaces that are near but not yet touching. The
                // distance is the gap between them and is negative when they overlap.
                if (point.getDistance() > kContactDistance) continue;
                // index0 belongs to the first body and index1 to the second, so each side looks up
                // the other's collider with the other's index.
                if (a->dynamic) AddTouch(*a, c->ColliderId(point.m_index1), c->ColliderObject(point.m_index1));
                if (c->dynamic) AddTouch(*c, a->ColliderId(point.m_index0), a->ColliderObject(point.m_index0));
            }
        }
        events.clear();
        for (auto& b : bodies) {
            if (!b->dynamic) {
                b->touchingCount = 0;
                continue;
            }
            for (int i = 0; i < b->nowCount; ++i) {
                const Touch& t = b->now[i];
                bool known = false;
                // A ball rolling on the same panel step after step is reported once. If it leaves
                // for a step and comes back, it is reported again.
                for (int k = 0; k < b->touchingCount && !known; ++k) known = b->touching[k].id == t.id;
                if (known) continue;
                const Body* otherBody = nullptr;
                for (auto& o : bodies)
                    if (o->id == t.id) otherBody = o.get();
                const bool otherDynamic = otherBody && otherBody->dynamic;
                // When both bodies are dynamic, each has its own record of the touch and raises
                // its own event; telling the other side here as well would tell it twice.
                events.push_back({b->object, t.object, !otherDynamic});
            }
            b->touching = b->now;
            b->touchingCount = b->nowCount;
        }
    }

    static void Tell(SceneObject& self, SceneObject& other) {
        if (self.IsDestroyed()) return;
        // By index: a handler may add components.
        for (size_t i = 0; i < self.components().size(); ++i) {
            // Fetched anew on each turn, since a handler that adds components can make the list
            // move in memory. Components added this way are told too.
            Component* c = self.components()[i].get();
            if (c->IsActiveAndEnabled()) c->OnCollisionEnter(other);
        }
    }

    // Handlers must not step the table: a Step from inside one would clear the list this loop is
    // reading.
    void RaiseEvents() {
        for (const Event& e : events) {
            // An earlier handler in the same step may have destroyed either object, so both are
            // checked just before each event.
            if (e.self->IsDestroyed() || e.other->IsDestroyed()) continue;
            Tell(*e.self, *e.other);
            if (e.toOtherToo) Tell(*e.other, *e.self);
        }
        events.clear();
    }

    void Step(World& world, float dt) {
        ++steps;
        Discover(world);
        // From the end, so that removing an entry shifts just those already visited. Bodies found
        // by Discover above are synced in the same step.
        for (size_t i = bodies.size(); i-- > 0;) {
            Body& b = *bodies[i];
            if (!b.rb->IsActiveAndEnabled() || b.object->IsDestroyed()) {
                Remove(i);
                continue;
            }
            Sync(b, dt);
        }
        // One substep at most, of length dt: the library advances by exactly this step, with no
        // time left over for the next one and no interpolation between substeps.
        dynamics.stepSimulation(dt, 1, dt);
        // Written back before the events, so handlers see objects where the step has put them.
        for (auto& b : bodies)
            if (b->dynamic) WriteBack(*b);
        CollectContacts();
        RaiseEvents();
    }

    // Must be told of destroyed objects while they can still be read, because bodies and parents
    // are held by plain pointer. An object that is a body goes at once, and a part of a compound
    // marks that compound for rebuilding.
    void Destroyed(const SceneObject& object) {
        const uint64_t id = object.id();
        bodyParents.erase(
            std::remove_if(bodyParents.begin(), bodyParents.end(), [&](const Parent& p) { return p.id == id; }),
            bodyParents.end());
        for (size_t i = bodies.size(); i-- > 0;) {
            Body& b = *bodies[i];
            if (b.id == id) {
                Remove(i);
                continue;
            }
            if (!b.compound || b.rebuild) continue;
            // A collider (or what places one) is gone: the body is made again from what is left.
            bool placed = false;
            for (const Watched& w : b.watched) placed = placed || w.object == &object;
            for (const Touch& c : b.colliders) placed = placed || c.id == id;
            if (placed) {
                // The rebuild waits for the next step's Sync, when the scene can be walked again.
                // The lists are emptied now because they point at the object that is going; the
                // old shape stays in the world until then.
                b.rebuild = true;
                b.watched.clear();
                b.colliders.clear();
            }
        }
    }
};

BulletTable::BulletTable() {
    CountPhysicsAllocations();
    impl_ = std::make_unique<Impl>();
}
// Defined here, where Impl is a complete type, as the unique_ptr needs in order to destroy it.
BulletTable::~BulletTable() = default;

void BulletTable::Step(World& world, float dt) { impl_->Step(world, dt); }
void BulletTable::OnBodyDestroyed(SceneObject& object) { impl_->Destroyed(object); }

// One count for the whole process, not for this table: the allocation hooks are global to the
// library. Relaxed order is enough, since no other data depends on the count.
size_t BulletTable::PhysicsAllocations() { return gPhysicsAllocations.load(std::memory_order_relaxed); }

size_t BulletTable::BodyCount() const { return impl_->bodies.size(); }

size_t BulletTable::DynamicBodyCount() const {
    return static_cast<size_t>(
        std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& b) { return b->dynamic; }));
}

bool BulletTable::HasBody(const SceneObject& object) const {
    // Compares ids, so the answer is true for the object that is the body and not for the
    // colliders below it.
    return std::any_of(impl_->bodies.begin(), impl_->bodies.end(), [&](const auto& b) { return b->id == object.id(); });
}

bool BulletTable::IsDynamic(const SceneObject& object) const {
    return std::any_of(impl_->bodies.begin(), impl_->bodies.end(),
                       [&](const auto& b) { return b->id == object.id() && b->dynamic; });
}

std::string BulletTable::LibraryVersion() {
    const int v = btGetVersion();
    // The library packs its version into one number, with the major part in the hundreds: 412
    // would read 4.12.
    return std::to_string(v / 100) + "." + std::to_string(v % 100);
}

}  // namespace eggspin
