/*
 * Checks how scene objects form a tree and how poses, sibling order, component lookup and
 * templates behave on it. The pose tests set one transform's world or local values and read the
 * other space back, with numbers that can be worked out by hand. Lookup uses a small class chain
 * with a separate interface, so that a search must match a component by its own class, a base
 * class or an interface. The template test counts calls to its builder to show when objects really
 * get made.
 */
#include <gtest/gtest.h>

#include "HookLog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct IShape {
  virtual ~IShape() = default;
  virtual int Corners() const = 0;
};
class Square : public Component, public IShape {
 public:
  int Corners() const override { return 4; }
};
class Tile : public Square {};

}  // namespace

class HierarchyTest : public EngineTest {};

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
  Transform& parent = GameObject::Create("p").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // +z turns to +x
  parent.SetLocalScale({2, 2, 2});
  Transform& child = GameObject::Create("c", &parent).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  // The local offset (0,0,1) is scaled by 2 to (0,0,2), turned to (2,0,0) and then added to
  // (10,0,0).
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  child.SetPosition({10, 0, -4});
  // The same steps backwards: (10,0,-4) minus (10,0,0) is (0,0,-4), the inverse turn makes it
  // (4,0,0), and dividing by 2 gives (2,0,0).
  ExpectNear(child.LocalPosition(), {2, 0, 0});
  ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
  Transform& a = GameObject::Create("a").GetTransform();
  a.SetPosition({5, 0, 0});
  Transform& b = GameObject::Create("b").GetTransform();
  b.SetPosition({1, 2, 3});
  b.SetParent(&a);
  ExpectNear(b.Position(), {1, 2, 3});
  ExpectNear(b.LocalPosition(), {-4, 2, 3});
  // Passing false keeps the local pose, so the old local (-4,2,3) becomes the world position once
  // there is no parent.
  b.SetParent(nullptr, false);
  ExpectNear(b.Position(), {-4, 2, 3});
  b.SetParent(&a);
  // b is already under a, so this would close a cycle.
  EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
}

TEST_F(HierarchyTest, EulerAnglesRoundTrip) {
  for (const Vec3& e : {Vec3{0, 0, 0}, Vec3{30, 45, 60}, Vec3{10, 270, 350}, Vec3{0, 180, 0}}) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(e));
    const Quat a = QuatFromEuler(e), b = QuatFromEuler(back);
    // One rotation can have several Euler triples, and q and -q are the same rotation, so the
    // check compares quaternions by the size of their dot product, which is 1 when they match.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(EulerFromQuat(QuatFromEuler({30, 45, 60})), {30, 45, 60});
}

TEST_F(HierarchyTest, SiblingOrderFollowsSetSiblingIndex) {
  Transform& root = GameObject::Create("root").GetTransform();
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &root);
  // The order goes from a,b,c to c,a,b here, and to a,b,c again once c is made the last sibling.
  root.GetChild(2).SetSiblingIndex(0);
  EXPECT_EQ(root.GetChild(0).GetGameObject().Name(), "c");
  EXPECT_EQ(root.GetChild(1).GetGameObject().Name(), "a");
  root.GetChild(0).SetAsLastSibling();
  EXPECT_EQ(root.GetChild(2).GetGameObject().Name(), "c");
  EXPECT_EQ(root.GetChild(1).SiblingIndex(), 1);
  EXPECT_EQ(root.Find("b"), &root.GetChild(1));
  GameObject::Create("deep", &root.GetChild(1));
  EXPECT_NE(root.Find("b/deep"), nullptr);
  EXPECT_EQ(root.Find("b/none"), nullptr);
}

TEST_F(HierarchyTest, ComponentsAreFoundByClassBaseOrInterface) {
  GameObject& root = GameObject::Create("root");
  GameObject& hidden = GameObject::Create("hidden", &root.GetTransform());
  hidden.AddComponent<Tile>();
  hidden.SetActive(false);
  // The only match sits on an inactive object, which the search skips unless it is passed true.
  EXPECT_EQ(root.GetComponentInChildren<IShape>(), nullptr);
  ASSERT_NE(root.GetComponentInChildren<IShape>(true), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<IShape>(true)->Corners(), 4);
  EXPECT_NE(hidden.GetComponent<Square>(), nullptr);
  EXPECT_EQ(hidden.GetTransform().GetComponent<Tile>(), hidden.GetComponent<Tile>());
  EXPECT_EQ(SceneManager::FindObjectsOfType<Square>().size(), 0u);
  EXPECT_EQ(SceneManager::FindObjectsOfType<Square>(true).size(), 1u);
  hidden.SetActive(true);
  EXPECT_EQ(SceneManager::FindObjectOfType<IShape>(), hidden.GetComponent<IShape>());
  // IShape does not derive from Component, yet a Ref to it must still notice that the object
  // behind it has died.
  Ref<IShape> shape(hidden.GetComponent<IShape>());
  Object::DestroyImmediate(&hidden);
  EXPECT_FALSE(shape);
}

TEST_F(HierarchyTest, TemplatesKnowTheirRootTypeWithoutBuilding) {
  int builds = 0;
  // The root type comes from the template argument, so RootIs can answer while builds is still 0;
  // each Instantiate then runs the builder once.
  const Template tile = Template::Of<Tile>("Tile", [&builds](GameObject& go) -> Tile& {
    ++builds;
    GameObject::Create("part", &go.GetTransform());
    return go.AddComponent<Tile>();
  });
  EXPECT_TRUE(tile.RootIs<Tile>());
  EXPECT_TRUE(tile.RootIs<Square>());
  EXPECT_TRUE(tile.RootIs<IShape>());
  EXPECT_TRUE(tile.RootIs<Component>());
  EXPECT_FALSE(tile.RootIs<Transform>());
  EXPECT_EQ(builds, 0);

  Transform& parent = GameObject::Create("parent").GetTransform();
  Tile& a = tile.Instantiate<Tile>(&parent);
  Tile& b = tile.Instantiate<Tile>(Vec3{1, 2, 3}, QUAT_IDENTITY);
  EXPECT_EQ(builds, 2);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.GetTransform().Parent(), &parent);
  EXPECT_EQ(a.GetTransform().ChildCount(), 1);
  ExpectNear(b.GetTransform().Position(), {1, 2, 3});
}
