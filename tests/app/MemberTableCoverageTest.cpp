// C++ has no reflection: the bundle reader and the handler registry reach a class only through the
// member table its source file registers. A class registered with a table that is not its own (a
// derived class without KVRT_MEMBERS hands over its base's) would be read with the base's
// fields and found under the base's name, and a handler type without a table cannot be named by
// console commands or chart templates. This test walks every registration linked into the client.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>

#include "engine/BundleTypes.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/MessageHandlers.h"
#include "engine/TypeRegistry.h"
#include "support/TestRuntime.h"

namespace {

using Engine::BundleTypes;

TEST(MemberTableCoverageTest, EveryBundleClassCarriesItsOwnTableUnderAUniqueName) {
  TestRuntime runtime;
  ASSERT_FALSE(BundleTypes::All().empty());
  Engine::GameObject* holder = Engine::GameObject::CreateTemplate("coverage");
  std::map<std::string, int> names;
  for (const BundleTypes::Entry& entry : BundleTypes::All()) {
    const Engine::MemberTable& table = entry.table();
    const std::string name(table.typeName());
    SCOPED_TRACE(name);
    ++names[name];
    ASSERT_NE(table.type(), nullptr);
    void* object = nullptr;
    const Engine::Object* made = nullptr;
    if (entry.component)
      made = entry.component(*holder, &object);
    else
      made = entry.dataAsset(&object);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), *table.type()) << "the table is not the registered class's own";
    EXPECT_EQ(made->GetType().fullName, table.typeName());
    for (const Engine::FieldInfo& field : table.Fields()) {
      SCOPED_TRACE(std::string(field.name));
      EXPECT_NE(field.valueType, nullptr);
      EXPECT_TRUE(field.address && field.get && field.set);
    }
  }
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name << " is registered twice";
}

TEST(MemberTableCoverageTest, EveryHandlerTypeIsFoundByNameWithATableOfItsOwn) {
  for (const Engine::TypeInfo* type : Engine::MessageHandlers::Types()) {
    SCOPED_TRACE(std::string(type->fullName));
    const Engine::MemberTable* table = Engine::TypeRegistry::Find(type->fullName);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->typeName(), type->fullName);
  }
}

}  // namespace
