#pragma once
// A dungeon scene for the dungeon tests: the UI, the floor map with its (disabled) camera, the
// effects, the tiger with its animations, the shop group, the battlefield, four ally platforms,
// three phantom and boss platforms, one final-boss platform and two phantom templates (each with
// an animation container on a child), and the game "87259" on them, started (which sends "dr").
// Tuning: `RoundCount` 10, `HeartCount` 3, actions 0 ("700", hostile, image 3), 1 (ally) and 2
// (self), two classes, enemies "900" and the clone "901", two treasures, 15 statuses and the
// echo layout 0, 2.
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "minigames/dragondungeon/DDFXManager.h"
#include "minigames/dragondungeon/DDPhantomAnimationContainer.h"
#include "minigames/dragondungeon/DDTigerBoss.h"
#include "minigames/dragondungeon/DDUnitPlatform.h"
#include "minigames/dragondungeon/DragonDungeonGame.h"
#include "minigames/dragondungeon/DragonDungeonUI.h"
#include "minigames/dragondungeon/WorldDungeonMap.h"

namespace MiniGames::DragonDungeon::SceneTests {

inline DragonDungeonData DungeonData() {
  DragonDungeonData data;
  data.RoundCount = 10;
  data.HeartCount = 3;
  data.Actions.resize(3);
  data.Actions[0].local = "700";
  data.Actions[0].img = 3;
  data.Actions[1].target = 1;
  data.Actions[2].target = 2;
  data.Classes.resize(2);
  data.Enemies.resize(2);
  data.Enemies[0].local = "900";
  data.Enemies[1].local = "901";
  data.Enemies[1].isClone = true;
  data.Treasure.resize(2);
  data.StatusData.resize(15);
  data.TempEchoLayout = {0, 2};
  return data;
}

struct DungeonScene {
  using Platforms = DragonDungeonGame::Platforms;

  DragonDungeonUI* ui = nullptr;
  WorldDungeonMap* map = nullptr;
  Engine::Camera* mapCamera = nullptr;
  DDFXManager* fx = nullptr;
  DDTigerBoss* boss = nullptr;
  Engine::GameObject* shop = nullptr;
  DragonDungeonGame* game = nullptr;

  static Platforms MakePlatforms(const std::string& name, int n) {
    Platforms list;
    for (int i = 0; i < n; ++i) {
      Engine::GameObject* go = Engine::GameObject::Create(name + std::to_string(i));
      go->transform()->SetPosition({static_cast<float>(i) * 3, 0, name == "ally" ? -5.0f : 5.0f});
      list.emplace_back(go->AddComponent<DDUnitPlatform>());
    }
    return list;
  }

  // `mode` set: the start reply with that mode arrives before the start.
  DragonDungeonGame* Build(const std::string& mode = "") {
    ui = Engine::GameObject::Create("ui")->AddComponent<DragonDungeonUI>();
    map = Engine::GameObject::Create("map")->AddComponent<WorldDungeonMap>();
    mapCamera = Engine::GameObject::Create("mapCamera")->AddComponent<Engine::Camera>();
    mapCamera->SetEnabled(false);
    map->cam = mapCamera;
    fx = Engine::GameObject::Create("fx")->AddComponent<DDFXManager>();
    boss = Engine::GameObject::Create("tiger")->AddComponent<DDTigerBoss>();
    boss->animator = Engine::GameObject::Create("tigerAnims")->AddComponent<DDPhantomAnimationContainer>();
    Engine::GameObject* go = Engine::GameObject::Create("dungeon");
    go->SetActive(false);
    game = go->AddComponent<DragonDungeonGame>();
    game->miniGameID = "87259";
    game->UI = ui;
    game->WorldMap = map;
    game->fxManager = fx;
    game->BossController = boss;
    shop = Engine::GameObject::Create("shop");
    game->shopGroup = shop;
    game->BattleFieldGroup = Engine::GameObject::Create("battlefield")->transform();
    game->AllyTeamSpawns = MakePlatforms("ally", 4);
    game->PhantomTeamSpawns = MakePlatforms("phantom", 3);
    game->BossTeamSpawns = MakePlatforms("boss", 3);
    game->FinalBossTeamSpawns = MakePlatforms("final", 1);
    for (const char* name : {"wisp", "shade"}) {
      Engine::GameObject* phantom = Engine::GameObject::Create(name);
      phantom->SetActive(false);
      Engine::GameObject* body = Engine::GameObject::Create(std::string(name) + "Body");
      body->transform()->SetParent(phantom->transform(), false);
      body->AddComponent<DDPhantomAnimationContainer>();
      game->PhantomTemplates.emplace_back(phantom);
    }
    go->SetActive(true);
    game->MStart();
    game->_miniGameData = DungeonData();
    if (!mode.empty()) game->HandleStartMessage({"ms", "-1", mode});
    game->StartGame();
    return game;
  }
};

}  // namespace MiniGames::DragonDungeon::SceneTests
