/*
 * Checks that using a reference whose target is destroyed, or that never had one, throws an error
 * naming the type. Get and the bool test stay usable on such a reference and simply report that
 * nothing is there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Lamp : public Component {
 public:
  int Brightness() const { return 7; }
};

std::string DeadRefMessage(const Ref<Lamp>& lamp) {
  try {
    // The arrow operator throws before Brightness is ever called on a null pointer.
    static_cast<void>(lamp->Brightness());
  } catch (const DeadRefError& error) {
    return error.what();
  }
  return "";
}

}  // namespace

class RefTest : public EngineTest {};

TEST_F(RefTest, DereferencingADeadOrEmptyRefNamesTheTypeInsteadOfReadingNull) {
  GameObject& object = GameObject::Create("lamp");
  const Ref<Lamp> lamp(object.AddComponent<Lamp>());
  EXPECT_EQ(lamp->Brightness(), 7);
  Object::DestroyImmediate(&object);

  for (const Ref<Lamp>& dead : {lamp, Ref<Lamp>()}) {
    EXPECT_FALSE(dead);
    EXPECT_EQ(dead.Get(), nullptr);
    EXPECT_THROW(static_cast<void>(*dead), DeadRefError);
    EXPECT_NE(DeadRefMessage(dead).find("Ref<(anonymous namespace)::Lamp>"), std::string::npos)
        << DeadRefMessage(dead);
  }
}
