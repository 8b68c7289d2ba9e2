/*
 * Defines the shared enums and the name record with which accessory code says where a piece goes.
 * The chooser reads an alternate point from the item's options, turns it into attach nodes and
 * looks those up on the model. The two functions declared here translate between node values and
 * names, and both draw on one constant table.
 */
#pragma once
// The attach vocabulary of actor bodies: the attach nodes searched on a model (a member's name is
// the node name), the alternate attach points of accessory options, and the distance bands that
// show or hide accessories.
#include <cstdint>
#include <span>
#include <string_view>

// Values are explicit and have gaps at 38-39, 48-49 and 66-69, so they are not positions in the
// name table.
enum class ActorMeshAttachNode : int32_t {
  Head_Accessory_Attach = 0,
  Back_Accessory_Attach = 1,
  Waist_Accessory_Attach = 2,
  Neck_Accessory_Attach = 3,
  LFoot_Accessory_Attach = 4,
  RFoot_Accessory_Attach = 5,
  LHand_Accessory_Attach = 6,
  RHand_Accessory_Attach = 7,
  Tail_Accessory_Attach_Base = 8,
  Face_Accessory_Attach = 9,
  ChatBubble_Attach = 10,
  Emoticon_Attach = 11,
  Balloon_Accessory_Attach = 12,
  Chin_Accessory_Attach = 13,
  Neck2_Accessory_Attach = 14,
  Neck3_Accessory_Attach = 15,
  LSide_Accessory_Attach = 16,
  RSide_Accessory_Attach = 17,
  LFoot02_Accessory_Attach = 18,
  LFoot03_Accessory_Attach = 19,
  RFoot02_Accessory_Attach = 20,
  RFoot03_Accessory_Attach = 21,
  Helmet_Accessory_Attach = 22,
  LArm_Accessory_Attach = 23,
  RArm_Accessory_Attach = 24,
  LEarring_Accessory_Attach = 25,
  REarring_Accessory_Attach = 26,
  LShin_Accessory_Attach = 27,
  RShin_Accessory_Attach = 28,
  Ring_Accessory_Attach = 29,
  LShin02_Accessory_Attach = 30,
  LShin03_Accessory_Attach = 31,
  RShin02_Accessory_Attach = 32,
  RShin03_Accessory_Attach = 33,
  Nose_Accessory_Attach = 34,
  Chest_Accessory_Attach = 35,
  LShoulder_Accessory_Attach = 36,
  RShoulder_Accessory_Attach = 37,
  Tail2_Accessory_Attach_Base = 40,
  Tail3_Accessory_Attach_Base = 41,
  Tail4_Accessory_Attach_Base = 42,
  Tail5_Accessory_Attach_Base = 43,
  Tail6_Accessory_Attach_Base = 44,
  Tail7_Accessory_Attach_Base = 45,
  Tail8_Accessory_Attach_Base = 46,
  Tail9_Accessory_Attach_Base = 47,
  Adj_Head_Accessory_Attach = 50,
  Adj_Tail_Accessory_Attach_Base = 51,
  Adj_Neck_Accessory_Attach = 52,
  Adj_Neck2_Accessory_Attach = 53,
  Adj_Neck3_Accessory_Attach = 54,
  Adj_LHand_Accessory_Attach = 55,
  Adj_RHand_Accessory_Attach = 56,
  Adj_LFoot_Accessory_Attach = 57,
  Adj_LFoot02_Accessory_Attach = 58,
  Adj_LFoot03_Accessory_Attach = 59,
  Adj_RFoot_Accessory_Attach = 60,
  Adj_RFoot02_Accessory_Attach = 61,
  Adj_RFoot03_Accessory_Attach = 62,
  Adj_Back_Accessory_Attach = 63,
  Adj_Face_Accessory_Attach = 64,
  Adj_Waist_Accessory_Attach = 65,
  // For Tail2 to Tail9 the twin is the plain value plus 30, as in 40 and 70. Other twins follow no
  // fixed offset: Head is 0 and 50, Back is 1 and 63.
  Adj_Tail2_Accessory_Attach_Base = 70,
  Adj_Tail3_Accessory_Attach_Base = 71,
  Adj_Tail4_Accessory_Attach_Base = 72,
  Adj_Tail5_Accessory_Attach_Base = 73,
  Adj_Tail6_Accessory_Attach_Base = 74,
  Adj_Tail7_Accessory_Attach_Base = 75,
  Adj_Tail8_Accessory_Attach_Base = 76,
  Adj_Tail9_Accessory_Attach_Base = 77,
};

// The name is a view, so the characters must outlive the record; the table uses string literals.
struct ActorMeshAttachNodeName {
  ActorMeshAttachNode node;
  std::string_view name;
};
// Every member in order of value, with its node name.
std::span<const ActorMeshAttachNodeName> AllActorMeshAttachNodes();
// Gives an empty view for a value that is not in the table.
std::string_view ToString(ActorMeshAttachNode node);

// Used for more than the back: the chooser reads Helmet on the head, NeckMulti on the neck, and
// Chin, Nose and Earring on the face. A value that means nothing to the current attach point
// leaves the standard nodes in place.
enum class ActorMeshAlternateBackAttachPoint : int32_t {
  Normal = 0,
  Waist = 1,
  Balloon = 2,
  Chin = 3,
  NeckMulti = 4,
  Helmet = 5,
  Earring = 6,
  Nose = 7,
  Chest = 8,
  Shoulder = 9,
  Side = 10,
  MirroredFace = 11,
};

enum class ActorMeshAlternateFootAttachPoint : int32_t { Normal = 0, Side = 1, Arm = 2, Ring = 3 };

enum class ActorMeshLODDistance : int32_t { Close = 0, Medium = 1, Far = 2 };
