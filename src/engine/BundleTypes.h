#pragma once
// The classes a bundle file may name: components of templates and scenes, and data assets. Each
// is registered in its source file with its member table, through which a record's fields are
// read (engine/JsonUtility.h); a record naming anything else is refused, so bundle files carry
// data only.
//
//   KVRT_BUNDLE_COMPONENT(Engine::Camera);        // a component, added to the record's object
//   KVRT_BUNDLE_DATA_ASSET(Game::DenItemData);    // a data asset (base DataAsset)
//   KVRT_BUNDLE_COMPONENT_THEN(Engine::BoxCollider, Engine::Collider::FieldsRead);
//                                                 // a component told once its fields are read
//
// Names are the member table's full name ("Ns.Outer+Inner"); a short name finds the class when
// no full name matches. Registrations run at static initialisation.
// Threads: main thread only (registrations are settled before the first question).
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/MemberTable.h"

namespace Engine {

class BundleTypes {
 public:
  // Adds a component of the class to `owner`; answers it and, in `object`, the address the
  // class's member table takes.
  using ComponentMaker = Component* (*)(GameObject& owner, void** object);
  // Makes a data asset owned by the asset store; `object` as above.
  using DataAssetMaker = DataAsset* (*)(void** object);
  // Called with the made component once a record has set its fields (they are written directly,
  // past the class's setters).
  using FieldsRead = void (*)(Component* made);

  struct Entry {
    const MemberTable& (*table)() = nullptr;
    ComponentMaker component = nullptr;
    DataAssetMaker dataAsset = nullptr;
    FieldsRead fieldsRead = nullptr;
  };

  static bool AddComponent(const MemberTable& (*table)(), ComponentMaker make, FieldsRead fieldsRead = nullptr);
  static bool AddDataAsset(const MemberTable& (*table)(), DataAssetMaker make);
  // By full name, else by short name; none when not registered.
  static const Entry* Find(std::string_view name);
  // Every registration, in the order made (two under one full name both appear).
  static const std::vector<Entry>& All();
};

}  // namespace Engine

#define KVRT_BUNDLE_JOIN2(a, b) a##b
#define KVRT_BUNDLE_JOIN(a, b) KVRT_BUNDLE_JOIN2(a, b)

#define KVRT_BUNDLE_COMPONENT_THEN(Class, Hook)                                                   \
  [[maybe_unused]] static const bool KVRT_BUNDLE_JOIN(gBundleType, __COUNTER__) =                    \
      ::Engine::BundleTypes::AddComponent(&Class::StaticMembers,                                  \
                                          [](::Engine::GameObject& owner, void** object) -> ::Engine::Component* { \
                                            Class* made = owner.AddComponent<Class>();            \
                                            *object = made;                                       \
                                            return made;                                          \
                                          },                                                      \
                                          Hook)
#define KVRT_BUNDLE_COMPONENT(Class) KVRT_BUNDLE_COMPONENT_THEN(Class, nullptr)

#define KVRT_BUNDLE_DATA_ASSET(Class)                                                              \
  [[maybe_unused]] static const bool KVRT_BUNDLE_JOIN(gBundleType, __COUNTER__) =                    \
      ::Engine::BundleTypes::AddDataAsset(&Class::StaticMembers, [](void** object) -> ::Engine::DataAsset* { \
        Class* made = ::Engine::Asset::Make<Class>();                                             \
        *object = made;                                                                           \
        return made;                                                                              \
      })
